// The song engine's part of opening a file: reading the bytes, the note checks and repairs, the
// tempo map and times, note pairing and the final data check, in the order the open command runs
// them. The open command adds its windows' steps through the hooks.
#include "QV_MidiFunctions.h"

#include "QV_SongFields.h"

bool TMidiFunctions::LoadMidiFileData(const AByte& FileData, const TLoadHooks& Hooks)
{
    return LoadMidiFileData(AByte(FileData), Hooks);
}

bool TMidiFunctions::LoadMidiFileData(AByte&& FileData, const TLoadHooks& Hooks)
{
    const auto Run = [](const std::function<void()>& Hook) {
        if (Hook)
            Hook();
    };
    if (!ReadSourceData(std::move(FileData)))
        return false;
    try {
        DecodeMidiData();
    } catch (...) {
        SourceData.clear();
        throw;
    }
    AByte().swap(SourceData);   // freed, not only emptied: the song's events take its place
    Run(Hooks.CopyDrumChannelBindings);

    QString Unused;
    CheckForNoteOnsNoteOffs(Unused);
    ReportProgress(LoadProgressNoteCheck);
    Run(Hooks.RemoveCountIn);
    SetTimeZonesAndPositions();
    SetFirstValues();
    SetTimePositions();
    ReportProgress(LoadProgressTimes);

    CheckSongNotes();
    ReportProgress(LoadProgressSongCheck);
    // The notes are linked only after this, so on a freshly read song it finds nothing to lengthen.
    CheckForZeroLength();
    PairSongNotes();
    ReportProgress(LoadProgressPairing);
    CheckMidiData();
    Run(Hooks.NoteStatistics);
    Song.MidiFileLoaded = true;
    ReportProgress(100);
    return true;
}
