#include "QV_MidiPlayer.h"

TMidiPlayer* MidiPlayer = nullptr;

RealtimeChannel::RealtimeChannel()
{
    Reset();
}

void RealtimeChannel::Reset()
{
    PendingCtrl.fill(-1);
    PendingDrumLevel.fill(-1);
    PendingDrumLowPass.fill(-1);
    PendingDrumPitch.fill(-1);
    PendingDrumReverb.fill(-1);
    Port = 0;
    PendingPatch = -1;
    SoloSilenced = -1;
    VelocityOffset = 0;
    PendingVolume = -1;
}

TMidiPlayer::TMidiPlayer()
{
    RecordingEventsArray.resize(MaxRecordingEvents);
    ResetRealtimeChannels();
}

void TMidiPlayer::ResetRealtimeChannels()
{
    for (std::size_t I = 0; I < Realtime.size(); ++I) {
        Realtime[I].Reset();
        Realtime[I].OutChannel = static_cast<std::uint8_t>(I < 16 ? I : 0);
    }
}
