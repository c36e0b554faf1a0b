#pragma once
// The third drum-kit window, for a further drum channel each load chooses.
// Its editing (solo, insert, reset, sending) waits for its own module.
#include "drums/QV_DrumKitForm.h"

class TDrumsThirdForm : public TDrumKitForm
{
    Q_OBJECT
public:
    // Song: the song the window edits; without one it shows nothing.
    explicit TDrumsThirdForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDrumsThirdForm* DrumsThirdForm;
