#pragma once
// The main drum-kit window, fixed to MIDI channel 10.
// Its editing (solo, insert, reset, sending) waits for its own module.
#include "drums/QV_DrumKitForm.h"

class TDrumsMainForm : public TDrumKitForm
{
    Q_OBJECT
public:
    // Song: the song the window edits; without one it shows nothing.
    explicit TDrumsMainForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDrumsMainForm* DrumsMainForm;
