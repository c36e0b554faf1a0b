// Stand-ins for commands of modules still waiting to be built: each does the least its callers
// rely on and records the call (see WaitingCalls). The modules' own issues replace this file.
#include "QV_Main.h"

#include "app/QV_Tag.h"
#include "patches/QV_Patches.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Waiting.h"

#include <QApplication>
#include <QLabel>

// Waiting for the key editor: it refuses without a song.
void TMainForm::PME_KeyEditorClick()
{
    if (MidiFileLoaded)
        RecordWaitingCall("PME_KeyEditorClick");
    else
        ShowMessage(this, Tr(QString::fromUtf8("Bitte öffnen Sie ein Midifile."), "Please open a midi file."),
                    ApplicationTitle());
}

// Waiting for the voice-name display: only the patch overview's label shows the name so far.
void TMainForm::DisplayPatchName(int MidiIndex)
{
    RecordWaitingCall("DisplayPatchName " + QString::number(MidiIndex));
    if (PatchesForm && MidiIndex >= 0 && MidiIndex < 16 && PatchesForm->L_Patch[MidiIndex])
        PatchesForm->L_Patch[MidiIndex]->setText(PatchName(MidiIndex));
}
