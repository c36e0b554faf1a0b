// Which channels play drum kits: from the bank select each channel's first events choose on the
// model of its port, from the instruments' own part-mode SysEx, and from the notes it plays.
#include "QV_Main.h"

#include "app/QV_NoteTally.h"
#include "app/QV_DrumTables.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>

namespace {
bool In(int Value, std::initializer_list<int> Set)
{
    return std::find(Set.begin(), Set.end(), Value) != Set.end();
}

// Byte Index (from 1, counted after F0) of a written message, or -1 when it is missing, switched
// off or shorter.
int SysexByte(const PtrMidiEvent E, int Index)
{
    if (!E || E->DLength < 1 || static_cast<int>(E->Meta.size()) < Index)
        return -1;
    return static_cast<std::uint8_t>(E->Meta[static_cast<std::size_t>(Index - 1)]);
}
}

TMultiPartAnchors* TMainForm::MultiPartAnchorsOf(int Model)
{
    switch (Model) {
    case 9: return &Tyros1MultiPart;
    case 31: return &Tyros2MultiPart;
    case 41: return &PSRS900MultiPart;
    case 54: return &Tyros3MultiPart;
    case 59: return &PSRS910MultiPart;
    case 62: return &Tyros4MultiPart;
    case 70: return &PSRS950MultiPart;
    case 74: return &Tyros5MultiPart;
    case 80: return &PSRS970MultiPart;
    case 87: return &GenosMultiPart;
    case 97: return &PSRSX900MultiPart;
    case 106: return &Genos2MultiPart;
    case 108: return &PSRSX920MultiPart;
    default: return nullptr;
    }
}

void TMainForm::FindDrumPartsFromBankSelect()
{
    for (int C = 0; C < 16; ++C) {
        TMidiChannelData& D = MidiData[C];
        if (!D.Active)
            continue;
        // The bytes stored in the song count here, not the channel's controller values.
        const PtrMidiEvent Msb = D.CtrlArray[0].Event;
        const PtrMidiEvent Lsb = D.CtrlArray[32].Event;
        const int Part = DrumPartOfBankSelect(ChannelInstrument(C), Msb ? Msb->Value[2] : -1, Lsb ? Lsb->Value[2] : -1,
                                              D.Patch);
        if (Part != 0)
            D.DrumPart = static_cast<std::uint8_t>(Part);
    }
}

void TMainForm::FindDrumPartsFromSysex()
{
    if (!AutoSysex)
        return;
    const int Model = MidiRouting[0].InstrumValue;
    TMultiPartAnchors* Parts = YamahaDSPsEnabled ? MultiPartAnchorsOf(Model) : nullptr;
    for (int C = 0; C < 16; ++C) {
        TMidiChannelData& D = MidiData[C];
        if (!D.Active)
            continue;
        int Part = -1;
        if (In(Model, {40, 73, 76, 79, 84, 92, 101, 104}))
            Part = SysexByte(KetronDrumsSysexArray[C], 6);
        else if (In(Model, {65, 66, 77, 81, 85, 86, 93, 94, 95, 96, 107}))
            Part = SysexByte(LimexDrumsSysexArray[C], 8);
        if (Part >= 0)
            D.DrumPart = static_cast<std::uint8_t>(Part);
        // A part mode refines a drum part; it never makes a melodic channel a drum part.
        if (Parts && D.DrumPart != 0) {
            const int Mode = SysexByte((*Parts)[C][MultiPartPartMode], 7);
            if (Mode >= 0)
                D.DrumPart = static_cast<std::uint8_t>(Mode);
        }
    }
}

void TMainForm::CountDrumNotes(const TDrumNoteTally* Tallied)
{
    // One walk for all channels: a walk per channel cost sixteen walks over a large song.
    std::unique_ptr<TDrumNoteTally> Own;
    if (!Tallied) {
        Own = std::make_unique<TDrumNoteTally>();
        const int Tracks = std::min<int>(NumberOfSourceTracks, static_cast<int>(MidiTrack.size()));
        for (int T = 0; T < Tracks; ++T)
            if (!MidiTrack[T].TrkIgnore)
                for (PtrMidiEvent E = MidiTrack[T].TrkFirstEvent; E && E->NextEvent; E = E->NextEvent)
                    Own->Add(E);
        Tallied = Own.get();
    }
    const auto& Sum = Tallied->Sum;
    for (int C = 0; C < 16; ++C)
        for (int N = 0; N < 128; ++N) {
            if (Tallied->Count[C][N] == 0)
                continue;
            TDrumsRec& Drum = MidiData[C].DrumArray[N];
            Drum.Active = true;
            if (!Drum.FirstEvent)
                Drum.FirstEvent = Tallied->First[C][N];
            Drum.NotesCnt += Tallied->Count[C][N];
        }
    for (int C = 0; C < 16; ++C) {
        TMidiChannelData& D = MidiData[C];
        D.ActiveNotes = 0;
        for (int N = 0; N < 128; ++N) {
            TDrumsRec& Drum = D.DrumArray[N];
            if (Drum.Active && Sum[C][N] >= 1) {
                Drum.MeanVelocity = static_cast<std::int32_t>(Sum[C][N] / Drum.NotesCnt);
                ++D.ActiveNotes;
            }
        }
    }
    for (TMidiChannelData& D : MidiData)
        if (D.ActiveNotes == 0)
            D.DrumPart = 0;
}
