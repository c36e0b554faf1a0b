#pragma once
// The new-song dialog: resolution, metre and tempo of an empty song. Confirming it opens the new
// song through the open command, which has the song built here by CreateMidiData.
#include "QV_SongFwd.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QPushButton;

class TNewMidiDataForm : public QDialog
{
    Q_OBJECT
public:
    // Song: the song whose program opens the new song; its language sets the captions.
    // CentreOn: the window the dialog is shown over.
    explicit TNewMidiDataForm(TSongFields* Song = nullptr, QWidget* CentreOn = nullptr);

    void FormCreate();
    void Btn_CancelClick();
    // Asks the song's program to open the new song (NewSongRequested) and hides the dialog.
    void Btn_OKClick();

    // Builds the empty song from the three controls into the main window's song (through the
    // program's MidiFunctions): 17 tracks, 999 bars, tempo and metre on track 0, the set-up block
    // of each channel and a hi-hat click on channel 10. The previous song must have been freed.
    // Raises EMidiError when an event cannot be made.
    void CreateMidiData();
    // The same into Functions.Song, for a song that is not the main window's.
    void CreateMidiData(TMidiFunctions& Functions);

    QFrame* Panel = nullptr;
    QLabel* L_Resolution = nullptr;
    QComboBox* CB_Resolution = nullptr;
    QLabel* L_Taktart = nullptr;
    QComboBox* CB_TimeSignature = nullptr;
    QLabel* L_Tempo = nullptr;
    QDoubleSpinBox* E_Tempo = nullptr;   // beats per minute, 30 to 500
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_OK = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TSongFields* FSong = nullptr;
    QWidget* FCentreOn = nullptr;
};

extern TNewMidiDataForm* NewMidiDataForm;
