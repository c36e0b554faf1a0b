// Single steps of opening a file that belong to the song engine; the open command runs them in
// its own order between its windows' steps, and LoadMidiFileData runs them all.
#include "QV_MidiFunctions.h"

#include "QV_SongFields.h"
#include "QV_ProgramTitle.h"
#include "platform/Dialogs.h"

#include <utility>

namespace {
constexpr std::size_t MinimumFileSize = 24;   // a header chunk and one empty track chunk
}

bool TMidiFunctions::ReadSourceData(const AByte& FileData)
{
    if (FileData.size() < MinimumFileSize) {
        ShowMessage(nullptr,
                    Song.Tr("Fehler in der Mididatei: Datei zu kurz!", "Error in midifile: file too short!"),
                    ApplicationTitle(), TMsgIcon::Warning);
        return false;
    }
    SourceData = FileData;
    SourceSize = static_cast<std::int32_t>(FileData.size());
    return true;
}

bool TMidiFunctions::ReadSourceData(AByte&& FileData)
{
    if (FileData.size() < MinimumFileSize)
        return ReadSourceData(std::as_const(FileData));   // the message
    SourceData = std::move(FileData);
    SourceSize = static_cast<std::int32_t>(SourceData.size());
    return true;
}

void TMidiFunctions::CheckSongNotes()
{
    Song.MultiFileFormNotVisible = true;
    Song.MultiConverterNotVisible = true;
    const auto SetRangeCommands = [&](bool Enabled) {
        Song.PME_CopyRangeEnabled = Enabled;
        Song.PME_DeleteRangeEnabled = Enabled;
        Song.PME_TransposeRangeEnabled = Enabled;
        Song.PMC_CopyStartPositionEnabled = Enabled;
        Song.PMC_DeleteStartPositionEnabled = Enabled;
    };
    if (!Song.GeneralMidiCheck) {
        Song.PME_RangeMessageVisible = true;
        Song.PME_RangeMessageCaption = Song.Tr("Midifile-Überprüfung ist abgeschaltet!",
                                               "General MIDI check is disabled!");
        SetRangeCommands(false);
        return;
    }
    try {
        QString Message;
        // The check's walk also finds the tracks the overlap repair would walk for nothing.
        std::vector<char> OverlapFree;
        if (CheckForNoteOnsNoteOffs(Message, {}, &OverlapFree)) {
            Song.PME_RangeMessageVisible = false;
            SetRangeCommands(true);
            RemoveNoteOverlaps(OverlapFree);
        } else {
            Song.L_LoopHint = Message;
            // A long text is cut before its first comma to fit the menu.
            Song.PME_RangeMessageCaption =
                Message.size() > 100 && Message.contains(',') ? Message.left(Message.indexOf(',')) : Message;
            Song.PME_RangeMessageVisible = true;
            SetRangeCommands(false);
        }
    } catch (const std::exception&) {
        Song.PME_RangeMessageVisible = true;
        Song.PME_RangeMessageCaption = Song.Tr("Fehler bei der Midifile-Überprüfung!",
                                               "Error while checking the midi file!");
        SetRangeCommands(false);
    }
}

void TMidiFunctions::PairSongNotes()
{
    if (!Song.MultiConverterNotVisible)
        return;
    QStringList Messages;   // shown once the song is free again
    {
        TSongLockGuard Lock(Song.SongLock);
        const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
        if (Song.MidiFileFormat != 0) {
            for (int T = 1; T < Tracks; ++T)
                if (Song.MidiTrack[T].TrkFirstEvent && !SetNoteOnOffPointers(Song.MidiTrack[T].TrkFirstEvent))
                    Messages << Song.Tr("Fehler beim Berechnen der NoteOnOff-Pointer auf Spur ",
                                        "Error processing the NoteOnOff pointers on track ")
                                    + QString::number(T) + ".";
        } else if (Tracks > 0 && Song.MidiTrack[0].TrkFirstEvent
                   && !SetNoteOnOffPointers(Song.MidiTrack[0].TrkFirstEvent)) {
            Messages << Song.Tr("Fehler beim Berechnen der NoteOnOff-Pointer.", "Error processing the NoteOnOff pointers.");
        }
    }
    for (const QString& Message : Messages)
        ShowMessage(nullptr, Message, ApplicationTitle(), TMsgIcon::Warning);
}
