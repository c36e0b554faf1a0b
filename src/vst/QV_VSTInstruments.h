#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
#include <cstdint>
class QComboBox;
struct TSettingsFields;

class TVSTiForm : public QWidget
{
    Q_OBJECT
public:
    // Settings: the program whose stored routing becomes the live one and which is told that the
    // MIDI driver is ready.
    explicit TVSTiForm(TSettingsFields* Settings = nullptr, QWidget* Parent = nullptr);
    void FormCreate();
    // The live routing from the stored one and the player's device list. Port 0 always exists:
    // a stored device that is not there (or none) plays on the built-in synthesizer.
    void RebuildMidiOutputList();

    // Audio output latency in milliseconds: the delay of a port that plays through a plug-in.
    // No plug-in plays audio until the host is built.
    std::uint32_t AudioTotalLatencyTime = 0;
    // The audio output the plug-ins play through; locked while a song plays through them.
    QComboBox* CB_AudioDevice = nullptr;
    // An audio stream is running, and a plug-in is loaded. Both stay off until the host is built.
    bool AudioPlaying = false;
    bool VSTiLoaded = false;

private:
    TSettingsFields* FSettings = nullptr;
};

extern TVSTiForm* VSTiForm;
