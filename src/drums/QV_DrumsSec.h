#pragma once
// The second drum-kit window, for a drum channel each load chooses.
// Its editing (solo, insert, reset, sending) waits for its own module.
#include "drums/QV_DrumKitForm.h"

class TDrumsSecForm : public TDrumKitForm
{
    Q_OBJECT
public:
    // Song: the song the window edits; without one it shows nothing.
    explicit TDrumsSecForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();
};

extern TDrumsSecForm* DrumsSecForm;
