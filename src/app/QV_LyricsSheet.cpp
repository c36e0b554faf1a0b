#include "QV_LyricsSheet.h"

#include "app/QV_Settings.h"
#include "editors/QV_Lyrics.h"
#include "song/QV_ChordText.h"
#include "song/QV_MidiFunctions.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {
const QString CR = QStringLiteral("\r");
const QString Beat = QStringLiteral("**** ");
const QString LoneChord = QStringLiteral("xxxx ");

bool IsCR(const QString& Text)
{
    return Text == CR;
}

// The position conversions of the lyrics with the zone they used, which the caller reads after.
struct TZoneWalk
{
    const TSongFields& S;
    int Zone = 0;

    // Measure of a tick; sets the zone to the tick's.
    int MeasureOf(int Pos)
    {
        Zone = S.FindTimeZone(Pos);
        return static_cast<int>(S.BarPositionOf(Pos).Measure);
    }
    QString MTCOf(int Pos)
    {
        Zone = S.FindTimeZone(Pos);
        return S.SongPositionToMTC(Pos);
    }
    // Tick of a bar position before the song end, or -1 (invalid, or at or past the end).
    int PositionOf(int Measure, int BeatNo, int Ticks)
    {
        const int Pos = S.MTCToSongPositionEx(Measure, BeatNo, Ticks);
        if (Pos < 0)
            return -1;
        const int Found = S.FindTimeZone(Pos);
        if (Pos >= S.MaxSongPosition) {
            Zone = Found == S.TimeZoneElements - 1 ? 0 : Found;
            return -1;
        }
        Zone = Found;
        return Pos;
    }
    // A beat is a quarter, in eighth-note metres an eighth.
    int BeatLength() const
    {
        const int Length = S.TimeZone[static_cast<std::size_t>(Zone)].TS_Denominator == 4 ? S.SourceTimeBase
                                                                                           : S.SourceTimeBase / 2;
        // A beat of no ticks would never get past a pause.
        if (Length <= 0)
            throw std::range_error("Beat without ticks");
        return Length;
    }
};

// Beat 1 of a measure (or 11, 21 ... in long metres), as the beat field of the position text ends in 1.
bool IsDownbeat(const TSongFields& S, int Pos)
{
    return S.BarPositionOf(Pos).Beat % 10 == 1;
}

struct TWork
{
    QString Chord;
    int Offset = 0;
    int SongPosition = 0;
    QString Text;
};

THyphens Hyphen(const QString& Text, int Tick, const QString& MTC = {})
{
    THyphens H;
    H.Text = Text;
    H.TickPosition = Tick;
    H.MTC = MTC;
    return H;
}

// Step 1: which entries are followed by a long pause full of chords (1), or hold one lone chord on
// a line break (its tick).
void MarkGaps(TSongFields& S, const std::vector<THyphenArr>& Chords)
{
    const int TB = S.SourceTimeBase;
    TZoneWalk Walk{S};
    for (int I = 0; I < S.HyphenArrayElements; ++I) {
        THyphens& Cur = S.HyphenArray[static_cast<std::size_t>(I)];
        const THyphens& Next = S.HyphenArray[static_cast<std::size_t>(I + 1)];
        Cur.XInsertBeatLyric = 0;
        int J = 0;
        const THyphenArr* Last = nullptr;
        for (const THyphenArr& C : Chords)
            if (C.SongPosition >= Cur.TickPosition && C.SongPosition < Next.TickPosition) {
                ++J;
                Last = &C;
            }
        // Entry 0 has nothing before it to measure the distance from.
        if (J == 1 && I > 0 && IsCR(Cur.Text)) {
            THyphens& Prev = S.HyphenArray[static_cast<std::size_t>(I - 1)];
            if (Last->SongPosition >= Prev.TickPosition + TB && Last->SongPosition + TB / 2 <= Next.TickPosition) {
                Cur.XInsertBeatLyric = Last->SongPosition;
                Cur.TickPosition = Last->SongPosition + 4;
                if (!Prev.Text.isEmpty() && !Prev.Text.endsWith(u' '))
                    Prev.Text += u' ';
            }
        }
        // The long-pause test: every entry holding two chords or more, and from the third entry on
        // also an entry holding a single chord (the first two lead into the song).
        if (J > 1 || (J == 1 && I >= 2)) {
            Walk.MeasureOf(Cur.TickPosition);
            const int BL = Walk.BeatLength();
            const int Num = S.TimeZone[static_cast<std::size_t>(Walk.Zone)].TS_Numerator;
            if (Next.TickPosition - Cur.TickPosition >= 2 * BL * Num - BL)
                Cur.XInsertBeatLyric = 1;
        }
    }
}

// Steps 2 and 3: placeholders and line breaks for the long pauses, and lone chords' placeholders.
std::vector<THyphens> FillList(TSongFields& S)
{
    TZoneWalk Walk{S};
    const int N = S.HyphenArrayElements;
    const auto Entry = [&S](int K) -> const THyphens& { return S.HyphenArray[static_cast<std::size_t>(K)]; };
    const auto FirstBeat = [&](int K, int& L) {
        L = std::max(Walk.MeasureOf(Entry(K).TickPosition) + 1, 3);
        return Walk.PositionOf(L, 1, 0);
    };
    int M = 0;
    for (int K = 0; K < N; ++K) {
        const int X = Entry(K).XInsertBeatLyric;
        if (X == 1) {
            int L = 0;
            int P = FirstBeat(K, L);
            if (P == -1)
                continue;
            M += !IsCR(Entry(K).Text);
            ++M;
            const int B = Walk.BeatLength();
            while (P < Entry(K + 1).TickPosition) {
                P += B;
                ++M;
                if (const int Measure = Walk.MeasureOf(P); Measure != L) {
                    ++M;
                    L = Measure;
                }
            }
            ++M;
        } else if (X > 1) {
            ++M;
        }
    }
    std::vector<THyphens> Fill;
    if (M < 3) {
        Fill.push_back(Hyphen(CR, S.MaxSongPosition));
        return Fill;
    }
    const int F = M;
    Fill.assign(static_cast<std::size_t>(F + 1), THyphens{});
    int Mi = 0;
    const auto Put = [&](const QString& Text, int Tick) {
        if (Mi < F)
            Fill[static_cast<std::size_t>(Mi++)] = Hyphen(Text, Tick);
    };
    for (int K = 0; K < N; ++K) {
        const int X = Entry(K).XInsertBeatLyric;
        if (X == 1) {
            int L = 0;
            int P = FirstBeat(K, L);
            if (P == -1)
                continue;
            if (!IsCR(Entry(K).Text))
                Put(CR, P - 4);
            const int B = Walk.BeatLength();
            // A full table ends the fill (Mi reaches F).
            do {
                if (Mi >= F)
                    break;
                Put(Beat, P);
                P += B;
                if (const int Measure = Walk.MeasureOf(P); Measure != L) {
                    if (Mi >= F)
                        break;
                    Put(CR, P + 4 - B);
                    L = Measure;
                }
            } while (P < Entry(K + 1).TickPosition - B / 2);
            if (Mi < F && Mi > 0 && !IsCR(Fill[static_cast<std::size_t>(Mi - 1)].Text))
                Put(CR, P + 4 - B);
        } else if (X > 1) {
            Put(Beat, X);
        }
    }
    Fill.resize(static_cast<std::size_t>(Mi + 1));
    Fill[static_cast<std::size_t>(Mi)] = Hyphen(CR, S.MaxSongPosition);
    return Fill;
}

// Step 4: syllables, line breaks and placeholders merged, with their distances.
std::vector<TWork> WorkList(const TSongFields& S, const std::vector<THyphens>& Fill)
{
    const AHyphens& B = S.BackupHyphenArray;
    const int N = S.HyphenArrayElements;
    const int F = static_cast<int>(Fill.size()) - 1;
    const int Max = S.MaxSongPosition;
    std::vector<TWork> W;
    if (F == 0) {
        W.resize(static_cast<std::size_t>(N + 1));
        for (int X = 0; X < N; ++X) {
            const THyphens& E = B[static_cast<std::size_t>(X)];
            W[static_cast<std::size_t>(X)] = {QString(), 0, E.TickPosition, E.Text};
        }
        W[0].Offset = B[0].TickPosition;
        W[static_cast<std::size_t>(N)] = {QString(), 0, Max, CR};
    } else {
        W.resize(static_cast<std::size_t>(N + 1 + F));
        std::size_t Bi = 0, Fi = 0, X = 0;
        while (X < W.size() && !(B[Bi].TickPosition >= Max && Fill[Fi].TickPosition >= Max)) {
            const THyphens& E = Fill[Fi].TickPosition < B[Bi].TickPosition ? Fill[Fi++] : B[Bi++];
            W[X++] = {QString(), 0, E.TickPosition, E.Text};
        }
    }
    const int Count = static_cast<int>(W.size());
    for (int X = 1; X < Count; ++X) {
        TWork& E = W[static_cast<std::size_t>(X)];
        E.Offset = X < Count - 1 ? E.SongPosition - W[static_cast<std::size_t>(X - 1)].SongPosition
                                 : Max - W[static_cast<std::size_t>(X - 1)].SongPosition;
        if (E.Offset > S.LongGapTicksAtPos(E.SongPosition))
            E.Offset = Max + 5000;   // a long pause before this entry
    }
    return W;
}

// The entry a chord falls before: 0 when it lies before the first, else the entry after it; -1 none.
int SlotOf(const std::vector<TWork>& W, int ChordPos, int ChordsOffset)
{
    if (W.empty())
        return -1;
    if (ChordPos < W[0].SongPosition - ChordsOffset)
        return 0;
    for (std::size_t X = 1; X < W.size(); ++X)
        if (W[X - 1].SongPosition - ChordsOffset <= ChordPos && ChordPos < W[X].SongPosition - ChordsOffset)
            return static_cast<int>(X);
    return -1;
}

// Step 9: one chord line over every text line.
void BuildLines(TSongFields& S, const std::vector<TWork>& W)
{
    const int n = static_cast<int>(W.size());
    AHyphens H(static_cast<std::size_t>(2 * n + 1));
    int Out = 0, ChordIndex = -1;
    QString ChordLine, TextLine;
    const auto At = [&H](int I) -> THyphens& {
        if (static_cast<std::size_t>(I) >= H.size())
            H.resize(static_cast<std::size_t>(I) + 1);
        return H[static_cast<std::size_t>(I)];
    };
    for (int X = 0; X <= n - 2; ++X) {
        const TWork& E = W[static_cast<std::size_t>(X)];
        if (E.Text.isEmpty())
            continue;
        if (E.Text.contains(u'\r')) {
            if (!(X < 4 && IsBlankText(ChordLine))) {
                if (ChordIndex != -1)
                    At(ChordIndex).Text = ChordLine;
                ChordIndex = -1;
            }
            ChordLine.clear();
            TextLine.clear();
            At(Out++) = Hyphen(E.Text, E.SongPosition);
            continue;
        }
        if (ChordLine.isEmpty()) {
            ChordLine = E.Chord;
            ChordIndex = Out;
            At(Out) = Hyphen(E.Chord, std::max(0, E.SongPosition - 8));
            At(Out + 1) = Hyphen(CR, std::max(0, E.SongPosition - 4));
            Out += 2;
        } else if (!E.Chord.isEmpty()) {
            if (!ChordLine.endsWith(u' '))
                ChordLine += u' ';
            ChordLine += E.Chord;
        }
        // The blank before a bar mark goes into the text line too, so the chords keep their columns.
        if (!TextLine.isEmpty() && !TextLine.endsWith(u' ') && E.Text.startsWith(u'|')) {
            At(Out - 1).Text += u' ';
            TextLine += u' ';
        }
        TextLine += E.Text;
        At(Out++) = Hyphen(E.Text, E.SongPosition);
        if (ChordLine.size() < TextLine.size()) {
            ChordLine = ChordLine.leftJustified(TextLine.size(), u' ');
        } else if (TextLine.endsWith(u' ')) {
            while (TextLine.size() < ChordLine.size() + 1) {
                TextLine += u' ';
                At(Out - 1).Text += u' ';
            }
        }
    }
    if (ChordIndex != -1 && !IsBlankText(ChordLine))
        At(ChordIndex).Text = ChordLine;
    H.resize(static_cast<std::size_t>(Out + 1));
    S.HyphenArray = std::move(H);
    S.HyphenArrayElements = Out;
}

// Steps 10 and 11: bar marks, repeated once per measure across empty measures.
void MarkBars(TSongFields& S)
{
    AHyphens& H = S.HyphenArray;
    for (int X = 0; X < S.HyphenArrayElements; ++X) {
        THyphens& E = H[static_cast<std::size_t>(X)];
        E.UVertLine = !E.Text.isEmpty() && E.Text.startsWith(u'|') && IsDownbeat(S, E.TickPosition) ? 1 : 0;
    }
    int X = 1;
    while (X < S.HyphenArrayElements) {
        const THyphens& Prev = H[static_cast<std::size_t>(X - 1)];
        const THyphens& Cur = H[static_cast<std::size_t>(X)];
        const int Measure = S.TicksInMeasureAtPos(Cur.TickPosition);
        if (Measure > 0 && Prev.UVertLine == 1 && Cur.UVertLine == 1 && Cur.TickPosition - Prev.TickPosition > Measure) {
            THyphens Mark = Hyphen(Prev.Text, Prev.TickPosition + Measure);
            Mark.UVertLine = Prev.UVertLine;
            H.insert(H.begin() + X, Mark);
            ++S.HyphenArrayElements;
        } else {
            ++X;
        }
    }
}
}

void SetHyphenTimesAndBackup(TSongFields& S)
{
    AHyphens& H = S.HyphenArray;
    S.BackupHyphenArray.assign(H.size(), THyphens{});
    for (std::size_t K = 0; K < H.size(); ++K) {
        THyphens& E = H[K];
        try {
            const TTimeZone& Z = S.TimeZone[static_cast<std::size_t>(S.FindTimeZone(E.TickPosition))];
            E.TimePosition = TimeInZone(Z, E.TickPosition);
        } catch (const std::exception&) {
            // An entry the tempo map cannot time keeps its time.
        }
        THyphens& Copy = S.BackupHyphenArray[K];
        Copy.Text = E.Text;
        Copy.TickPosition = E.TickPosition;
        Copy.TimePosition = E.TimePosition;
        Copy.UVertLine = E.UVertLine;
    }
}

void ImportChords(TSongFields& S, int SongLength)
{
    const int TB = S.SourceTimeBase;
    const int Max = S.MaxSongPosition;
    const int CO = S.ChordsOffset;
    const std::size_t N = static_cast<std::size_t>(std::max(S.HyphenArrayElements, 0));
    if (N == 0 || S.HyphenArray.size() < N + 1 || S.BackupHyphenArray.size() < N + 1)
        throw std::length_error("Syllable list without its end mark");
    std::vector<THyphenArr>& Chords = S.ChordsArray;
    Chords.resize(static_cast<std::size_t>(S.ChordsArrayElements));

    MarkGaps(S, Chords);
    const std::vector<THyphens> Fill = FillList(S);
    std::vector<TWork> W = WorkList(S, Fill);
    const auto E = [&W](int X) -> TWork& { return W[static_cast<std::size_t>(X)]; };

    // Step 5: chords in long pauses, more than a quarter from the entries around them.
    for (THyphenArr& C : Chords) {
        const int X = SlotOf(W, C.SongPosition, CO);
        if (X < 0 || E(X).Offset <= Max + 5)
            continue;
        const int Y = X >= 1 && IsCR(E(X - 1).Text) ? X - 2 : X - 1;
        int Distance = E(X).SongPosition - C.SongPosition;
        if (Y >= 0)
            Distance = std::min(Distance, C.SongPosition - E(Y).SongPosition);
        if (Distance > TB)
            C.Text = LoneChord;
    }
    // Step 6: their placeholders.
    for (const THyphenArr& C : Chords) {
        if (C.Text == u"yyyy")
            continue;
        const int X = SlotOf(W, C.SongPosition, CO);
        if (X < 0)
            continue;
        TWork P;
        P.SongPosition = C.SongPosition + CO;
        P.Offset = X > 0 ? P.SongPosition - E(X - 1).SongPosition : 0;
        P.Text = LoneChord;
        const int R = P.SongPosition % TB;
        const int D = R < TB / 4 ? -R : R > (3 * TB) / 4 ? TB - R : TB;
        if (D != TB && IsDownbeat(S, P.SongPosition + D))
            P.Chord = QStringLiteral("| ");
        W.insert(W.begin() + X, P);
    }
    // Step 7: a placeholder right after a line break ends the previous line instead.
    for (int X = 1; X < static_cast<int>(W.size()); ++X) {
        if (E(X).Text != LoneChord || !IsCR(E(X - 1).Text))
            continue;
        if (X > 1 && !E(X - 2).Text.isEmpty() && !E(X - 2).Text.endsWith(u' '))
            E(X - 2).Text += u' ';
        E(X - 1) = E(X);
        E(X) = {QString(), 0, E(X - 1).SongPosition + 4, CR};
    }
    // Step 8: each symbol over the nearest entry with text. Entries the merge left empty are no
    // targets: a chord placed there would be lost.
    for (const THyphenArr& C : Chords) {
        int Target = -1;
        std::int64_t Best = Max;
        for (int X = 0; X < static_cast<int>(W.size()); ++X) {
            if (IsCR(E(X).Text) || E(X).Text.isEmpty())
                continue;
            const std::int64_t Distance = std::abs(std::int64_t(E(X).SongPosition) - C.SongPosition - CO);
            if (Distance < Best) {
                Best = Distance;
                Target = X;
            }
        }
        if (Target < 0)
            continue;
        TWork& T = E(Target);
        if (T.Text == LoneChord) {
            // No blank before: the placeholder gets one of its own so the symbols stay apart.
            const bool BlankBefore = Target == 0 || E(Target - 1).Text.isEmpty() || E(Target - 1).Text.endsWith(u' ');
            T.Chord = BlankBefore ? C.Chord : u' ' + C.Chord;
            QString Stars = BlankBefore ? QStringLiteral("****") : QStringLiteral(" ****");
            while (Stars.size() < T.Chord.size())
                Stars += u'*';
            T.Text = Stars + u' ';
        } else {
            T.Chord = T.Chord.isEmpty() ? C.Chord : T.Chord + u' ' + C.Chord;
        }
    }

    BuildLines(S, W);
    MarkBars(S);
    // Step 12: the end mark, the times and the copy.
    S.HyphenArray.resize(static_cast<std::size_t>(S.HyphenArrayElements));
    THyphens End = Hyphen(CR, Max + 100000);
    End.TimePosition = SongLength + 100000;
    S.HyphenArray.push_back(End);
    SetHyphenTimesAndBackup(S);
    S.HyphenArray.back().TimePosition = SongLength + 100000;
    S.BackupHyphenArray.back().TimePosition = SongLength + 100000;
}

void BuildBeatSheet(TSongFields& S, int SongLength)
{
    TZoneWalk Walk{S};
    int P = Walk.PositionOf(3, 1, 0);
    if (P == -1) {
        S.HyphenArrayElements = 0;
        return;
    }
    int N = 7, M = 3;
    while (P <= S.MaxSongPosition) {
        P += Walk.BeatLength();
        const int Measure = Walk.MeasureOf(P);
        if (Measure == M) {
            ++N;
        } else {
            N += 2;
            M = Measure;
        }
    }
    S.HyphenArrayElements = N;
    AHyphens& H = S.HyphenArray;
    H.assign(static_cast<std::size_t>(N + 1), THyphens{});
    const QString Name = QFileInfo(S.MidiFileName).fileName();
    H[0] = Hyphen(Name.left(std::max<qsizetype>(0, Name.size() - 4)), 4, QStringLiteral("001:01.004"));
    H[1] = Hyphen(CR, 8, QStringLiteral("001:01.008"));
    H[2] = Hyphen(CR, 16, QStringLiteral("001:01.016"));
    H[3] = Hyphen(Beat, Walk.PositionOf(3, 1, 0), QStringLiteral("003:01.000"));
    M = 3;
    for (int J = 4; J < N; ++J) {
        const int Q = H[static_cast<std::size_t>(J - 1)].TickPosition + Walk.BeatLength();
        const QString Text = Walk.MTCOf(Q);
        const int Measure = Walk.MeasureOf(Q);
        if (Measure == M) {
            H[static_cast<std::size_t>(J)] = Hyphen(Beat, Q, Text);
            continue;
        }
        // The line ends 4 ticks after the measure's last beat.
        const int Break = H[static_cast<std::size_t>(J - 1)].TickPosition + 4;
        H[static_cast<std::size_t>(J)] = Hyphen(CR, Break, Walk.MTCOf(Break));
        if (++J < N)
            H[static_cast<std::size_t>(J)] = Hyphen(Beat, Q, Text);
        M = Measure;
    }
    H[static_cast<std::size_t>(N)] = Hyphen(CR, S.MaxSongPosition + 100000);
    SetHyphenTimesAndBackup(S);
    H[static_cast<std::size_t>(N)].TimePosition = SongLength + 100000;
    S.BackupHyphenArray[static_cast<std::size_t>(N)].TimePosition = SongLength + 100000;
}

QStringList LyricsText(TSettingsFields& S, int SongLength)
{
    TLyricsForm::ReadHyphens(S, SongLength);
    if (S.ChordsFoundInLyrics || !S.ShowXFChords) {
        S.ChordsArrayElements = 0;
    } else {
        if (S.HyphenArrayElements == 0 && S.XF_ChordsArrayElements >= 1)
            BuildBeatSheet(S, SongLength);
        const int Syllables = LyricsSyllableCount(S);
        S.ChordsArrayElements = Syllables > 0 ? S.XF_ChordsArrayElements : 0;
        S.ChordsArray.assign(static_cast<std::size_t>(S.ChordsArrayElements), THyphenArr{});
        // One chord is enough to be shown.
        try {
            for (int K = 0; K < S.ChordsArrayElements && K < static_cast<int>(S.XF_ChordsArray.size()); ++K) {
                THyphenArr& C = S.ChordsArray[static_cast<std::size_t>(K)];
                const TXF_Chords& X = S.XF_ChordsArray[static_cast<std::size_t>(K)];
                C.Chord = X.ChordName;
                C.SongPosition = X.SongPosition;
                C.Text = QStringLiteral("yyyy");
            }
            S.CalculateOffset();
        } catch (const std::exception&) {
            // Chords without their offsets still stand over the nearest syllables.
        }
    }
    if (S.HyphenArrayElements == 0)
        return {};
    if (S.ChordsArrayElements > 0)
        ImportChords(S, SongLength);
    return LyricsLines(S);
}

int LyricsSyllableCount(const TSongFields& S)
{
    const int N = std::min<int>(S.HyphenArrayElements, static_cast<int>(S.HyphenArray.size()) - 1);
    if (N <= 3)
        return 0;
    const auto Break = [&S](int K) { return IsCR(S.HyphenArray[static_cast<std::size_t>(K)].Text); };
    int Count = 0;
    int K = !Break(0) && Break(1) ? 2 : 1;
    while (K < N - 1) {
        const bool P = Break(K - 1), C = Break(K), X = Break(K + 1);
        if (P && C) {
            ++K;
        } else if (P && !C && X) {
            Count += S.HyphenArray[static_cast<std::size_t>(K)].Text.size() < 6;
            K += 2;
        } else if (P && !C) {
            Count += 2;
            ++K;
        } else if (!P && !C && !X) {
            ++Count;
            ++K;
        } else if (!P && !C && X) {
            K += 2;
        } else {
            ++K;
        }
    }
    return Count < N / 3 ? 0 : Count;
}

QStringList LyricsLines(const TSongFields& S)
{
    QStringList Lines;
    QString Line;
    const int N = std::min<int>(S.HyphenArrayElements, static_cast<int>(S.HyphenArray.size()));
    for (int I = 0; I < N; ++I) {
        const QString& Text = S.HyphenArray[static_cast<std::size_t>(I)].Text;
        if (IsCR(Text)) {
            Lines << Line;
            Line.clear();
        } else {
            Line += Text;
        }
    }
    if (!Line.isEmpty())
        Lines << Line;
    return Lines;
}

std::vector<int> LyricsLineOffsets(const QStringList& Lines)
{
    std::vector<int> Offsets(static_cast<std::size_t>(Lines.size()) + 1, 0);
    for (int K = 1; K < Lines.size(); ++K)
        Offsets[static_cast<std::size_t>(K)] = Offsets[static_cast<std::size_t>(K - 1)] + static_cast<int>(Lines[K - 1].size()) + 2;
    return Offsets;
}

bool TransposeLyricsChordLines(TSettingsFields& S, int HalbTon)
{
    const QStringList& Markers = S.ChordTextArray;
    const bool German = S.UseGermanChords;
    const auto Move = [&](QString Text) {
        if (German)
            HyphenTransposeDE(Text, HalbTon, Markers);
        else
            HyphenTranspose(Text, HalbTon, Markers);
        return Text;
    };
    const auto ChordLine = [&](const QString& Text) { return IsExtChordLine(Text, Markers, German) >= 1; };
    const AHyphens& B = S.BackupHyphenArray;
    const int N = std::min<int>(S.HyphenArrayElements, static_cast<int>(std::min(B.size(), S.HyphenArray.size())));
    const auto IsEnd = [&B](int I) { return I < static_cast<int>(B.size()) && IsCR(B[static_cast<std::size_t>(I)].Text); };
    bool Changed = false;
    const auto Process = [&](int I) {
        const QString& L = B[static_cast<std::size_t>(I)].Text;
        std::optional<QString> Result;
        if (ChordLine(L)) {
            Result = Move(L);
        } else if (L.trimmed().indexOf(u' ') >= 2) {
            const qsizetype Blank = L.indexOf(u' ');
            const QString Rest = L.mid(Blank + 1);
            if (ChordLine(Rest)) {
                Result = L.left(Blank) + u' ' + Move(Rest);
            } else {
                for (const QString& M : Markers)
                    if (!M.isEmpty() && L.startsWith(M)) {
                        if (ChordLine(L.mid(M.size())))
                            Result = M + Move(L.mid(M.size()));
                        break;
                    }
            }
        }
        if (Result && *Result != L) {
            S.HyphenArray[static_cast<std::size_t>(I)].Text = *Result;
            Changed = true;
        }
    };
    if (N >= 1 && IsEnd(1))
        Process(0);
    for (int I = 1; I <= N - 2; ++I)
        if (IsEnd(I - 1) && IsEnd(I + 1))
            Process(I);
    return Changed;
}
