// The effect SysEx list of the model on output port 0, merged into a file being saved. While a song
// is open the Yamaha effect settings live in one list per model, outside the song's tracks; a saved
// file must carry the list's active events again.
#include "QV_MidiFunctions.h"

#include "QV_SaveSupport.h"
#include "QV_SongFields.h"
#include "platform/Checked.h"

#include <algorithm>
#include <optional>

namespace {

enum class TInsertSection { None, MotifXS, MotifXF };

struct TDspListMember
{
    int InstrumValue;
    bool Motif;   // Motif save settings and MotifDSPsEnabled; else the Yamaha ones
    TMyTrack TSongFields::*List;
    std::int32_t TSongFields::*SourceTrack;
    TInsertSection Inserts;
    TVocalHarmonySwitchArray TSongFields::*Switches;   // nullptr: the model has none to merge
    std::int32_t TSongFields::*SwitchesElm;
    const char* PrefixTrackCopy;
    const char* PrefixChannelSplit;
    const char* PrefixFormat0;
};

using S = TSongFields;
constexpr TInsertSection NoIns = TInsertSection::None;

// The Tyros 5 and the later models share older message prefixes; kept as users know them.
const TDspListMember DspListMembers[] = {
    {9, false, &S::Tyros1DSPTrack, &S::Tyros1DSPSourceTrkNb, NoIns, nullptr, nullptr, "F1-TY1", "F01-TY1", "F0-Ty1"},
    {26, true, &S::MotifESDSPTrack, &S::MotifESDSPSourceTrkNb, NoIns, nullptr, nullptr, "F1-MES", "F01-MES", "F0-MES"},
    {31, false, &S::Tyros2DSPTrack, &S::Tyros2DSPSourceTrkNb, NoIns, nullptr, nullptr, "F1-TY2", "F01-TY2", "F0-Ty2"},
    {41, false, &S::PSRS900DSPTrack, &S::PSRS900DSPSourceTrkNb, NoIns, nullptr, nullptr, "F1-S900", "F01-S900",
     "F0-S900"},
    {51, true, &S::MotifXSDSPTrack, &S::MotifXSDSPSourceTrkNb, TInsertSection::MotifXS, nullptr, nullptr, "F1-MXS",
     "F01-MXS", "F0-MXS"},
    {54, false, &S::Tyros3DSPTrack, &S::Tyros3DSPSourceTrkNb, NoIns, nullptr, nullptr, "F1-TY3", "F01-TY3", "F0-Ty3"},
    {59, false, &S::PSRS910DSPTrack, &S::PSRS910DSPSourceTrkNb, NoIns, nullptr, nullptr, "F1-S910", "F01-S910",
     "F0-S910"},
    {62, false, &S::Tyros4DSPTrack, &S::Tyros4DSPSourceTrkNb, NoIns, &S::Tyros4VocalHarmonySwitchArray,
     &S::Tyros4VocalHarmonySwitchArrayElm, "F1-TY4", "F01-TY4", "F0-Ty4"},
    {69, true, &S::MotifXFDSPTrack, &S::MotifXFDSPSourceTrkNb, TInsertSection::MotifXF, nullptr, nullptr, "F1-MXF",
     "F01-MXF", "F0-MXF"},
    {70, false, &S::PSRS950DSPTrack, &S::PSRS950DSPSourceTrkNb, NoIns, nullptr, nullptr, "F1-S950", "F01-S950",
     "F0-S950"},
    {74, false, &S::Tyros5DSPTrack, &S::Tyros5DSPSourceTrkNb, NoIns, &S::Tyros5VocalHarmonySwitchArray,
     &S::Tyros5VocalHarmonySwitchArrayElm, "F1-TY4", "F01-TY5", "F0-Ty5"},
    {80, false, &S::PSRS970DSPTrack, &S::PSRS970DSPSourceTrkNb, NoIns, &S::PSRS970VocalHarmonySwitchArray,
     &S::PSRS970VocalHarmonySwitchArrayElm, "F1-S970", "F01-S970",
     "F0-S950"},
    {87, false, &S::GenosDSPTrack, &S::GenosDSPSourceTrkNb, NoIns, &S::GenosVocalHarmonySwitchArray,
     &S::GenosVocalHarmonySwitchArrayElm, "F1-TY4", "F01-GE", "F0-Genos"},
    {97, false, &S::PSRSX900DSPTrack, &S::PSRSX900DSPSourceTrkNb, NoIns, &S::PSRSX900VocalHarmonySwitchArray,
     &S::PSRSX900VocalHarmonySwitchArrayElm, "F1-TY4", "F01-GE", "F0-Ty5"},
    {106, false, &S::Genos2DSPTrack, &S::Genos2DSPSourceTrkNb, NoIns, &S::Genos2VocalHarmonySwitchArray,
     &S::Genos2VocalHarmonySwitchArrayElm, "F1-TY4", "F01-GE", "F0-Genos"},
    {108, false, &S::PSRSX920DSPTrack, &S::PSRSX920DSPSourceTrkNb, NoIns, &S::PSRSX920VocalHarmonySwitchArray,
     &S::PSRSX920VocalHarmonySwitchArrayElm, "F1-TY4", "F01-GE", "F0-Ty5"},
};

// Save positions of a list, in ticks.
struct TListPlacement
{
    int SystemOn;        // the list's second event
    int From;            // first parameter
    int Step;            // between active parameters
    int FallbackSystemOn;
};

// One part of a Motif XS/XF insertion section, in the list's order.
struct TInsertPart
{
    PtrMidiEvent PartSetControl = nullptr;
    PtrMidiEvent ConnectType = nullptr;
    const TMotifXSInsertData* A = nullptr;
    const TMotifXSInsertData* B = nullptr;
};
using TInsertParts = std::array<TInsertPart, 16>;

template <class TSlot>
TInsertParts InsertParts(const std::array<TSlot, 32>& Slots)
{
    TInsertParts Parts;
    for (int P = 0; P < 16; ++P) {
        Parts[P].PartSetControl = Slots[2 * P].PartSetControl;
        Parts[P].ConnectType = Slots[2 * P].ConnectType;
        Parts[P].A = &Slots[2 * P].DSPData;
        Parts[P].B = &Slots[2 * P + 1].DSPData;
    }
    return Parts;
}

// The events of a part after its part-set-control event, in list order.
template <class F>
void ForEachInsertEvent(const TInsertPart& Part, F Visit)
{
    const auto Block = [&](const TMotifXSInsertData& D, bool WithConnect) {
        if (WithConnect)
            Visit(Part.ConnectType);
        Visit(D.FxType);
        Visit(D.Preset);
        for (int I = 1; I <= 16; ++I)
            Visit(D.Parameter[I]);
    };
    Block(*Part.A, true);
    Block(*Part.B, false);
}

bool IsActive(PtrMidiEvent E)
{
    return E && E->DLength >= 1;
}

void PlaceMotifInsertSection(TSongFields& Song, const TInsertParts& Parts, int Pos, int Step, int InsertDelay)
{
    for (int P = 0; P < 16; ++P) {
        const TInsertPart& Part = Parts[P];
        bool AnyActive = false;
        ForEachInsertEvent(Part, [&](PtrMidiEvent E) { AnyActive = AnyActive || IsActive(E); });
        const bool Active = Song.FirstPatches[P] && AnyActive;
        if (Active && Pos < CheckedAdd(Song.FirstPatches[P]->Position, InsertDelay)) {
            // Without a current program change event the first one stands in for it.
            const PtrMidiEvent Patch = Song.MidiData[P].PatchEvent ? Song.MidiData[P].PatchEvent : Song.FirstPatches[P];
            Pos = CheckedAdd(Patch->Position, InsertDelay);
        }
        if (Part.PartSetControl) {
            Part.PartSetControl->Position = Pos;
            Part.PartSetControl->DLength = Active ? 9 : 0;
        }
        if (Active)
            Pos = CheckedAdd(Pos, Step);
        ForEachInsertEvent(Part, [&](PtrMidiEvent E) {
            if (!E)
                return;
            E->Position = Pos;
            if (E->DLength >= 1)
                Pos = CheckedAdd(Pos, Step);
        });
    }
}

// Inactive parameters share the position of the next active one; active ones are Step apart.
void PlaceDspSysexListForSave(TSongFields& Song, TMyTrack& List, const TListPlacement& Placement,
                              const TInsertParts* Parts, int InsertDelay)
{
    const PtrMidiEvent Second = List.TrkFirstEvent->NextEvent;
    if (!Second)
        return;
    const bool Fallback = Placement.SystemOn >= Song.SourceTimeBase;
    Second->Position = Fallback ? Placement.FallbackSystemOn : Placement.SystemOn;
    int Pos = Fallback ? 100 : Placement.From;
    const PtrMidiEvent Stop = Parts ? (*Parts)[0].PartSetControl : nullptr;
    for (PtrMidiEvent E = Second->NextEvent; E && E != List.TrkLastEvent && E != Stop; E = E->NextEvent) {
        E->Position = Pos;
        if (E->DLength >= 1)
            Pos = CheckedAdd(Pos, Placement.Step);
    }
    if (Parts)
        PlaceMotifInsertSection(Song, *Parts, Pos, Placement.Step, InsertDelay);
}

// After the save the list rests at 20, then 100, 102, ... whatever the settings say, so every save
// starts from the same layout.
void RestoreDspSysexListPositions(TSongFields& Song, TMyTrack& List, int SecondPosition, const TInsertParts* Parts)
{
    const PtrMidiEvent Second = List.TrkFirstEvent->NextEvent;
    if (!Second)
        return;
    Second->Position = SecondPosition;
    const PtrMidiEvent Stop = Parts ? (*Parts)[0].PartSetControl : nullptr;
    int Value = 100;
    PtrMidiEvent E = Second->NextEvent;
    for (; E && E != List.TrkLastEvent && E != Stop; E = E->NextEvent) {
        E->Position = Value;
        Value = CheckedAdd(Value, 2);
    }
    if (!Parts)
        return;
    if (E && E == Stop) {
        Value = std::max(Value, 4 * static_cast<int>(Song.SourceTimeBase));
        for (; E && E != List.TrkLastEvent; E = E->NextEvent) {
            E->Position = Value;
            Value = CheckedAdd(Value, 2);
        }
    }
    for (const TInsertPart& Part : *Parts)
        if (Part.PartSetControl)
            Part.PartSetControl->DLength = 9;
}

bool ChannelOnPort0Active(const TSongFields& Song, int Channel)
{
    return Channel >= 0 && Channel <= 15 && Song.MidiData[Channel].Active && ChannelPort(Channel) == 0;
}

// Track-copy mode: the song track that should carry the list.
int SelectDspListTarget(const TSongFields& Song, int SourceTrack)
{
    const int Count = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    if (Song.SysexsOnExtraTrack)
        return Count - 1;
    const int Candidate = SourceTrack != -1 ? SourceTrack : Song.SysexTrack >= 0 ? Song.SysexTrack : -1;
    if (Candidate >= 0 && Candidate < Count) {
        const int Index = Song.MidiTrack[Candidate].TrkMidiIndex;
        if (Index == -1 || ChannelOnPort0Active(Song, Index))
            return Candidate;
    }
    if (ChannelPort(9) == 0)
        for (int T = 1; T < Count; ++T)
            if (Song.MidiTrack[T].TrkMidiIndex == 9)
                return T;
    for (int T = 1; T < Count; ++T)
        if (ChannelOnPort0Active(Song, Song.MidiTrack[T].TrkMidiIndex))
            return T;
    // A song of one track has no track 1: the list goes with track 0.
    return Count > 1 ? 1 : 0;
}

void LinkBetween(TMyTrack& Target, PtrMidiEvent Pred, PtrMidiEvent Next, PtrMidiEvent Event, bool Count)
{
    if (Next)
        InsertEventBefore(Target, Next, Event);
    else if (Pred)
        InsertEventAfter(Target, Pred, Event);
    else
        AppendEvent(Target, Event);
    if (!Count)
        --Target.TrkEventCounter;
}

// Copies the list's active events into Target, each after every target event at its position or
// earlier but before a target End of Track at its own position. Returns the list event that is
// followed by one of lower position, when there is one.
std::optional<PtrMidiEvent> MergeListEvents(const TMyTrack& List, TMyTrack& Target, bool CountCopies,
                                            TEventPool& Pool, const QString& AllocText)
{
    PtrMidiEvent Source = List.TrkFirstEvent->NextEvent;
    PtrMidiEvent Pred = nullptr;
    PtrMidiEvent E = Target.TrkFirstEvent;
    while (E && IsPortMetaEvent(*E)) {
        Pred = E;
        E = E->NextEvent;
    }
    while (E && Source && !IsEndOfTrackMeta(*Source)) {
        if (Source->Position >= E->Position && !(IsEndOfTrackMeta(*E) && E->Position == Source->Position)) {
            Pred = E;
            E = E->NextEvent;
        } else if (Source->Command == 0xF0 && Source->DLength == 0 && Source->DType == 2) {
            Source = Source->NextEvent;
        } else {
            const PtrMidiEvent Copy = CopyForSave(Pool, *Source, AllocText);
            LinkBetween(Target, Pred, E, Copy, CountCopies);
            Pred = Copy;
            if (Source == List.TrkLastEvent)
                break;
            if (Source->NextEvent && Source->NextEvent->Position < Source->Position)
                return Source;
            Source = Source->NextEvent;
        }
    }
    return std::nullopt;
}

void MergeVocalHarmonySwitches(const TVocalHarmonySwitchArray& Switches, int Elm, TMyTrack& Target, TEventPool& Pool,
                               const QString& AllocText)
{
    const int Last = std::min(Elm - 1, static_cast<int>(Switches.size()) - 1);
    for (int I = 0; I <= Last; ++I) {
        const PtrMidiEvent Switch = Switches[I];
        if (!Switch || !Target.TrkFirstEvent)
            continue;
        // The target's first event stays first.
        PtrMidiEvent Pred = Target.TrkFirstEvent;
        for (PtrMidiEvent E = Pred->NextEvent; E; Pred = E, E = E->NextEvent) {
            if (Switch->Position < E->Position || (IsEndOfTrackMeta(*E) && E->Position == Switch->Position)) {
                const PtrMidiEvent Copy = CopyForSave(Pool, *Switch, AllocText);
                Copy->Value = {};
                LinkBetween(Target, Pred, E, Copy, false);
                break;
            }
        }
    }
}
}

QString TMidiFunctions::MergeDspSysexList(std::vector<TMyTrack>& WorkTracks, TSaveMode Mode, TEventPool& Pool)
{
    const int Value = Song.MidiRouting[0].InstrumValue;
    const auto Member = std::find_if(std::begin(DspListMembers), std::end(DspListMembers),
                                     [&](const TDspListMember& M) { return M.InstrumValue == Value; });
    if (Member == std::end(DspListMembers))
        return {};
    TMyTrack& List = Song.*(Member->List);
    if (!List.TrkFirstEvent)
        return {};
    if (Member->Motif ? !Song.MotifDSPsEnabled : (Mode == TSaveMode::Format0 && !Song.YamahaDSPsEnabled))
        return {};

    const TListPlacement Placement =
        Member->Motif ? TListPlacement{Song.MotifGMSxPosition, Song.MotifDSPsFromPosition, Song.MotifDSPsSysexDelta, 10}
                      : TListPlacement{Song.YamahaXGSxPosition, Song.YamahaDSPsFromPosition, Song.YamahaDSPsSysexDelta, 20};
    std::optional<TInsertParts> Parts;
    int InsertDelay = 0;
    if (Member->Inserts == TInsertSection::MotifXS) {
        Parts = InsertParts(Song.MotifXSDSPArray);
        InsertDelay = Song.MotifXSInsertsDelay;
    } else if (Member->Inserts == TInsertSection::MotifXF) {
        Parts = InsertParts(Song.MotifXFDSPArray);
        InsertDelay = Song.MotifXFInsertsDelay;
    }
    const TInsertParts* PartsPtr = Parts ? &*Parts : nullptr;

    const int Target = Mode == TSaveMode::TrackCopy      ? SelectDspListTarget(Song, Song.*(Member->SourceTrack))
                       : Mode == TSaveMode::ChannelSplit ? SysexTargetTrack(Song)
                                                         : 0;
    if (Target < 0 || Target >= static_cast<int>(WorkTracks.size()))
        return {};   // a song without tracks: nothing to carry the list
    TMyTrack& Work = WorkTracks[Target];

    PlaceDspSysexListForSave(Song, List, Placement, PartsPtr, InsertDelay);
    const QString AllocText = AllocationMessage(Song, "Speicherzuordnungsfehler: Bitte mehr Speicher!");
    if (const auto Bad = MergeListEvents(List, Work, Mode == TSaveMode::ChannelSplit, Pool, AllocText)) {
        const char* Prefix = Mode == TSaveMode::TrackCopy      ? Member->PrefixTrackCopy
                             : Mode == TSaveMode::ChannelSplit ? Member->PrefixChannelSplit
                                                               : Member->PrefixFormat0;
        return OrderMessage(QString::fromLatin1(Prefix) + ": Falsches Event bei Position ", **Bad);
    }

    const int SecondRest = Mode == TSaveMode::Format0 && PartsPtr ? 10 : 20;
    RestoreDspSysexListPositions(Song, List, SecondRest, PartsPtr);
    if (Member->Switches)
        MergeVocalHarmonySwitches(Song.*(Member->Switches), Song.*(Member->SwitchesElm), Work, Pool, AllocText);
    return {};
}
