#include "QV_SongFields.h"

#include "QV_EventAnchors.h"

#include "platform/Checked.h"

#include "QV_SongNotifier.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {
// The song locks this thread holds through a guard; a handful at most. Kept in release builds too:
// work that would run other code (a progress bar processing events) asks before it does.
thread_local std::vector<const std::mutex*> HeldSongLocks;

void NoteHeld(const std::mutex& Lock)
{
    HeldSongLocks.push_back(&Lock);
}

void NoteReleased(const std::mutex& Lock)
{
    const auto At = std::find(HeldSongLocks.begin(), HeldSongLocks.end(), &Lock);
    Q_ASSERT(At != HeldSongLocks.end());
    if (At != HeldSongLocks.end())
        HeldSongLocks.erase(At);
}
}

bool SongLockHeldHere(const std::mutex* Lock)
{
    return Lock ? std::find(HeldSongLocks.begin(), HeldSongLocks.end(), Lock) != HeldSongLocks.end()
                : !HeldSongLocks.empty();
}

TSongLockGuard::TSongLockGuard(std::mutex& Lock) : FLock(Lock)
{
    Relock();
}

TSongLockGuard::TSongLockGuard(std::mutex& Lock, std::try_to_lock_t) : FLock(Lock)
{
    // A thread that holds the lock already would get an undefined answer from try_lock.
    Q_ASSERT_X(!SongLockHeldHere(&Lock), "TSongLockGuard", "song lock taken twice by one thread");
    FOwns = FLock.try_lock();
    if (FOwns)
        NoteHeld(FLock);
}

TSongLockGuard::~TSongLockGuard()
{
    if (FOwns)
        Unlock();
}

void TSongLockGuard::Unlock()
{
    Q_ASSERT(FOwns);
    NoteReleased(FLock);
    FOwns = false;
    FLock.unlock();
}

void TSongLockGuard::Relock()
{
    Q_ASSERT(!FOwns);
    // A plain mutex taken twice by one thread never returns: stop here instead, in debug builds.
    Q_ASSERT_X(!SongLockHeldHere(&FLock), "TSongLockGuard", "song lock taken twice by one thread");
    FLock.lock();
    FOwns = true;
    NoteHeld(FLock);
}

TSongFields::TSongFields() : FNotifier(std::make_unique<TSongNotifier>()) {}
TSongFields::~TSongFields() = default;

// The song alone has no voice browsers, so no channel has a name; the main window answers.
QString TSongFields::PatchName(int)
{
    return QStringLiteral("???");
}

void TSongFields::DropEvent(TMyTrack& Track, PtrMidiEvent E)
{
    if (E->NoteOffEvent && E->NoteOffEvent->NoteOnEvent == E)
        E->NoteOffEvent->NoteOnEvent = nullptr;
    if (E->NoteOnEvent && E->NoteOnEvent->NoteOffEvent == E)
        E->NoteOnEvent->NoteOffEvent = nullptr;
    StepTrackAnchorsPast(Track, E);
    UnlinkEvent(Track, E);
    // Whatever else still names it (channel state, count-in notes, first values ...) lets go.
    ForEachSongAnchor(*this, [E](PtrMidiEvent& Anchor) {
        if (Anchor == E)
            Anchor = nullptr;
    });
}

void TSongFields::ForgetDspSysexLists()
{
    for (TMyTrack* List : {&Tyros1DSPTrack, &Tyros2DSPTrack, &Tyros3DSPTrack, &Tyros4DSPTrack, &Tyros5DSPTrack,
                           &GenosDSPTrack, &Genos2DSPTrack, &MotifESDSPTrack, &MotifXFDSPTrack, &MotifXSDSPTrack,
                           &PSRS900DSPTrack, &PSRS910DSPTrack, &PSRS950DSPTrack, &PSRS970DSPTrack,
                           &PSRSX900DSPTrack, &PSRSX920DSPTrack}) {
        List->TrkFirstEvent = nullptr;
        List->TrkLastEvent = nullptr;
        List->TrkPlayEvent = nullptr;
        List->TrkEventCounter = 0;
    }
    // The saved window places of the insertion blocks stay; only the anchors go.
    for (auto* Blocks : {&MotifXSDSPArray, &MotifXFDSPArray})
        for (TMotifXSDSPArray& B : *Blocks) {
            B.ConnectType = nullptr;
            B.DSPData = {};
            B.PartSetControl = nullptr;
        }
    for (TVocalHarmonySwitchArray* Switches :
         {&Tyros4VocalHarmonySwitchArray, &Tyros5VocalHarmonySwitchArray, &GenosVocalHarmonySwitchArray,
          &Genos2VocalHarmonySwitchArray, &PSRSX900VocalHarmonySwitchArray, &PSRSX920VocalHarmonySwitchArray,
          &PSRS970VocalHarmonySwitchArray})
        Switches->fill(nullptr);
    for (TMultiPartAnchors* Parts : {&Tyros1MultiPart, &Tyros2MultiPart, &Tyros3MultiPart, &Tyros4MultiPart,
                                     &Tyros5MultiPart, &GenosMultiPart, &Genos2MultiPart, &PSRS900MultiPart,
                                     &PSRS910MultiPart, &PSRS950MultiPart, &PSRS970MultiPart, &PSRSX900MultiPart,
                                     &PSRSX920MultiPart})
        for (auto& Part : *Parts)
            Part.fill(nullptr);
    KetronDrumsSysexArray.fill(nullptr);
    RolandDrumSysexArray.fill(nullptr);
    MP11DrumsSysexArray.fill(nullptr);
    TyrosOrganFluteSysexs.fill(nullptr);
    LimexDrumsSysexArray.fill(nullptr);
    Genos2AmbientDrumsDepth.fill(nullptr);
    Tyros4VocalHarmonySwitchArrayElm = Tyros5VocalHarmonySwitchArrayElm = 0;
    GenosVocalHarmonySwitchArrayElm = Genos2VocalHarmonySwitchArrayElm = 0;
    PSRSX900VocalHarmonySwitchArrayElm = PSRSX920VocalHarmonySwitchArrayElm = PSRS970VocalHarmonySwitchArrayElm = 0;
    Tyros4VocalHarmonySwitchArrayIdx = Tyros5VocalHarmonySwitchArrayIdx = 0;
    GenosVocalHarmonySwitchArrayIdx = Genos2VocalHarmonySwitchArrayIdx = 0;
    PSRSX900VocalHarmonySwitchArrayIdx = PSRSX920VocalHarmonySwitchArrayIdx = PSRS970VocalHarmonySwitchArrayIdx = 0;
}

void TSongFields::MarkChanged()
{
    emit FNotifier->Changed();
}

void TSongFields::ClearMidiMemory()
{
    FreeSongEvents();
    emit FNotifier->SongCleared();
}

void TSongFields::FreeSongEvents()
{
    TSongLockGuard Lock(SongLock);
    // Every track, not only the counted ones: a load that failed half way may have made more.
    for (TMyTrack& Track : MidiTrack) {
        Track.TrkFirstEvent = nullptr;
        Track.TrkLastEvent = nullptr;
        Track.TrkPlayEvent = nullptr;
        Track.TrkNameEvent = nullptr;
        Track.TrkLoopStart = nullptr;
        Track.TrkLoopEnd = nullptr;
        Track.TrkFirstNote = nullptr;
        Track.TrkEventCounter = 0;
    }
    // Nothing may keep pointing into the freed pool.
    FirstPatches.fill(nullptr);
    for (auto& Row : FirstControllers)
        Row.fill(nullptr);
    for (auto& C : CountInArray) {
        C.Notes.fill(nullptr);
        C.NoteCount = 0;
    }
    for (auto& Channel : MidiData) {
        Channel.PatchEvent = nullptr;
        for (auto& Ctrl : Channel.CtrlArray)
            Ctrl.Event = nullptr;
        for (TDrumsRec& Drum : Channel.DrumArray)
            Drum.FirstEvent = Drum.LevelEvent = Drum.LowPassEvent = Drum.PitchEvent = Drum.ReverbEvent = nullptr;
    }
    for (auto& K : KeySignArray)
        for (auto& V : K.ValArray)
            V.MidiEvent = nullptr;
    for (auto& H : HyphenArray)
        H.MidiEvent = nullptr;
    for (auto& H : KaraokeArray)
        H.MidiEvent = nullptr;
    for (auto& X : XF_ChordsArray)
        X.MidiEvent = nullptr;
    MotifMartor = nullptr;
    MotifSysex = nullptr;
    TellvoxRemoteCtrl00 = TellvoxRemoteCtrl32 = TellvoxRemotePatch = nullptr;
    ForgetDspSysexLists();
    RecBackupTrack.TrkFirstEvent = RecBackupTrack.TrkLastEvent = nullptr;
    RecBackupTrack.TrkEventCounter = 0;
    RecBackupTrackIndex = -1;
    if (PMC_UndoTag == 5) {   // a recording's undo has no backup any more
        PMC_UndoTag = 0;
        PMC_UndoEnabled = false;
    }
    TE_ClipsMade = false;   // the next song gets its clips anew
    EventPool.Clear();
    MidiFileLoaded = false;
}

void TSongFields::ReadFirstValues()
{
    for (int C = 0; C < 16; ++C) {
        TMidiChannelData& D = MidiData[C];
        // A data byte above 127 cannot come from a file the reader accepted: it is a bug, not data.
        const auto DataByte = [](std::uint8_t Value) {
            if (Value > 127)
                throw ERangeError("Data byte above 127");
            return Value;
        };
        D.PatchEvent = FirstPatches[C];
        D.Patch = D.PatchEvent ? static_cast<std::int8_t>(DataByte(D.PatchEvent->Value[1])) : std::int8_t(-1);
        for (int K = 0; K < 128; ++K) {
            const PtrMidiEvent E = FirstControllers[C][K];
            D.CtrlArray[K] = E ? TCtrlRec{E, DataByte(E->Value[2])} : TCtrlRec{};
        }
    }
}
