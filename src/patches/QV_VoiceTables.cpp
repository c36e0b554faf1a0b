#include "QV_VoiceTables.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QStringDecoder>

QStringList ReadTextLines(const QString& Path)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    QString Text = QString::fromUtf8(File.readAll());
    Text.replace("\r\n", "\n");
    if (Text.endsWith('\n'))
        Text.chop(1);
    return Text.isEmpty() ? QStringList() : Text.split('\n');
}

std::optional<QStringList> ReadOverrideRows(const QString& Path)
{
    QFile File(Path);
    if (!File.exists() || !File.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray Bytes = File.readAll();
    QString Text;
    if (Bytes.startsWith("\xEF\xBB\xBF")) {
        Text = QString::fromUtf8(Bytes.mid(3));
    } else if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF")) {
        QStringDecoder Decode(Bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        Text = Decode(Bytes.mid(2));
    } else {
        Text = DecodeCp1252(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
    }
    Text.replace("\r\n", "\n");
    Text.replace('\r', '\n');
    if (Text.endsWith('\n'))
        Text.chop(1);
    return Text.isEmpty() ? QStringList() : Text.split('\n');
}

std::optional<int> ParseStrictInt(const QString& Text, int Low, int High)
{
    int I = 0;
    while (I < Text.size() && Text[I] == ' ')
        ++I;
    bool Ok = false;
    const QStringView Rest = QStringView(Text).mid(I);
    // toInt takes a sign; a blank or other character after the digits makes the row bad.
    const int Value = Rest.toInt(&Ok);
    if (!Ok || Rest.isEmpty() || Rest.back().isSpace() || Value < Low || Value > High)
        return std::nullopt;
    return Value;
}

QStringList SplitFields(const QString& Line)
{
    QStringList Fields = Line.split('\t');
    if (Fields.size() > 1 && Fields.last().isEmpty())
        Fields.removeLast();
    return Fields;
}

std::optional<TNumberedField> ParseNumberedField(const QString& Field, int Low, int High)
{
    const int Blank = Field.indexOf(' ');
    if (Blank <= 0)
        return std::nullopt;
    bool Ok = false;
    const int Number = Field.left(Blank).toInt(&Ok);
    if (!Ok || Number < Low || Number > High)
        return std::nullopt;
    return TNumberedField{Number, Field.mid(Blank + 1)};
}

namespace {
void Warn(QStringList* Warnings, int LineNumber, const QString& Field)
{
    if (Warnings)
        Warnings->push_back(QString("Zeile %1: \"%2\" ist fehlerhaft").arg(LineNumber).arg(Field));
}

// Element 0 from the first field, then one element per good numbered field.
TVariations ReadEntry(const QString& Line, int LineNumber, int BaseCC00, bool NumberInCC32, QStringList* Warnings)
{
    const QStringList Fields = SplitFields(Line);
    TVariations Entry;
    Entry.push_back({static_cast<std::int8_t>(BaseCC00), 0, Fields.value(0)});
    for (int J = 1; J < Fields.size(); ++J) {
        const auto F = ParseNumberedField(Fields[J]);
        if (!F) {
            Warn(Warnings, LineNumber, Fields[J]);
            continue;
        }
        const auto N = static_cast<std::int8_t>(F->Number);
        Entry.push_back(NumberInCC32 ? TVariation{static_cast<std::int8_t>(BaseCC00), N, F->Name}
                                     : TVariation{N, 0, F->Name});
    }
    return Entry;
}
}

TGMStructureMap ReadGMStructureMap(const QStringList& Lines, const TMapFormat& Format, QStringList* Warnings)
{
    TGMStructureMap Map;
    if (Lines.size() != 129)
        return Map;
    Map.Entries.reserve(129);
    for (int P = 0; P < 128; ++P)
        Map.Entries.push_back(ReadEntry(Lines[P], P + 1, Format.CapitalCC00, Format.NumberInCC32, Warnings));
    if (Format.ReadKits)
        // Kits keep their program in CC32 whatever the bank numbering of the variations.
        Map.Entries.push_back(ReadEntry(Lines[128], 129, Format.KitCC00, true, Warnings));
    else
        Map.Entries.emplace_back();
    return Map;
}

TVariations ReadGEMKitList(const QStringList& Lines, QStringList* Warnings)
{
    TVariations Kits;
    for (int I = 0; I < Lines.size(); ++I) {
        const QStringList Fields = Lines[I].split('\t');
        bool OkBank = false, OkProgram = false;
        const int Bank = Fields.value(0).toInt(&OkBank);
        const int Program = Fields.value(1).toInt(&OkProgram);
        if (Fields.size() < 3 || !OkBank || !OkProgram || Bank < 1 || Bank > 128 || Program < 1 || Program > 128) {
            Warn(Warnings, I + 1, Lines[I]);
            continue;
        }
        Kits.push_back({static_cast<std::int8_t>(Bank - 1), static_cast<std::int8_t>(Program - 1),
                        Fields.mid(2).join('\t')});
    }
    return Kits;
}

std::vector<TGMKit> ReadGMKitLine(const QString& Line, QStringList* Warnings)
{
    const QStringList Fields = SplitFields(Line);
    std::vector<TGMKit> Kits;
    Kits.push_back({Fields.value(0), 0});
    for (int J = 1; J < Fields.size(); ++J) {
        if (const auto F = ParseNumberedField(Fields[J]))
            Kits.push_back({F->Name, static_cast<std::int8_t>(F->Number)});
        else
            Warn(Warnings, 1, Fields[J]);
    }
    return Kits;
}

namespace {
QString UnknownKit(bool German)
{
    return German ? QStringLiteral("Unbekanntes Drum Kit") : QStringLiteral("Unknown drum set");
}

// Note fields "n name" of one line, from field From on; "-" keeps the default name.
void TakeNotes(const QStringList& Fields, int From, std::array<QString, 128>& Notes)
{
    for (int J = From; J < Fields.size(); ++J) {
        const auto F = ParseNumberedField(Fields[J]);
        if (F && F->Name != "-")
            Notes[static_cast<std::size_t>(F->Number)] = F->Name;
    }
}

TDrumSetNames NamesOfLine(const QStringList& DrumSet, const QString& Line, bool PlusRule, bool NameAfterBlank)
{
    TDrumSetNames R;
    R.Found = true;
    QStringList Fields = SplitFields(Line);
    const QString& First = Fields.value(0);
    const int Blank = First.indexOf(' ');
    R.KitName = NameAfterBlank && Blank >= 0 ? First.mid(Blank + 1) : First;
    const int Premium = R.KitName.indexOf(" - Premium");
    if (Premium >= 0)
        R.KitName.truncate(Premium);
    if (PlusRule && Fields.size() > 1 && Fields.mid(1).contains("+")) {
        TakeNotes(SplitFields(DrumSet.value(0)), 1, R.Notes);
        Fields.removeAt(1);
    } else if (PlusRule && Fields.size() > 1 && Fields[1].startsWith('#')) {
        // "#n": the notes of row n (from 0) first, then the kit's own. One level only, so two
        // rows naming each other cannot loop.
        bool Ok = false;
        const int Row = Fields[1].mid(1).toInt(&Ok);
        if (Ok && Row >= 0 && Row < DrumSet.size())
            TakeNotes(SplitFields(DrumSet[Row]), 1, R.Notes);
        Fields.removeAt(1);
    }
    TakeNotes(Fields, 1, R.Notes);
    return R;
}
}

TDrumSetNames DrumSetNamesByProgram(const QStringList& DrumSet, int Program, bool PlusRule, bool German)
{
    const QString Key = QString::number(Program) + ' ';
    for (const QString& Line : DrumSet)
        if (Line.startsWith(Key))
            return NamesOfLine(DrumSet, Line, PlusRule, true);
    TDrumSetNames R;
    R.KitName = UnknownKit(German);
    return R;
}

TDrumSetNames DrumSetNamesByLine(const QStringList& DrumSet, int Index, bool German)
{
    if (Index < 0 || Index >= DrumSet.size()) {
        TDrumSetNames R;
        R.KitName = UnknownKit(German);
        return R;
    }
    return NamesOfLine(DrumSet, DrumSet[Index], true, false);
}
