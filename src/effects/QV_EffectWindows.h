#pragma once
// The effect editor windows as the main window sees them. The song-open sequence creates each
// window once, for the model on the first output port, and never frees it; until then its
// instance is empty. The main window's buttons only show and hide them.
#include <QWidget>

// What every effect editor window offers the main window: its visibility and the parameter its
// keys and mouse wheel act on (1 = the first). Waiting for the effect editor core, which derives
// its windows from this class.
class TEffectForm : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int ActiveParameter = 0;
    // Of a DSP1, variation or insertion window: the channel slot 0-15 its effect block is assigned
    // to; -1 for none (and for every other window).
    int MidiIndex = -1;
};

// One insertion block of a Yamaha XG model: its window and stored placement.
struct TYamahaDSPSlot
{
    TEffectForm* DSPForm = nullptr;
    int FormLeft = -9999;
    int FormTop = -9999;
    bool FormVis = false;
};

// The global instance of an effect window by its name, the class name without its "T"
// ("GenosChorusForm" for TGenosChorusForm); empty until a song load creates the window.
TEffectForm*& EffectForm(const QString& Name);
