#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
#include <cstdint>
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

private:
    TSettingsFields* FSettings = nullptr;
};

extern TVSTiForm* VSTiForm;
