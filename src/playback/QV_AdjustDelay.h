#pragma once
// The output delay dialog: one slider that sets the delay of one MIDI output port in milliseconds,
// applied at once to every track whose channel plays on that port, kept in the port's routing and
// stored as a setting.
#include <QDialog>

class QSlider;
struct TSettingsFields;

class TAdjustDelayForm : public QDialog
{
    Q_OBJECT
public:
    // Song: the song, routing and settings edited; without one the slider changes nothing.
    explicit TAdjustDelayForm(TSettingsFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

    int MidiOutputID = 0;      // output port 0-99 edited
    QString MidiOutputName;    // shown in the caption
    QSlider* DelaySlider = nullptr;   // -150..150 ms

    // Points the dialog at a port and puts the slider at the port's delay, changing nothing.
    void EditPort(int Port, const QString& Name);
    void DelaySliderChange();

private:
    TSettingsFields* FSong = nullptr;
};

extern TAdjustDelayForm* AdjustDelayForm;
