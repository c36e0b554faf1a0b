// The song engine's part of opening a file: reading the bytes, the note checks and repairs, the
// tempo map and times, note pairing and the final data check, in the order the open command runs
// them. The open command adds its windows' steps through the hooks.
#include "QV_MidiFunctions.h"

#include "QV_SongFields.h"

bool TMidiFunctions::LoadMidiFileData(const AByte& FileData, const TLoadHooks& Hooks)
{
    const auto Run = [](const std::function<void()>& Hook) {
        if (Hook)
            Hook();
    };
    if (!ReadSourceData(FileData))
        return false;
    try {
        DecodeMidiData();
    } catch (...) {
        SourceData.clear();
        throw;
    }
    SourceData.clear();
    Run(Hooks.CopyDrumChannelBindings);

    QString Unused;
    CheckForNoteOnsNoteOffs(Unused);
    Run(Hooks.RemoveCountIn);
    SetTimeZonesAndPositions();
    SetFirstValues();
    SetTimePositions();

    CheckSongNotes();
    // The notes are linked only after this, so on a freshly read song it finds nothing to lengthen.
    CheckForZeroLength();
    PairSongNotes();
    CheckMidiData();
    Run(Hooks.NoteStatistics);
    Song.MidiFileLoaded = true;
    return true;
}
