// The load chain every song the program opens runs through: the engine's steps in their order, with
// the open command's window steps as hooks between them. Tests and benchmarks run it without hooks
// or with the main window's.
#include "QV_MidiFunctions.h"

#include "QV_LinkedEvents.h"
#include "QV_RemoveCountIns.h"
#include "QV_SongFields.h"

#include <optional>

namespace {
void Run(const std::function<void()>& Hook)
{
    if (Hook)
        Hook();
}
}

bool TMidiFunctions::LoadMidiFileData(const AByte& FileData, const TLoadHooks& Hooks)
{
    return LoadMidiFileData(AByte(FileData), Hooks);
}

bool TMidiFunctions::LoadMidiFileData(AByte&& FileData, const TLoadHooks& Hooks)
{
    const auto Step = [&Hooks](const char* Name) {
        if (Hooks.Step)
            Hooks.Step(Name);
    };
    if (!ReadSourceData(std::move(FileData)))
        return false;
    // The reader's note of the tracks holding texts holds only until this load has shown its song.
    const struct TForgetTextTracks {
        TSongFields& Song;
        ~TForgetTextTracks() { std::vector<char>().swap(Song.TracksWithTexts); }
    } ForgetTextTracks{Song};
    Step("decode");
    try {
        DecodeMidiData();
    } catch (...) {
        SourceData.clear();
        throw;
    }
    AByte().swap(SourceData);   // freed, not only emptied: the song's events take its place

    // Its result is not used here: a faulty song is reported by the song check further on.
    Step("note check");
    QString Unused;
    // Nothing changed the song since the reader counted its notes.
    const std::vector<TReadNotes> Counted = std::move(ReadNotes);
    ReadNotes.clear();
    CheckForNoteOnsNoteOffs(Unused, Counted);
    ReportProgress(LoadProgressNoteCheck);

    Step("count-in");
    if (RemoveCountIns && &RemoveCountIns->Song == &Song) {
        RemoveCountIns->RemoveCountInOnLoad(*this, Hooks.HostMode);
    } else {
        TRemoveCountIns CountIn(Song);
        CountIn.RemoveCountInOnLoad(*this, Hooks.HostMode);
    }

    LoadChainFromTimeMap(Hooks);
    return true;
}

void TMidiFunctions::LoadNewMidiData(const TLoadHooks& Hooks)
{
    Q_ASSERT(Hooks.NewSong);
    Song.TracksWithTexts.clear();   // a new song's steps make their own events
    if (Hooks.Step)
        Hooks.Step("new song");
    Run(Hooks.NewSong);
    LoadChainFromTimeMap(Hooks);
}

void TMidiFunctions::LoadChainFromTimeMap(const TLoadHooks& Hooks)
{
    const auto Step = [&Hooks](const char* Name) {
        if (Hooks.Step)
            Hooks.Step(Name);
    };
    const auto RunStep = [&](const char* Name, const std::function<void()>& Hook) {
        if (Hook) {
            Step(Name);
            Hook();
        }
    };

    Step("time map");
    SetTimeZonesAndPositions();
    const TMyTrack* TimedTracks = Song.MidiTrack.data();
    const int TimedTrackCount = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    // The steps up to the drum windows add and move events; they are noted, to be timed below.
    std::optional<TLinkedEvents> Linked;
    Linked.emplace();
    Run(Hooks.Transport);

    RunStep("program changes", Hooks.OpeningEvents);
    Step("channel state");
    if (Hooks.ChannelState)
        Hooks.ChannelState();   // runs the first values itself, between its other steps
    else
        SetFirstValues();
    RunStep("drum windows", Hooks.DrumWindows);

    // Again for what the opening events and the channel state added or moved: the rest kept
    // the times it has.
    Step("loaded");
    Song.MidiFileLoaded = true;
    SetTimePositionsOfLinked(*Linked, TimedTracks, TimedTrackCount);
    Linked.reset();
    ReportProgress(LoadProgressTimes);
    RunStep("show song", Hooks.ShowSong);

    Step("song check");
    CheckSongNotes();
    ReportProgress(LoadProgressSongCheck);
    Run(Hooks.RangeCommands);
    // Only linked notes are lengthened, and a load links them in the pairing below: every event of
    // the chain was made unlinked and no step before the pairing links one. The check would walk
    // the whole song to find nothing, so the load leaves it out; edits run it on paired songs.
    Step("zero length");
    Step("pairing");
    PairSongNotes();
    ReportProgress(LoadProgressPairing);
    Run(Hooks.SongDialogs);

    Step("data check");
    CheckMidiData();
    ReportProgress(100);
}
