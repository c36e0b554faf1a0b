#include "QV_ChordText.h"

#include <QHash>
#include <QVector>

namespace {
// The chord types as their names on C, in table order; the suffix is the name without the "C".
const char* const ChordTypesOnC[] = {
    "C", "C+", "C+5", "C+5/7", "C+5(7)", "C+7", "C+9", "C-", "C-5", "C-5/7", "C-5(7)", "C-7", "C-9", "C°", "C°7",
    "C°j7", "C13", "C1+2+5", "C1+5", "C1+8", "C2", "C4", "C47", "C4/7", "C4(7)", "C5", "C5+", "C5-", "C(b5)", "C6",
    "C69", "C6/9", "C6(9)", "C7", "C79", "C7(9)", "C7/9", "C7/9/#11", "C7/9/13", "C7/9/b13", "C7/b9", "C7(b9)",
    "C7/b9/#11", "C7/b9/13", "C7/b9/b13", "C7/#9", "C7(#9)", "C7/#9/#11", "C7/#9/b13", "C7#11", "C7(#11)", "C7/#11",
    "C7/13", "C7(13)", "C7/13/sus4", "C7/b13", "C7(b13)", "C7°", "C7+", "C7+5", "C7b5", "C7(b5)", "C7aug", "C7sus4",
    "C7/sus4", "C9", "C9+", "C9-", "C0", "C07", "Cadd9", "Caug", "Caug7", "Cdim", "Cdim7", "Cj", "Cj7", "Cj9", "Cm",
    "Cm-5", "Cm5-7", "Cm6", "Cm6/9", "Cm6(9)", "Cm7", "Cm7+", "Cm7-5", "Cm7b5", "Cm7(b5)", "Cm7/b5", "Cm7/9",
    "Cm7(9)", "Cm7/9/11", "Cm7/11", "Cm7_11", "Cm7(11)", "Cm9", "Cm(9)", "Cm_add9", "Cm_add11", "Cm_maj7",
    "Cm_maj7/9", "CmM7", "CmM7b5", "CmM7(b5)", "CmM7_9", "CmM7(9)", "Cmsus4", "Cmaj", "Cmaj7", "Cmaj7/9",
    "Cmaj7(9)", "Cmaj7/9/13", "Cmaj7/#5", "Cmaj7/#11", "Cmaj7/13", "Cmaj7(13)", "Cmaj7+5", "Cmaj7+11", "Cmaj9",
    "Cmj7", "Cmj9", "Csus2", "Csus4", "CM", "CM6", "CM6(9)", "CM7", "CM7b5", "CM7/9", "CM7(9)", "CM7#11", "CM7(#11)",
    "CM7aug", "CM9", "CM(9)"};
static_assert(std::size(ChordTypesOnC) * 12 == ChordTableHalf);

// Root names by position 0 (C) to 11 (B natural): first half (flats), second half (sharps).
const char* const EnglishRoots[2][12] = {{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"},
                                         {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}};
const char* const GermanRoots[2][12] = {{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "B", "H"},
                                        {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "B", "H"}};

// A name is a root of one half and position followed by a type's suffix; the table is not made
// out (3,264 names a language), only the suffixes and the roots are indexed, once.
struct TChordParts
{
    QVector<QString> Suffixes;            // per type, the name on C without the "C"
    QHash<QString, int> FirstType;        // suffix -> its first type
    // Root text -> (half, position) pairs, in table order, per language.
    QHash<QString, QVector<std::pair<int, int>>> Roots[2];

    TChordParts()
    {
        for (const char* Type : ChordTypesOnC) {
            const QString Suffix = QString::fromUtf8(Type).mid(1);
            if (!FirstType.contains(Suffix))
                FirstType.insert(Suffix, static_cast<int>(Suffixes.size()));
            Suffixes << Suffix;
        }
        for (int Half = 0; Half < 2; ++Half)
            for (int P = 0; P < 12; ++P) {
                Roots[0][QString::fromLatin1(EnglishRoots[Half][P])].push_back({Half, P});
                Roots[1][QString::fromLatin1(GermanRoots[Half][P])].push_back({Half, P});
            }
    }
};

const TChordParts& Parts()
{
    static const TChordParts Made;
    return Made;
}

bool IsTableName(const QString& Text, bool German)
{
    return ChordTableIndex(Text, German) >= 0;
}

// The index moved by H semitones within its group; type and half stay.
int MovedIndex(int Index, int H)
{
    const int Group = Index / 12;
    return Group * 12 + (((Index % 12 + H) % 12) + 12) % 12;
}

bool IsNeutral(const QString& Token)
{
    return Token == u"/" || Token == u"-" || Token == u"cc";
}

// A token ends before a blank, a "|", or a ":" that two "|" follow; other ":" belong to it.
bool EndsToken(const QString& Text, int I)
{
    const QChar C = Text[I];
    if (C == u' ' || C == u'|')
        return true;
    return C == u':' && I + 2 < Text.size() && Text[I + 1] == u'|' && Text[I + 2] == u'|';
}

// The next token at or after From: [Start, End). Blanks, "|" and ":" between tokens are skipped.
bool NextToken(const QString& Text, int From, int& Start, int& End)
{
    int I = From;
    while (I < Text.size() && (Text[I] == u' ' || Text[I] == u'|' || Text[I] == u':'))
        ++I;
    if (I >= Text.size())
        return false;
    Start = I;
    while (I < Text.size() && !EndsToken(Text, I))
        ++I;
    End = I;
    return true;
}

bool PassesSlashRule(const QString& Token, bool German)
{
    const int Slash = Token.indexOf(u'/');
    const QString Root = Token.left(Slash);
    const QString Bass = Token.mid(Slash + 1);
    if (!IsTableName(Root, German))
        return false;
    return IsTableName(Bass, German) || IsTableName(Root.left(1) + Bass, German);
}

void EnsureLength(QString& Text, int Length)
{
    if (Text.size() < Length)
        Text += QString(Length - Text.size(), u' ');
}

// Writes New over an old name of OldLength from column S. With MakeRoom a longer name first pushes
// what follows to the right; without it a longer name overwrites what follows. Answers the number
// of columns inserted.
int WriteName(QString& Text, int S, int OldLength, const QString& New, bool MakeRoom)
{
    int Inserted = 0;
    if (New.size() > OldLength && MakeRoom) {
        Inserted = static_cast<int>(New.size()) - OldLength;
        EnsureLength(Text, S + 1);
        Text.insert(S + 1, QString(Inserted, u' '));
    }
    EnsureLength(Text, S + static_cast<int>(New.size()));
    for (int K = 0; K < New.size(); ++K)
        Text[S + K] = New[K];
    return Inserted;
}

void Blank(QString& Text, int From, int Count)
{
    EnsureLength(Text, From + Count);
    for (int K = 0; K < Count; ++K)
        Text[From + K] = u' ';
}

void Transpose(QString& TextString, int H, const QStringList& Markers, bool German)
{
    QString W = TextString + QStringLiteral("   ");
    const bool Barred = W.contains(u'|');
    int Pos = 0, Start = 0, End = 0;
    while (NextToken(W, Pos, Start, End)) {
        const QString Token = W.mid(Start, End - Start);
        Pos = End + 1;   // the character that ended the token is passed over too
        if (IsNeutral(Token))
            continue;
        const int Slash = static_cast<int>(Token.indexOf(u'/'));
        if (Slash < 0) {
            const int Index = ChordTableIndex(Token, German);
            if (IsChordLineText(Token, Markers) || Index < 0)
                continue;
            int Moved = MovedIndex(Index, H);
            if (Moved >= ChordTableHalf)
                Moved -= ChordTableHalf;   // plain chords always come out with flat root names
            Blank(W, Start, static_cast<int>(Token.size()));
            Pos += WriteName(W, Start, static_cast<int>(Token.size()), ChordTableName(Moved, German), Barred);
            continue;
        }
        const QString Root = Token.left(Slash);
        const QString Bass = Token.mid(Slash + 1);
        const int RootIndex = ChordTableIndex(Root, German);
        if (RootIndex < 0)
            continue;
        Blank(W, Start, static_cast<int>(Token.size()));
        const QString NewRoot = ChordTableName(MovedIndex(RootIndex, H), German);
        WriteName(W, Start, static_cast<int>(Root.size()), NewRoot, Barred);
        const int SlashCol = Start + static_cast<int>(NewRoot.size());
        EnsureLength(W, SlashCol + 1);
        W[SlashCol] = u'/';
        const int B = SlashCol + 1;
        const int BassIndex = ChordTableIndex(Bass, German);
        QString NewBass = Bass;
        // A bass outside the table ("9" of "C7/9", "-" of "C/-") is written back as it was.
        if (BassIndex >= 0 && IsChordName(Bass, German)) {
            NewBass = ChordTableName(MovedIndex(BassIndex, H), German);
            Blank(W, B, static_cast<int>(Bass.size()));
            WriteName(W, B, static_cast<int>(Bass.size()), NewBass, true);
        } else {
            WriteName(W, B, static_cast<int>(NewBass.size()), NewBass, false);
        }
        const int After = B + static_cast<int>(NewBass.size());
        EnsureLength(W, After + 1);
        if (W[After] != u' ')
            W.insert(After, u' ');
        Pos = After + 1;
    }
    TextString = W;
}
}

QString ChordTableName(int Index, bool German)
{
    Q_ASSERT(Index >= 0 && Index < 2 * ChordTableHalf);
    const int Half = Index / ChordTableHalf;
    const int InHalf = Index % ChordTableHalf;
    const auto& Roots = German ? GermanRoots : EnglishRoots;
    return QString::fromLatin1(Roots[Half][InHalf % 12]) + Parts().Suffixes[InHalf / 12];
}

int ChordTableIndex(const QString& Name, bool German)
{
    // The lowest index over every way of reading Name as a root and a suffix: roots are one or
    // two characters.
    const TChordParts& P = Parts();
    int Lowest = -1;
    for (int Length = 1; Length <= 2 && Length <= Name.size(); ++Length) {
        const auto Root = P.Roots[German ? 1 : 0].constFind(Name.left(Length));
        if (Root == P.Roots[German ? 1 : 0].cend())
            continue;
        const int Type = P.FirstType.value(Name.mid(Length), -1);
        if (Type < 0)
            continue;
        for (const auto& [Half, Position] : *Root) {
            const int Index = Half * ChordTableHalf + Type * 12 + Position;
            if (Lowest < 0 || Index < Lowest)
                Lowest = Index;
        }
    }
    return Lowest;
}

bool IsBlankText(const QString& Text)
{
    for (const QChar C : Text)
        if (C != u' ')
            return false;
    return true;
}

bool IsChordLineText(const QString& TextString, const QStringList& Markers)
{
    if (IsBlankText(TextString) || Markers.isEmpty())
        return false;
    const QString T = TextString.toLower().trimmed();
    for (const QString& M : Markers)
        if (T == M.toLower())
            return true;
    return false;
}

bool IsChordName(const QString& Text, bool German)
{
    if (Text == u"/" || Text == u"-")
        return true;
    if (Text.contains(u'/'))
        return PassesSlashRule(Text, German);
    return IsTableName(Text, German);
}

int ChordTokenValue(const QString& Token, const QStringList& Markers, bool German)
{
    if (Token == u"/" || Token == u"-")
        return 0;
    if (Token.contains(u'/'))
        return PassesSlashRule(Token, German) ? 1 : -1;
    if (Markers.contains(Token))
        return 0;
    return IsTableName(Token, German) ? 1 : -1;
}

int IsExtChordLine(const QString& TextString, const QStringList& Markers, bool German)
{
    if (IsBlankText(TextString))
        return 0;
    int Sum = 0, Pos = 0, Start = 0, End = 0;
    while (NextToken(TextString, Pos, Start, End)) {
        const QString Token = TextString.mid(Start, End - Start);
        Pos = End;
        if (IsNeutral(Token))
            continue;
        const int Value = ChordTokenValue(Token, Markers, German);
        if (Value < 0)
            return 0;
        Sum += Value;
    }
    return Sum;
}

void HyphenTranspose(QString& TextString, int HalbTon, const QStringList& Markers)
{
    Transpose(TextString, HalbTon, Markers, false);
}

void HyphenTransposeDE(QString& TextString, int HalbTon, const QStringList& Markers)
{
    Transpose(TextString, HalbTon, Markers, true);
}
