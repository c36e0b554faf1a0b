// Locate: the player's song position moved to a new time, with the channel state chased up to it.
#include "QV_MidiPlayer.h"

#include "QV_PlayerViews.h"
#include "song/QV_Data.h"
#include "song/QV_SongFields.h"

#include <array>

namespace {
bool IsSliderController(int C)
{
    switch (C) {
    case 7: case 10: case 11: case 71: case 72: case 73: case 74: case 91: case 93: case 94:
        return true;
    default:
        return false;
    }
}
}

void TMidiPlayer::Relocate()
{
    MoveToTimePosition(TimePosition, true);
}

void TMidiPlayer::MoveToTimePosition(int NewTimePosition)
{
    MoveToTimePosition(NewTimePosition, false);
}

void TMidiPlayer::MoveToTimePosition(int NewTimePosition, bool Force)
{
    Q_ASSERT(FSong);
    TSongFields& Song = *FSong;
    if (NewTimePosition > SongLength || (NewTimePosition == TimePosition && !Force))
        return;

    std::array<int, 3> DrumChannel{};
    for (int K = 0; K < 3; ++K)
        DrumChannel[static_cast<std::size_t>(K)] = Views->DrumMidiChannel(K);
    const int ShowingTrack = Views->EventListShowingTrack();

    int Row = 0;
    std::array<bool, 3> Drums{};
    bool Patches = false;
    bool Sliders = false;
    {
        TSongLockGuard Lock(Song.SongLock);
        LastCtrl00.fill(nullptr);
        LastCtrl32.fill(nullptr);
        for (auto& Values : LastCtrl)
            Values.fill(255);

        const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
        for (int J = 0; J < Tracks; ++J) {
            TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(J)];
            PtrMidiEvent Ev = Track.TrkFirstEvent;
            int Count = 1;
            // The first event at or after the new time ends the walk and is examined too.
            while (Ev && Ev->NextEvent) {
                ++Count;
                Ev = Ev->NextEvent;
                if (Song.MidiFileFormat == 0 || J == ShowingTrack)
                    Row = Ev->ListPos;
                const int Kind = Ev->Command & 0xF0;
                const std::size_t Ch = Ev->Command & 0x0F;
                TMidiChannelData& Channel = Song.MidiData[Ch];
                if (Kind == 0xB0 && !Track.TrkIgnore && Ev != Song.TellvoxRemoteCtrl00
                    && Ev != Song.TellvoxRemoteCtrl32) {
                    ChaseControllerUnlocked(Ev);
                    Sliders = Sliders || IsSliderController(Ev->Value[1] & 0x7F);
                } else if (Kind == 0xC0 && !Track.TrkIgnore && Ev != Song.TellvoxRemotePatch && Ev != Channel.PatchEvent) {
                    ChaseProgramChangeUnlocked(Ev);
                    Patches = true;
                    for (std::size_t K = 0; K < 3; ++K)
                        Drums[K] = Drums[K] || DrumChannel[K] == static_cast<int>(Ch);
                }
                if (Ev->TimePosition >= NewTimePosition)
                    break;
            }
            Track.TrkListIndex = Count;
            Track.TrkPlayEvent = Ev;
        }

        if (!Song.MidiRouting[0].MSWavetable) {
            TMyTrack* List = EffectListOfPort0();
            if (List && List->TrkFirstEvent) {
                PtrMidiEvent Ev = List->TrkFirstEvent;
                while (Ev->NextEvent) {
                    Ev = Ev->NextEvent;
                    if (Ev->TimePosition >= NewTimePosition)
                        break;
                }
                List->TrkPlayEvent = Ev;
            }
        }
        TimePosition = NewTimePosition;
    }

    if (Row == 0)
        Views->EventListShowRow(1, false);
    else if (Row < Views->EventListRowCount() && Row != Views->EventListCurrentRow())
        Views->EventListShowRow(Row, true);

    if (Drums[0])
        UpdateDrumsMainForm = true;
    if (Drums[1])
        UpdateDrumsSecForm = true;
    if (Drums[2])
        UpdateDrumsThirdForm = true;
    if (Patches)
        UpdatePatches = true;
    if (Sliders)
        UpdateSliders = true;
}
