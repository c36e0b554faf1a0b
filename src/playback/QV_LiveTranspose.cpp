#include "QV_LiveTranspose.h"

#include "QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "song/QV_EventList.h"
#include "song/QV_SongFields.h"

#include <QString>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {
bool In(int Value, std::initializer_list<int> Values)
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

struct TVoice
{
    int Msb, Lsb, Patch;
    bool operator==(const TVoice&) const = default;
};

bool In(const TVoice& V, std::initializer_list<TVoice> Voices)
{
    return std::find(Voices.begin(), Voices.end(), V) != Voices.end();
}

// Major key on each semitone as a key-signature byte: C, Db, D, Eb, E, F, F#, G, Ab, A, Bb, B.
constexpr std::array<int, 12> KeyTable{0, 251, 2, 253, 4, 255, 6, 1, 252, 3, 254, 5};

const char* const FlatNames[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
const char* const SharpNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Fold point of the normal class per intelligent mode (1-4) and channel slot: the channels reach
// their octave jump at different amounts, so not every part jumps at the same step.
constexpr int IntelligentLimits[4][16] = {
    {6, 6, 5, 4, 3, 6, 5, 4, 3, 6, 6, 5, 4, 3, 6, 3},
    {3, 3, 6, 5, 4, 3, 6, 5, 4, 3, 3, 6, 5, 4, 3, 4},
    {4, 4, 3, 6, 5, 4, 3, 6, 5, 4, 4, 3, 6, 5, 4, 5},
    {5, 5, 4, 3, 6, 5, 4, 3, 6, 5, 5, 4, 3, 6, 5, 6},
};

int Wrap12(int I)
{
    return I < 0 ? I + 12 : I > 11 ? I - 12 : I;
}

// The Tyros 4 and 5 bass voices; the Genos family has its own list.
const std::initializer_list<TVoice> TyrosBasses = {
    {104, 3, 80}, {104, 17, 81}, {8, 1, 17}, {8, 2, 17}, {8, 1, 18}, {8, 0, 16}, {8, 0, 17}, {8, 0, 18},
    {8, 0, 19}, {8, 33, 16}, {8, 32, 19}, {8, 32, 17}, {8, 33, 17}, {8, 32, 18}, {8, 32, 16}};
}

int FoldIntoRange(int Note)
{
    while (Note < 0)
        Note += 12;
    while (Note > 127)
        Note -= 12;
    return Note;
}

bool IsDrumKitVoice(int InstrumValue, int Msb, int Lsb, int Patch)
{
    const int M = InstrumValue;
    if (M == 24)
        return Lsb == 4;
    if (Msb < 0)
        return false;
    if (In(M, {5, 6, 7, 8, 19}))
        return In(Msb, {126, 127});
    if (In(M, {9, 31, 54, 62, 74, 87, 97, 106, 108}))
        return In(Msb, {62, 120, 126, 127});
    if (In(M, {18, 41, 59, 70, 80}))
        return In(Msb, {120, 126, 127});
    if (In(M, {10, 20, 30, 32}))
        return Msb == 4;
    if (In(M, {14, 36, 37, 42, 43, 48, 52, 63, 64, 75}))
        return In(Msb, {120, 127});
    if (M == 22)
        return Msb == 92;
    if (In(M, {45, 68}))
        return In(Msb, {86, 92, 120});
    if (M == 53)
        return In(Msb, {38, 120});
    if (M == 71)
        return In(Msb, {86, 88, 92, 96, 120});
    if (M == 72)
        return Msb == 111;
    if (M == 78)
        return In(Msb, {62, 120});
    if (In(M, {82, 90, 91, 103}))
        return In(Msb, {100, 120, 127}) || (Msb == 99 && Patch == 126);
    if (M == 94)
        return Msb == 0;
    return false;
}

TVoiceClass VoiceClassOf(int InstrumValue, int Msb, int Lsb, int Patch, bool HasMegaName, bool& Mega)
{
    const int M = InstrumValue;
    const TVoice V{Msb, Lsb, Patch};
    bool FixedWindow = M == 39 && Msb == 15 && (Patch == 25 || Patch == 26);
    bool FixedOctave = false;
    Mega = HasMegaName && In(M, {9, 18, 31, 41, 54, 59, 62, 70, 74, 80, 87, 97, 106, 108});
    bool Bass = Patch >= 32 && Patch <= 39;   // the General MIDI basses

    if (In(M, {9, 18, 31, 41, 59, 70, 80})) {
        if (In(V, {{8, 0, 16}, {8, 0, 17}, {8, 0, 18}, {8, 0, 19}}))
            Bass = true;
    } else if (In(M, {54, 62, 74})) {
        if (V == TVoice{8, 0, 7})
            FixedOctave = true;
        const bool Window = Msb == 63 && Lsb == 0
                            && (M == 74 ? In(Patch, {32, 35, 36, 40, 41}) : In(Patch, {30, 31, 32, 35, 36}));
        if (Window) {
            Bass = false;
            FixedWindow = true;
        }
        if (M != 54 && In(V, {{8, 1, 64}, {8, 1, 58}, {8, 2, 58}}))
            Mega = false;
        if (M == 54 ? In(V, {{104, 3, 80}, {104, 17, 81}, {8, 1, 17}, {8, 2, 17}, {8, 1, 18}, {8, 0, 16},
                             {8, 0, 17}, {8, 0, 18}, {8, 0, 19}})
                    : In(V, TyrosBasses))
            Bass = true;
    } else if (In(M, {87, 97, 106, 108})) {
        if (In(V, {{8, 4, 17}, {8, 5, 17}, {8, 3, 18}, {8, 4, 18}, {8, 5, 18}, {8, 3, 17}, {8, 2, 18},
                   {8, 0, 20}, {8, 1, 17}, {8, 2, 17}, {8, 1, 18}, {8, 0, 17}, {8, 0, 18}, {8, 0, 19},
                   {8, 0, 16}, {8, 37, 17}, {8, 38, 17}, {8, 36, 18}, {8, 37, 18}, {8, 39, 17},
                   {8, 32, 19}, {8, 32, 17}, {8, 32, 18}, {8, 33, 17}, {8, 33, 16}, {8, 32, 16}}))
            Bass = true;
    }
    if (Bass)
        return TVoiceClass::Bass;
    if (FixedWindow)
        return TVoiceClass::FixedWindow;
    if (FixedOctave)
        return TVoiceClass::FixedOctave;
    return TVoiceClass::Normal;
}

std::optional<int> TransposedNote(TVoiceClass Class, int Note, const TNoteShift& Shift)
{
    const int N = Note;
    switch (Class) {
    case TVoiceClass::Bass: {
        const int A = Shift.Amount + 12 * Shift.Octave;
        if (Shift.Mega && N > 95)
            return std::nullopt;
        const int V = N + A;
        int Result = V;
        if (Shift.Intelligent && V < 28)
            Result = N + 12 + A < 28 ? N + A + 24 : N + A + 12;
        else if (V >= 128)
            Result = V - 12;
        return FoldIntoRange(Result);
    }
    case TVoiceClass::FixedWindow: {
        // Windows of 12 notes from E for notes 12-47, from C elsewhere: the note stays in its window.
        const int A = Shift.Amount;
        const int R = N >= 12 && N <= 47 ? (N - 4) % 12 : N % 12;
        const int S = R + A;
        return FoldIntoRange(S < 0 ? N + A + 12 : S > 11 ? N + A - 12 : N + A);
    }
    case TVoiceClass::FixedOctave: {
        const int A = Shift.Amount;
        if (N >= 96)
            return std::nullopt;
        const int S = N % 12 + A;
        return FoldIntoRange(S < 0 ? N + A + 12 : S > 11 ? N + A - 12 : N + A);
    }
    case TVoiceClass::Normal:
        break;
    }
    int A = Shift.Amount;
    if (Shift.Intelligent) {
        const int Mode = Shift.Mode >= 1 && Shift.Mode <= 4 ? Shift.Mode : 1;
        const int Limit = IntelligentLimits[Mode - 1][std::clamp(Shift.Slot, 0, 15)];
        // One or the other: a fold down must not be folded back up.
        if (A > Limit)
            A -= 12;
        else if (A < -Limit)
            A += 12;
    }
    A += 12 * Shift.Octave;
    if (Shift.Mega && N > 95)
        return std::nullopt;
    return FoldIntoRange(N + A);
}

int TransposeKey(int Sf, int Amount)
{
    if (Amount == 0 || !((Sf >= 0 && Sf <= 7) || (Sf >= 249 && Sf <= 255)))
        return Sf;
    int I = 0;
    if (Sf == 7)
        I = 1;        // C# major sounds as Db
    else if (Sf == 250)
        I = 6;        // Gb major as F#
    else if (Sf == 249)
        I = 11;       // Cb major as B
    else
        I = static_cast<int>(std::find(KeyTable.begin(), KeyTable.end(), Sf) - KeyTable.begin());
    I = Wrap12(I + Amount);
    return I >= 0 && I <= 11 ? KeyTable[static_cast<std::size_t>(I)] : Sf;
}

std::optional<std::uint8_t> TransposeXFNote(std::uint8_t Value, int Amount)
{
    const int Letter = Value & 0x0F;
    if (Value >= 0x7F || Letter < 1 || Letter > 7)
        return std::nullopt;
    const char Letters[] = "CDEFGAB";
    QString Name{QChar(Letters[Letter - 1])};
    if ((Value >> 4) == 2)
        Name += 'b';
    else if ((Value >> 4) == 4)
        Name += '#';
    QString NewName;
    for (const char* const* Names : {FlatNames, SharpNames}) {
        for (int I = 0; I < 12 && NewName.isEmpty(); ++I)
            if (Name == Names[I])
                NewName = Names[Wrap12(I + Amount)];
        if (!NewName.isEmpty())
            break;
    }
    if (NewName.isEmpty())
        return std::nullopt;   // Cb, Fb, E#, B#: kept as written
    const int High = NewName.size() > 1 && NewName[1] == 'b' ? 2 : NewName.size() > 1 && NewName[1] == '#' ? 4 : 3;
    const int NewLetter = static_cast<int>(std::string_view("CDEFGAB").find(NewName[0].toLatin1())) + 1;
    return static_cast<std::uint8_t>(High * 16 + NewLetter);
}

void TMidiPlayer::Transpose()
{
    Q_ASSERT(FSong);
    TSongFields& Song = *FSong;

    // The voice names come from the browsers, so they are read before the song is locked.
    const auto ModelOf = [&](int Ch) {
        const int Port = std::min<int>(Realtime[static_cast<std::size_t>(Ch)].Port, 99);
        return static_cast<int>(Song.MidiRouting[static_cast<std::size_t>(Port)].InstrumValue);
    };
    std::array<bool, 16> MegaNames{};
    for (int Ch = 0; Ch < 16; ++Ch)
        if (In(ModelOf(Ch), {9, 18, 31, 41, 54, 59, 62, 70, 74, 80, 87, 97, 106, 108}))
            MegaNames[static_cast<std::size_t>(Ch)] = Song.PatchName(Ch).contains("(Mega)");

    TSongLockGuard Lock(Song.SongLock);
    // Per channel slot: its class, or nothing for a slot left alone.
    struct TPlan
    {
        bool Moves = false;
        TVoiceClass Class = TVoiceClass::Normal;
        TNoteShift Shift;
    };
    std::array<TPlan, 16> Plans{};
    for (int Ch = 0; Ch < 16; ++Ch) {
        const TMidiChannelData& Channel = Song.MidiData[static_cast<std::size_t>(Ch)];
        if (Ch == 9 || !Channel.Active || Channel.DrumPart != 0)
            continue;
        const int Model = ModelOf(Ch);
        const TCtrlRec& Msb = Channel.CtrlArray[0];
        const TCtrlRec& Lsb = Channel.CtrlArray[32];
        // The kit test needs the bank select event; the class rules read the values held.
        const int HeldMsb = Msb.Value < 128 ? Msb.Value : -1;
        const int HeldLsb = Lsb.Value < 128 ? Lsb.Value : -1;
        if (IsDrumKitVoice(Model, Msb.Event ? HeldMsb : -1, Lsb.Event ? HeldLsb : -1, Channel.Patch))
            continue;
        TPlan& Plan = Plans[static_cast<std::size_t>(Ch)];
        Plan.Moves = true;
        Plan.Class = VoiceClassOf(Model, HeldMsb, HeldLsb, Channel.Patch, MegaNames[static_cast<std::size_t>(Ch)],
                                  Plan.Shift.Mega);
        Plan.Shift.Amount = TransposeNew;
        Plan.Shift.Octave = Song.ManualTransposeArray[static_cast<std::size_t>(Ch)];
        Plan.Shift.Intelligent = Song.IntelligentTranspose;
        Plan.Shift.Mode = Song.IntelligentTransp_M;
        Plan.Shift.Slot = Ch;
    }

    const int Tracks = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
    for (int T = 0; T < Tracks; ++T) {
        const TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(T)];
        if (Track.TrkIgnore)
            continue;
        // The last event is the End of Track and never a note.
        for (PtrMidiEvent E = Track.TrkFirstEvent; E && E->NextEvent; E = E->NextEvent) {
            if (E->Command < 0x80 || E->Command > 0x9F)
                continue;
            const TPlan& Plan = Plans[static_cast<std::size_t>(E->Command & 0x0F)];
            if (!Plan.Moves)
                continue;
            if (const std::optional<int> Note = TransposedNote(Plan.Class, E->ValueOrg[1] & 0x7F, Plan.Shift))
                E->Value[1] = static_cast<std::uint8_t>(*Note);
        }

        if (T >= static_cast<int>(Song.KeySignArray.size()))
            continue;
        const TKeySignArray& Keys = Song.KeySignArray[static_cast<std::size_t>(T)];
        const int Stored = std::min<int>(Keys.Elements, static_cast<int>(Keys.ValArray.size()));
        int K = 0;
        for (PtrMidiEvent E = Track.TrkFirstEvent; E && K < Stored; E = E->NextEvent) {
            if (E->Command != 0xFF || E->DLength != 2 || E->MType != 0x59 || E->Meta.empty())
                continue;
            E->Meta[0] = static_cast<char>(TransposeKey(Keys.ValArray[static_cast<std::size_t>(K)].SF & 0xFF, TransposeNew));
            ++K;
        }
    }

    const int Chords = std::min<int>(Song.XF_ChordsArrayElements, static_cast<int>(Song.XF_ChordsArray.size()));
    if (Song.XF_Format && Chords > 0 && Song.XF_Track >= 0 && Song.XF_Track < Tracks) {
        int K = 0;
        for (PtrMidiEvent E = Song.MidiTrack[static_cast<std::size_t>(Song.XF_Track)].TrkFirstEvent; E && K < Chords;
             E = E->NextEvent) {
            // The chords the reader counted, in its order: the K-th is XF_ChordsArray's K-th.
            if (!IsXfChordEvent(*E))
                continue;
            const TXF_Chords& Chord = Song.XF_ChordsArray[static_cast<std::size_t>(K)];
            if (const std::optional<std::uint8_t> Root = TransposeXFNote(Chord.ChordOrgValue, TransposeNew)) {
                E->Meta[3] = static_cast<char>(*Root);
                if (const std::optional<std::uint8_t> Bass = TransposeXFNote(Chord.BassOrgValue, TransposeNew))
                    E->Meta[5] = static_cast<char>(*Bass);
            } else if (Chord.ChordOrgValue < 0x7F && (Chord.ChordOrgValue & 0x0F) >= 1 && (Chord.ChordOrgValue & 0x0F) <= 7) {
                // A root the name tables cannot spell keeps its byte; the bass still moves.
                if (const std::optional<std::uint8_t> Bass = TransposeXFNote(Chord.BassOrgValue, TransposeNew))
                    E->Meta[5] = static_cast<char>(*Bass);
            }
            ++K;
        }
    }
}
