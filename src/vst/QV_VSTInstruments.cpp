#include "QV_VSTInstruments.h"

#include "app/QV_Settings.h"
#include "platform/MidiPorts.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_SongNotifier.h"

#include <QComboBox>
#include <algorithm>

TVSTiForm* VSTiForm = nullptr;

TVSTiForm::TVSTiForm(TSettingsFields* Settings, QWidget* Parent) : QWidget(Parent), FSettings(Settings)
{
    setObjectName("VSTiForm");
    setWindowFlags(Qt::Tool);
    CB_AudioDevice = new QComboBox(this);
    CB_AudioDevice->setObjectName("CB_AudioDevice");
    FormCreate();
}

void TVSTiForm::FormCreate()
{
    // No plug-in host to wait for: the MIDI outputs and the player's channel table are ready now.
    if (!FSettings)
        return;
    RebuildMidiOutputList();
    emit FSettings->Notifier().MidiDriverReady();
}

void TVSTiForm::RebuildMidiOutputList()
{
    // Waiting for the plug-in host: until it exists every port is a MIDI device.
    if (!MidiPlayer)
        return;
    TSettingsFields& S = *FSettings;
    const auto& Devices = MidiPlayer->MidiDeviceList;
    const auto Find = [&Devices](auto Matches) -> const TDeviceList* {
        const auto It = std::find_if(Devices.begin(), Devices.end(), Matches);
        return It == Devices.end() ? nullptr : &*It;
    };
    int Ports = 0;
    for (int P = 0; P < 100; ++P) {
        const TMidiRouting& Load = S.MidiRouteLoad[static_cast<std::size_t>(P)];
        if (P > 0 && Load.OutputName.isEmpty())
            continue;   // a free entry
        TMidiRouting Route;
        Route.Delay = Load.Delay;
        const auto Value = S.InstrumentValueOfName(Load.Instrument);
        Route.Instrument = Value ? Load.Instrument : QStringLiteral("GM Soundset");
        Route.InstrumValue = Value.value_or(0);
        const TDeviceList* Device = Find([&Load](const TDeviceList& D) { return D.Name == Load.OutputName; });
        if (!Device && P == 0)
            Device = Find([](const TDeviceList& D) { return D.DeviceID == MidiSynthDeviceID; });
        Route.OutputName = Device ? Device->Name : Load.OutputName;
        Route.OutputDevID = Device ? Device->DeviceID : -1;
        Route.MSWavetable = Route.OutputName.contains("Microsoft GS Wavetable");
        S.MidiRouting[static_cast<std::size_t>(Ports++)] = Route;
    }
    S.MidiRouteElements = Ports;
    MidiPlayer->InitializeRealtimeData();
}

#include "moc_QV_VSTInstruments.cpp"
