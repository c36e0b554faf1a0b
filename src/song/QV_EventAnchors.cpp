#include "QV_EventAnchors.h"

#include "song/QV_SongFields.h"

#include <algorithm>

namespace {
void VisitTrack(TMyTrack& T, const std::function<void(PtrMidiEvent&)>& Visit)
{
    for (PtrMidiEvent* A : {&T.TrkCopyRDest, &T.TrkCopyRFirst, &T.TrkCopyRLast, &T.TrkFirstNote, &T.TrkLastEvent,
                            &T.TrkLoopEnd, &T.TrkLoopStart, &T.TrkNameEvent, &T.TrkPlayEvent})
        Visit(*A);
    for (TRangeNoteTable* Table : {&T.TrkCopyRDestArr, &T.TrkCopyRFirstArr, &T.TrkCopyRLastArr})
        for (int Ch = 0; Ch < 16; ++Ch) {
            // Rows of a table never used are not made by looking at them.
            const auto& Row = static_cast<const TRangeNoteTable&>(*Table)[Ch];
            if (std::none_of(Row.begin(), Row.end(), [](const TRangeNoteRec& R) { return R.Event; }))
                continue;
            for (TRangeNoteRec& R : (*Table)[Ch])
                Visit(R.Event);
        }
}

void VisitMotifBlocks(std::array<TMotifXSDSPArray, 32>& Blocks, const std::function<void(PtrMidiEvent&)>& Visit)
{
    for (TMotifXSDSPArray& B : Blocks) {
        Visit(B.ConnectType);
        Visit(B.PartSetControl);
        Visit(B.DSPData.FxType);
        Visit(B.DSPData.Preset);
        for (PtrMidiEvent& P : B.DSPData.Parameter)
            Visit(P);
    }
}
}

void ForEachSongAnchor(TSongFields& S, const std::function<void(PtrMidiEvent&)>& Visit)
{
    for (TMyTrack& T : S.MidiTrack)
        VisitTrack(T, Visit);
    for (PtrMidiEvent& E : S.FirstPatches)
        Visit(E);
    for (auto& Row : S.FirstControllers)
        for (PtrMidiEvent& E : Row)
            Visit(E);
    for (TCountInRec& C : S.CountInArray)
        for (PtrMidiEvent& E : C.Notes)
            Visit(E);
    for (TKeySignArray& K : S.KeySignArray)
        for (TKeySigns& V : K.ValArray)
            Visit(V.MidiEvent);
    for (AHyphens* Table : {&S.HyphenArray, &S.KaraokeArray})
        for (THyphens& H : *Table)
            Visit(H.MidiEvent);
    for (TXF_Chords& X : S.XF_ChordsArray)
        Visit(X.MidiEvent);
    Visit(S.MotifMartor);
    Visit(S.MotifSysex);
    for (TMidiChannelData& D : S.MidiData) {
        Visit(D.PatchEvent);
        for (TCtrlRec& C : D.CtrlArray)
            Visit(C.Event);
        for (TDrumsRec& N : D.DrumArray)
            for (PtrMidiEvent* A : {&N.FirstEvent, &N.LevelEvent, &N.LowPassEvent, &N.PitchEvent, &N.ReverbEvent})
                Visit(*A);
    }
    for (PtrMidiEvent* A : {&S.TellvoxRemoteCtrl00, &S.TellvoxRemoteCtrl32, &S.TellvoxRemotePatch})
        Visit(*A);
    for (auto* Table : {&S.KetronDrumsSysexArray, &S.TyrosOrganFluteSysexs, &S.LimexDrumsSysexArray,
                        &S.Genos2AmbientDrumsDepth, &S.RolandDrumSysexArray, &S.MP11DrumsSysexArray})
        for (PtrMidiEvent& E : *Table)
            Visit(E);
    for (TMultiPartAnchors* Parts :
         {&S.Tyros1MultiPart, &S.Tyros2MultiPart, &S.Tyros3MultiPart, &S.Tyros4MultiPart, &S.Tyros5MultiPart,
          &S.GenosMultiPart, &S.Genos2MultiPart, &S.PSRS900MultiPart, &S.PSRS910MultiPart, &S.PSRS950MultiPart,
          &S.PSRS970MultiPart, &S.PSRSX900MultiPart, &S.PSRSX920MultiPart})
        for (auto& Part : *Parts)
            for (PtrMidiEvent& E : Part)
                Visit(E);
    VisitMotifBlocks(S.MotifXSDSPArray, Visit);
    VisitMotifBlocks(S.MotifXFDSPArray, Visit);
    for (const int Model : VocalHarmonyModels) {
        const std::span<PtrMidiEvent> Switches = VocalHarmonySwitches(S, Model)->Switches;
        for (PtrMidiEvent& E : Switches)
            Visit(E);
    }
}

std::optional<TVocalHarmonySwitches> VocalHarmonySwitches(TSongFields& S, int InstrumValue)
{
    using TList = TVocalHarmonySwitchArray TSongFields::*;
    using TInt = std::int32_t TSongFields::*;
    static const struct
    {
        int Value;
        TList Switches;
        TInt Count;
        TInt Index;
    } Models[] = {
        {62, &TSongFields::Tyros4VocalHarmonySwitchArray, &TSongFields::Tyros4VocalHarmonySwitchArrayElm,
         &TSongFields::Tyros4VocalHarmonySwitchArrayIdx},
        {74, &TSongFields::Tyros5VocalHarmonySwitchArray, &TSongFields::Tyros5VocalHarmonySwitchArrayElm,
         &TSongFields::Tyros5VocalHarmonySwitchArrayIdx},
        {80, &TSongFields::PSRS970VocalHarmonySwitchArray, &TSongFields::PSRS970VocalHarmonySwitchArrayElm,
         &TSongFields::PSRS970VocalHarmonySwitchArrayIdx},
        {87, &TSongFields::GenosVocalHarmonySwitchArray, &TSongFields::GenosVocalHarmonySwitchArrayElm,
         &TSongFields::GenosVocalHarmonySwitchArrayIdx},
        {97, &TSongFields::PSRSX900VocalHarmonySwitchArray, &TSongFields::PSRSX900VocalHarmonySwitchArrayElm,
         &TSongFields::PSRSX900VocalHarmonySwitchArrayIdx},
        {106, &TSongFields::Genos2VocalHarmonySwitchArray, &TSongFields::Genos2VocalHarmonySwitchArrayElm,
         &TSongFields::Genos2VocalHarmonySwitchArrayIdx},
        {108, &TSongFields::PSRSX920VocalHarmonySwitchArray, &TSongFields::PSRSX920VocalHarmonySwitchArrayElm,
         &TSongFields::PSRSX920VocalHarmonySwitchArrayIdx},
    };
    static_assert(std::size(Models) == std::size(VocalHarmonyModels));
    for (const auto& M : Models)
        if (M.Value == InstrumValue)
            return TVocalHarmonySwitches{S.*M.Switches, S.*M.Count, S.*M.Index};
    return std::nullopt;
}

void StepTrackAnchorsPast(TMyTrack& Track, PtrMidiEvent E)
{
    for (PtrMidiEvent* A : {&Track.TrkPlayEvent, &Track.TrkLoopStart, &Track.TrkLoopEnd})
        if (*A == E)
            *A = E->NextEvent;
}

void ForgetEventUnlocked(TSongFields& Song, TMyTrack& Track, PtrMidiEvent E)
{
    Q_ASSERT(E);
    if (E->NoteOffEvent && E->NoteOffEvent->NoteOnEvent == E)
        E->NoteOffEvent->NoteOnEvent = nullptr;
    if (E->NoteOnEvent && E->NoteOnEvent->NoteOffEvent == E)
        E->NoteOnEvent->NoteOffEvent = nullptr;
    StepTrackAnchorsPast(Track, E);
    if (Track.TrkLastEvent == E)
        Track.TrkLastEvent = E->PrevEvent;
    ForEachSongAnchor(Song, [E](PtrMidiEvent& A) {
        if (A == E)
            A = nullptr;
    });
    const int Count = Track.TrkEventCounter;
    UnlinkEvent(Track, E);
    Track.TrkEventCounter = Count > 0 ? Count - 1 : 0;
    E->NoteOnEvent = nullptr;
    E->NoteOffEvent = nullptr;
}
