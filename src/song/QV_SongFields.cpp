#include "QV_SongFields.h"

#include <initializer_list>
#include <span>

TSongFields::TSongFields() = default;
TSongFields::~TSongFields() = default;

// Waiting for the patch-name display: no voice browser exists yet, so no channel has a name.
QString TSongFields::PatchName(int MidiIndex)
{
    return QStringLiteral("???");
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
          &Genos2VocalHarmonySwitchArray, &PSRSX900VocalHarmonySwitchArray, &PSRSX920VocalHarmonySwitchArray})
        Switches->fill(nullptr);
    for (const std::span<TYamahaDSPArray> Blocks :
         {std::span<TYamahaDSPArray>(Tyros1DSPArray), std::span<TYamahaDSPArray>(Tyros2DSPArray),
          std::span<TYamahaDSPArray>(Tyros3DSPArray), std::span<TYamahaDSPArray>(Tyros4DSPArray),
          std::span<TYamahaDSPArray>(Tyros5DSPArray), std::span<TYamahaDSPArray>(PSRS900DSPArray),
          std::span<TYamahaDSPArray>(PSRS910DSPArray), std::span<TYamahaDSPArray>(PSRS950DSPArray),
          std::span<TYamahaDSPArray>(PSRS970DSPArray), std::span<TYamahaDSPArray>(PSRSX900DSPArray),
          std::span<TYamahaDSPArray>(GenosDSPArray), std::span<TYamahaDSPArray>(Genos2DSPArray),
          std::span<TYamahaDSPArray>(PSRSX920DSPArray)})
        for (TYamahaDSPArray& B : Blocks)
            B.DSPData = {};
    for (TMultiPartAnchors* Parts : {&Tyros1MultiPart, &Tyros2MultiPart, &Tyros3MultiPart, &Tyros4MultiPart,
                                     &Tyros5MultiPart, &GenosMultiPart, &Genos2MultiPart, &PSRS900MultiPart,
                                     &PSRS910MultiPart, &PSRS950MultiPart, &PSRS970MultiPart, &PSRSX900MultiPart,
                                     &PSRSX920MultiPart})
        for (auto& Part : *Parts)
            Part.fill(nullptr);
    KetronDrumsSysexArray.fill(nullptr);
    LimexDrumsSysexArray.fill(nullptr);
    Genos2AmbientDrumsDepth.fill(nullptr);
    Tyros4VocalHarmonySwitchArrayElm = Tyros5VocalHarmonySwitchArrayElm = 0;
    GenosVocalHarmonySwitchArrayElm = Genos2VocalHarmonySwitchArrayElm = 0;
    PSRSX900VocalHarmonySwitchArrayElm = PSRSX920VocalHarmonySwitchArrayElm = 0;
}

void TSongFields::ClearMidiMemory()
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
    TellvoxRemoteCtrl00 = TellvoxRemoteCtrl32 = TellvoxRemotePatch = nullptr;
    ForgetDspSysexLists();
    EventPool.Clear();
    MidiFileLoaded = false;
}
