// Stand-ins for commands of modules still waiting to be built: each does the least its callers
// rely on and records the call (see WaitingCalls). The modules' own issues replace this file.
#include "QV_Main.h"

#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Waiting.h"

// Waiting for the key editor: it refuses without a song.
void TMainForm::PME_KeyEditorClick()
{
    if (MidiFileLoaded)
        RecordWaitingCall("PME_KeyEditorClick");
    else
        ShowMessage(this, Tr(QString::fromUtf8("Bitte öffnen Sie ein Midifile."), "Please open a midi file."),
                    ApplicationTitle());
}
