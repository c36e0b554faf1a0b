// Meta rows of the event list and the names of XF chords.
#include "QV_EventDescribe.h"

#include "platform/CodePage.h"
#include "song/QV_Data.h"

#include <QLocale>
#include <string_view>

namespace {
const char* const ChordTypeTexts[38] = {"", "6", "M7", "M7(#11)", "9", "M7(9)", "6(9)", "aug", "m", "m6", "m7", "m7(b5)", "m(9)", "m7(9)", "m7(11)", "mM7", "mM7(9)", "dim", "dim7", "7", "7sus4", "7(b5)", "7(9)", "7(#11)", "7(13)", "7(b9)", "7(b13)", "7(#9)", "M7aug", "7aug", "1+8", "1+5", "sus4", "sus2", "cc", "M7(b5)", "(b5)", "mM7(b5)"};

std::span<const std::uint8_t> MetaBytes(const TypMidiEvent& Event)
{
    return {reinterpret_cast<const std::uint8_t*>(Event.Meta.data()), Event.Meta.size()};
}

QString XFChordTypeText(std::uint8_t Type, bool German)
{
    if (const char* Suffix = XFChordTypeSuffix(Type))
        return QLatin1String(Suffix);
    if (Type == 127)
        return German ? QStringLiteral("kein-Akkord") : QStringLiteral("no-chord");
    return QStringLiteral("???");
}

// Type 34 ("cc") and 127 (no chord) stand alone, without the root.
QString XFChordText(std::uint8_t Root, std::uint8_t Type, const TDescribeSettings& Settings)
{
    const QString TypeText = XFChordTypeText(Type, Settings.German);
    if (Type == 34 || Type == 127)
        return TypeText;
    return XFNoteName(Root, Settings.GermanChords) + TypeText;
}

// 500000 (and 0, taken for it) gives 120.00; at least two integer digits, two decimals.
QString TempoText(const std::string& Data)
{
    const auto Byte = [&](int I) { return static_cast<std::uint8_t>(Data[static_cast<std::size_t>(I)]); };
    int Micros = Byte(0) * 65536 + Byte(1) * 256 + Byte(2);
    if (Micros == 0)
        Micros = 500000;
    QString Text = QString::asprintf("%05.2f", 60000000.0 / Micros);
    return Text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString SmpteText(const std::string& Data)
{
    const auto Byte = [&](int I) { return static_cast<std::uint8_t>(Data[static_cast<std::size_t>(I)]); };
    // The two bits above the hours hold the frame rate.
    return QString::asprintf("%02d:%02d:%02d:%02d.%02d", Byte(0) & 0x1F, Byte(1), Byte(2), Byte(3), Byte(4));
}

// Major keys by their sharps (flats negative), from 7 flats to 7 sharps.
constexpr const char* Keys[] = {"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F", "C", "G", "D", "A", "E", "B", "F#", "C#"};

QString KeyText(const std::string& Data, bool German)
{
    const int Sharps = static_cast<std::int8_t>(Data[0]);
    QString Text = QLatin1String(Sharps >= -7 && Sharps <= 7 ? Keys[Sharps + 7] : "C");
    // The major key's name also in minor: no accidentals in minor is "C min", not "A min".
    if (Data[1] == 1)
        Text += German ? QStringLiteral(" mol") : QStringLiteral(" min");
    return Text;
}

bool MetaBegins(const TypMidiEvent& Event, std::string_view Prefix)
{
    return std::string_view(Event.Meta).substr(0, Prefix.size()) == Prefix;
}
}

// Note of an XF chord byte: the letter in the low nibble, the accidental in the high one.
QString XFNoteName(std::uint8_t Note, bool GermanChords)
{
    static constexpr const char* Letters[] = {"", "C", "D", "E", "F", "G", "A", "B"};
    static constexpr const char* Accidentals[] = {"bbb", "bb", "b", "", "#", "##", "###"};
    const int Letter = Note & 0x0F;
    const int Accidental = Note >> 4;
    QString Name = QLatin1String(Letter < 8 ? Letters[Letter] : "");
    if (Accidental < 7)
        Name += QLatin1String(Accidentals[Accidental]);
    if (GermanChords) {
        // One change at most: a "Bb" that became "B" stays B and does not go on to H.
        if (Name == u"B")
            Name = QStringLiteral("H");
        else if (Name == u"Bb" || Name == u"A#")
            Name = QStringLiteral("B");
    }
    return Name;
}

const char* XFChordTypeSuffix(std::uint8_t Type)
{
    return Type < std::size(ChordTypeTexts) ? ChordTypeTexts[Type] : nullptr;
}

int XFChordTypeCode(const QString& Name)
{
    for (int Code = 0; Code < static_cast<int>(std::size(ChordTypeTexts)); ++Code)
        if (Code != 34 && Name == QLatin1String(ChordTypeTexts[Code]))
            return Code;
    return -1;
}

std::optional<int> KeySharpsOfName(const QString& Name)
{
    for (int I = 0; I < static_cast<int>(std::size(Keys)); ++I)
        if (Name == QLatin1String(Keys[I]))
            return I - 7;
    return std::nullopt;
}

QString XFChordName(std::span<const std::uint8_t> Meta, const TDescribeSettings& Settings)
{
    if (Meta.size() < 7)
        return {};
    const std::uint8_t Root = Meta[3], Type = Meta[4], Bass = Meta[5], BassType = Meta[6];
    QString Text = XFChordText(Root, Type, Settings);
    if (Root == Bass && Type == BassType)
        return Text;
    if (Text == u"cc")
        return Text;
    if (Bass >= 0x7F)
        return Text;
    Text += QLatin1Char('/') + XFNoteName(Bass, Settings.GermanChords);
    if (BassType < 0x7F) {
        if (BassType == 34 && Settings.German)
            return QStringLiteral("cc");
        Text += XFChordTypeText(BassType, Settings.German);
    }
    return Text;
}

TEventTexts DescribeMetaEvent(const TypMidiEvent& Event, const TDescribeSettings& Settings)
{
    const QString Type = QString::number(Event.MType);
    const QString Text = DecodeCp1252(Event.Meta);
    const QString Hex = SysexBytesToHex(MetaBytes(Event));
    const auto Size = Event.Meta.size();
    // A tempo, SMPTE, time or key signature too short for its fields (a damaged file) shows its bytes.
    switch (Event.MType) {
    case 1: {
        QString Shown = Text;
        Shown.replace(QLatin1Char('\n'), QChar(0x00F7)).replace(QLatin1Char('\r'), QChar(0x00B6));
        return {Type, QStringLiteral("Text"), Shown};
    }
    case 2: return {Type, QStringLiteral("Copyright info"), Text};
    case 3: return {Type, QStringLiteral("Track name"), Text};
    case 4: return {Type, QStringLiteral("Instrument name"), Text};
    case 5: {
        QString Shown = Text;
        Shown.replace(QLatin1Char('\n'), QStringLiteral("***_NP_***")).replace(QLatin1Char('\r'), QStringLiteral("***_NL_***"));
        return {Type, QStringLiteral("Lyric"), Shown};
    }
    case 6: return {Type, QStringLiteral("Marker"), Text};
    case 7: return {Type, QStringLiteral("Cue point"), Text};
    case 8: return {Type, QStringLiteral("Program Name"), Text};
    case 9: return {Type, QStringLiteral("Device Name"), Text};
    case 75: return {Type, QStringLiteral("Miditemp MP11 Meta"), Hex};
    case 81: return {Type, QStringLiteral("Tempo"), Size >= 3 ? TempoText(Event.Meta) : Hex};
    case 84: return {Type, QStringLiteral("SMPTE Offset"), Size >= 5 ? SmpteText(Event.Meta) : Hex};
    case 88:
        return {Type, QStringLiteral("Time signature"),
                Size >= 2 && static_cast<std::uint8_t>(Event.Meta[1]) < 31
                    ? QStringLiteral("%1/%2").arg(static_cast<std::uint8_t>(Event.Meta[0])).arg(1u << static_cast<std::uint8_t>(Event.Meta[1]))
                    : Hex};
    case 89: return {Type, QStringLiteral("Key signature"), Size >= 2 ? KeyText(Event.Meta, Settings.German) : Hex};
    case 127:
        if (Event.DLength == 9 && MetaBegins(Event, std::string_view("\x43\x7B\x00", 3)))
            return {Type, QStringLiteral("XF Version ID"), Hex};
        if (Event.DLength == 7 && Size >= 7 && MetaBegins(Event, "\x43\x7B\x01"))
            return {Type, Settings.German ? QStringLiteral("XF-Akkord") : QStringLiteral("XF chord"),
                    XFChordName(MetaBytes(Event), Settings)};
        return {Type, QStringLiteral("Seq.specific"), Hex};
    default:
        return {Type, Settings.German ? QStringLiteral("Unbekanntes Meta-Event") : QStringLiteral("Unknown meta event"),
                Text};
    }
}
