#include "QV_CellEditTexts.h"

#include "editors/QV_EventDescribe.h"
#include "editors/QV_SysexEditLabels.h"
#include "platform/CodePage.h"
#include "song/QV_NoteName.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

std::optional<std::uint8_t> HexPairToByte(const QString& Pair)
{
    if (Pair.size() < 2)
        return std::nullopt;
    const auto Digit = [](QChar C) {
        const int Code = C.toUpper().unicode();
        return Code <= '9' ? Code - 48 : Code - 55;
    };
    const int Value = 16 * Digit(Pair[0]) + Digit(Pair[1]);
    if (Value < 0 || Value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(Value);
}

bool IsHexText(const QString& Text)
{
    for (const QChar C : Text)
        if (C != ' ' && !(C >= '0' && C <= '9') && !(C >= 'A' && C <= 'F') && !(C >= 'a' && C <= 'f'))
            return false;
    return true;
}

QStringList HexGroups(const QString& Text)
{
    QStringList Groups;
    for (const QString& Part : Text.toUpper().split(' ', Qt::SkipEmptyParts))
        for (qsizetype I = 0; I < Part.size(); I += 2)
            Groups << Part.mid(I, 2).rightJustified(2, '0');
    return Groups;
}

namespace {
std::string GroupBytes(const QStringList& Groups, qsizetype From)
{
    std::string Bytes;
    for (qsizetype I = From; I < Groups.size(); ++I) {
        const auto B = HexPairToByte(Groups[I]);
        if (!B)
            break;
        Bytes += static_cast<char>(*B);
    }
    return Bytes;
}
}

std::string HexTextToBytes(const QString& Text)
{
    return GroupBytes(HexGroups(Text), 0);
}

std::string SysexTextToBytes(QString& Text)
{
    QStringList Groups = HexGroups(Text);
    if (Groups.isEmpty() || Groups.front() != "F0")
        Groups.prepend("F0");
    if (Groups.back() != "F7")
        Groups << "F7";
    Text = Groups.mid(1).join(' ');
    return GroupBytes(Groups, 1);
}

std::string SequencerTextToBytes(QString& Text)
{
    QStringList Groups = HexGroups(Text);
    if (Groups.isEmpty() || Groups.front() != "7F")
        Groups.prepend("7F");
    Text = Groups.mid(1).join(' ');
    return GroupBytes(Groups, 1);
}

int NoteNumberOfName(const QString& Name, bool German)
{
    for (int N = 0; N < 128; ++N)
        if (NoteName(N, German) == Name)
            return N;
    return -1;
}

namespace {
// A decimal part of a position; empty, no number or beyond Max reads 0.
int PositionPart(const QString& Text, int Max)
{
    bool Ok = false;
    const int V = Text.toInt(&Ok);
    return Ok && V >= 0 && V <= Max ? V : 0;
}
}

TPositionParts ParsePositionText(const QString& Text)
{
    TPositionParts P;
    const qsizetype First = Text.indexOf('.');
    if (First < 0) {
        P.Measure = PositionPart(Text, 65535);
        P.Beat = 1;
        return P;
    }
    P.Measure = PositionPart(Text.left(First), 65535);
    const QString Rest = Text.mid(First + 1);
    const qsizetype Second = Rest.indexOf('.');
    if (Second < 0) {
        P.Beat = PositionPart(Rest, 255);
        return P;
    }
    P.Beat = PositionPart(Rest.left(Second), 255);
    const QString Tick = Rest.mid(Second + 1);
    P.Tick = PositionPart(Tick.isEmpty() ? QStringLiteral("0") : Tick, 65535);
    return P;
}

std::optional<std::string> TempoBytes(float Bpm)
{
    if (!(Bpm > 0.0f && Bpm < 351.0f))
        return std::nullopt;
    const double Q = std::nearbyint(60000000.0 / static_cast<double>(Bpm));
    // A quarter longer than 24 bits (below about 3.58 beats per minute) cannot be stored.
    if (Q > 0xFFFFFF)
        return std::nullopt;
    const auto V = static_cast<std::uint32_t>(Q);
    return std::string{static_cast<char>((V >> 16) & 0xFF), static_cast<char>((V >> 8) & 0xFF),
                       static_cast<char>(V & 0xFF)};
}

TTimeSignature ReadTimeSignatureText(const QString& Text)
{
    for (const QChar C : Text)
        if (!(C >= '0' && C <= '9') && C != '/')
            return {{}, 5};
    const qsizetype Slash = Text.indexOf('/');
    if (Slash < 0)
        return {{}, 4};
    bool Ok = false;
    // An empty or overlong part fails its check like a number out of range.
    const int Numerator = Text.left(Slash).toInt(&Ok);
    if (!Ok || Numerator < 1 || Numerator > 64)
        return {{}, 3};
    const int Denominator = Text.mid(Slash + 1).toInt(&Ok);
    int Exponent = -1;
    for (int E = 0; E <= 6; ++E)
        if (Ok && Denominator == 1 << E)
            Exponent = E;
    if (Exponent < 0)
        return {{}, 2};
    return {std::string{static_cast<char>(Numerator), static_cast<char>(Exponent), 24, 8}, 0};
}

std::string KeySignatureBytes(const QString& Text)
{
    const char Minor = Text.contains("min") || Text.contains("mol") ? 1 : 0;
    const qsizetype Blank = Text.indexOf(' ');
    const auto Sharps = KeySharpsOfName(Blank < 0 ? Text : Text.left(Blank));
    return std::string{static_cast<char>(Sharps.value_or(0)), Minor};
}

std::string LyricBytes(const QString& Text)
{
    // The list's markers are the list editor's constant patterns 36 and 35.
    const QString NP = QString::fromLatin1(SysexLabelPattern(36)), NL = QString::fromLatin1(SysexLabelPattern(35));
    if (NP.isEmpty() || NL.isEmpty())
        return EncodeCp1252(Text);
    QString T = Text;
    if (T == NP)
        T = QStringLiteral("\n");
    else if (T == NL)
        T = QStringLiteral("\r");
    else if (const qsizetype I = T.indexOf(NP); I >= 0)
        T.replace(I, NP.size(), QStringLiteral("\n"));
    else if (const qsizetype J = T.indexOf(NL); J >= 0)
        T.replace(J, NL.size(), QStringLiteral("\r"));
    return EncodeCp1252(T);
}

namespace {
// Note 1-7 (C-B) of a chord letter, 0 for another character.
int ChordLetter(QChar C)
{
    switch (C.toUpper().unicode()) {
    case 'C': return 1;
    case 'D': return 2;
    case 'E': return 3;
    case 'F': return 4;
    case 'G': return 5;
    case 'A': return 6;
    case 'B': return 7;
    default: return 0;
    }
}

// German names: "B" is B flat and "H" is B.
QString GermanToEnglish(QString Part)
{
    if (Part.startsWith('B') || Part.startsWith('b'))
        Part = "Bb" + Part.mid(1);
    if (Part.startsWith('H') || Part.startsWith('h'))
        Part = "B" + Part.mid(1);
    return Part;
}

// The accidental after a note letter (sharp 4, flat 2, else natural 3), taken off Rest.
int TakeAccidental(QString& Rest)
{
    if (Rest.startsWith('#')) {
        Rest.remove(0, 1);
        return 4;
    }
    if (Rest.startsWith('b')) {
        Rest.remove(0, 1);
        return 2;
    }
    return 3;
}
}

std::optional<std::string> XFChordBytes(const QString& Text, bool GermanChords)
{
    const QString Trimmed = Text.trimmed();
    QString Chord = Trimmed, Bass;
    if (const qsizetype Slash = Trimmed.indexOf('/'); Slash >= 0) {
        Chord = Trimmed.left(Slash).trimmed();
        Bass = Trimmed.mid(Slash + 1).trimmed();
        if (Chord.isEmpty())
            Chord = QStringLiteral("X");
    }
    if (GermanChords) {
        Chord = GermanToEnglish(Chord);
        Bass = GermanToEnglish(Bass);
    }
    const int Note = Chord.isEmpty() ? 0 : ChordLetter(Chord[0]);
    if (Note == 0)
        return std::nullopt;
    QString Rest = Chord.mid(1);
    int Root = 0x30 + Note, Type = 0;
    if (!Rest.isEmpty()) {
        Root = TakeAccidental(Rest) * 16 + Note;
        if (!Rest.isEmpty()) {
            Type = XFChordTypeCode(Rest);
            if (Type < 0)
                return std::nullopt;
        }
    }
    int BassRoot = 0x7F, BassType = 0x7F;
    if (const int BassNote = Bass.isEmpty() ? 0 : ChordLetter(Bass[0]); BassNote != 0) {
        QString BassRest = Bass.mid(1);
        if (BassRest.isEmpty()) {
            BassRoot = 0x30 + BassNote;
            BassType = 0;
        } else {
            BassRoot = TakeAccidental(BassRest) * 16 + BassNote;
            // What is left names the bass chord's type; nothing left is a plain (major) bass.
            const int Code = BassRest.isEmpty() ? 0 : XFChordTypeCode(BassRest);
            if (Code >= 0)
                BassType = Code;
        }
    }
    return std::string{0x43, 0x7B, 0x01, static_cast<char>(Root), static_cast<char>(Type), static_cast<char>(BassRoot),
                       static_cast<char>(BassType)};
}
