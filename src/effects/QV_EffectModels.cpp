#include "QV_EffectModels.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {
using enum TEffectWindowKind;

constexpr std::array<std::pair<TEffectWindowKind, const char*>, 12> KindNames = {{
    {Chorus, "Chorus"}, {DSP1, "DSP1"}, {DSPx, "DSPx"}, {MasterEQ, "MasterEQ"}, {MasterFX, "MasterFX"},
    {MultiPart, "MultiPart"}, {Reverb, "Reverb"}, {Variation, "Variation"}, {VocalHarmony, "VocalHarmony"},
    {VocalEffect, "VocalEffect"}, {PartEQ, "PartEQ"}, {PartEQRoute, "PartEQRoute"},
}};

template <typename T, std::size_t N>
std::optional<T> ValueOfName(const std::array<std::pair<T, const char*>, N>& Names, const QString& Text)
{
    for (const auto& [Value, Name] : Names)
        if (Text == QLatin1String(Name))
            return Value;
    return std::nullopt;
}

constexpr std::array<std::pair<TEffectGate, const char*>, 4> GateNames = {
    {{TEffectGate::Yamaha, "Yamaha"}, {TEffectGate::Motif, "Motif"}, {TEffectGate::Korg, "Korg"},
     {TEffectGate::None, "None"}}};
constexpr std::array<std::pair<TEffectPanel, const char*>, 4> PanelNames = {
    {{TEffectPanel::None, "None"}, {TEffectPanel::Yamaha, "Yamaha"}, {TEffectPanel::Motif, "Motif"},
     {TEffectPanel::Genos, "Genos"}}};
constexpr std::array<std::pair<TEffectProgress, const char*>, 5> ProgressNames = {
    {{TEffectProgress::None, "None"}, {TEffectProgress::Motif, "Motif"}, {TEffectProgress::Tyros5, "Tyros5"},
     {TEffectProgress::Genos, "Genos"}, {TEffectProgress::PSRSX900, "PSRSX900"}}};
constexpr std::array<std::pair<TEffectInserts, const char*>, 3> InsertNames = {
    {{TEffectInserts::None, "None"}, {TEffectInserts::MotifXS, "MotifXS"}, {TEffectInserts::MotifXF, "MotifXF"}}};

std::optional<int> Number(const QString& Text)
{
    bool Ok = false;
    const int N = Text.toInt(&Ok);
    return Ok ? std::optional<int>(N) : std::nullopt;
}

std::optional<std::vector<int>> Numbers(const QString& Text)
{
    std::vector<int> List;
    for (const QString& Part : Text.split(' ', Qt::SkipEmptyParts)) {
        const auto N = Number(Part);
        if (!N)
            return std::nullopt;
        List.push_back(*N);
    }
    return List;
}

std::optional<std::vector<TEffectWindowKind>> Kinds(const QString& Text)
{
    std::vector<TEffectWindowKind> List;
    for (const QString& Part : Text.split(' ', Qt::SkipEmptyParts)) {
        const auto K = ValueOfName(KindNames, Part);
        if (!K)
            return std::nullopt;
        List.push_back(*K);
    }
    return List;
}

// "42 Korg Pa800, 43 Korg Pa2Xpro": values with their part-EQ captions.
bool ReadCaptions(const QString& Text, TEffectModel& M)
{
    for (const QString& Part : Text.split(',', Qt::SkipEmptyParts)) {
        const QString Item = Part.trimmed();
        const auto Value = Number(Item.section(' ', 0, 0));
        if (!Value)
            return false;
        M.Values.push_back(*Value);
        M.Captions.push_back(Item.section(' ', 1));
    }
    return true;
}

// Sets one cell of a row; false when the name is unknown or the value does not read.
bool ReadCell(const QString& Name, const QString& Value, TEffectModel& M)
{
    const auto SetNumber = [&Value](int& Field) {
        const auto N = Number(Value);
        if (N)
            Field = *N;
        return N.has_value();
    };
    const auto SetFlag = [&Value](bool& Field) {
        Field = Value == "1";
        return Value == "1" || Value == "0";
    };
    const auto SetNamed = [&Value](auto& Field, const auto& Names) {
        const auto N = ValueOfName(Names, Value);
        if (N)
            Field = *N;
        return N.has_value();
    };
    const auto SetList = [](auto& Field, const auto& List) {
        if (List)
            Field = *List;
        return List.has_value();
    };
    if (Name == "Tag")
        M.Tag = Value;
    else if (Name == "Key")
        M.Key = Value;
    else if (Name == "Values")
        return SetList(M.Values, Numbers(Value));
    else if (Name == "Captions")
        return ReadCaptions(Value, M);
    else if (Name == "Gate")
        return SetNamed(M.Gate, GateNames);
    else if (Name == "Panel")
        return SetNamed(M.Panel, PanelNames);
    else if (Name == "Windows")
        return SetList(M.Windows, Kinds(Value));
    else if (Name == "Blocks")
        return SetNumber(M.Blocks);
    else if (Name == "FirstBlock")
        return SetNumber(M.FirstBlock);
    else if (Name == "DspPlaces")
        return SetNumber(M.DspPlaces);
    else if (Name == "Caption")
        M.BlockCaption = Value;
    else if (Name == "Through")
        return SetNumber(M.Through);
    else if (Name == "MicBlock")
        return SetNumber(M.MicBlock);
    else if (Name == "MicOnly")
        return SetFlag(M.MicOnly);
    else if (Name == "PartOff")
        return SetFlag(M.PartOff);
    else if (Name == "Progress")
        return SetNamed(M.Progress, ProgressNames);
    else if (Name == "Inserts")
        return SetNamed(M.Inserts, InsertNames);
    else if (Name == "SwitchHides")
        return SetList(M.SwitchHides, Kinds(Value));
    else if (Name == "SwitchKeepsOn")
        return SetList(M.SwitchKeepsOn, Numbers(Value));
    else
        return false;
    return true;
}
}

bool TEffectModel::Has(TEffectWindowKind Kind) const
{
    return std::find(Windows.begin(), Windows.end(), Kind) != Windows.end();
}

bool TEffectModel::Serves(int Value) const
{
    return std::find(Values.begin(), Values.end(), Value) != Values.end();
}

QString TEffectModel::WindowName(TEffectWindowKind Kind) const
{
    return Tag + EffectWindowKindName(Kind) + "Form";
}

QString TEffectModel::CaptionOf(int Value) const
{
    const auto It = std::find(Values.begin(), Values.end(), Value);
    return It == Values.end() ? QString() : Captions.value(static_cast<int>(It - Values.begin()));
}

int TEffectModel::StoredDspPlaces() const
{
    return DspPlaces >= 0 ? DspPlaces : (Has(DSP1) ? 1 : 0) + Blocks;
}

QString EffectWindowKindName(TEffectWindowKind Kind)
{
    for (const auto& [K, Name] : KindNames)
        if (K == Kind)
            return QLatin1String(Name);
    return {};
}

std::vector<TEffectWindowGroup> EffectWindowGroups(const TEffectModel& Model, TEffectGroupNames Names)
{
    std::vector<TEffectWindowGroup> Groups;
    if (Model.Has(Chorus))
        Groups.push_back({"ChorusForm", Chorus});
    const bool Stored = Names == TEffectGroupNames::Stored;
    const int DSP1Window = Model.Has(DSP1) ? 1 : 0;
    const int Count = Stored ? Model.StoredDspPlaces() : DSP1Window + (Model.Has(DSPx) ? Model.Blocks : 0);
    for (int N = 1; N <= Count; ++N) {
        const QString Name = (Stored ? "Dsp" : "DSP") + QString::number(N) + "Form";
        if (N <= DSP1Window)
            Groups.push_back({Name, DSP1});
        else
            Groups.push_back({Name, DSPx, N - DSP1Window - 1});
    }
    if (Model.Inserts != TEffectInserts::None) {
        for (int P = 0; P < 16; ++P)
            for (int AB = 0; AB < 2; ++AB)
                Groups.push_back({QString("Insert") + (AB == 0 ? "A" : "B") + QString::number(P).rightJustified(2, '0')
                                      + "Form",
                                  DSPx, 2 * P + AB, true});
    }
    for (const TEffectWindowKind Kind : {MasterEQ, MasterFX, MultiPart, Reverb, Variation, VocalEffect, VocalHarmony})
        if (Model.Has(Kind))
            Groups.push_back({EffectWindowKindName(Kind) + "Form", Kind});
    return Groups;
}

TEffectModelTable TEffectModelTable::Read(const QString& Text, QStringList* Warnings)
{
    TEffectModelTable Table;
    const QStringList Lines = Text.split('\n');
    for (int L = 0; L < Lines.size(); ++L) {
        const QString Line = Lines[L].trimmed();
        if (Line.isEmpty() || Line.startsWith('#'))
            continue;
        TEffectModel M;
        QString Fault;
        for (const QString& Cell : Line.split('|', Qt::SkipEmptyParts)) {
            const qsizetype Eq = Cell.indexOf('=');
            const QString Name = Cell.left(Eq).trimmed();
            if (Eq < 0 || !ReadCell(Name, Cell.mid(Eq + 1).trimmed(), M)) {
                Fault = Cell.trimmed();
                break;
            }
        }
        if (Fault.isEmpty() && M.Tag.isEmpty())
            Fault = "no Tag";
        if (!Fault.isEmpty()) {
            if (Warnings)
                Warnings->append(QString("Line %1: %2").arg(L + 1).arg(Fault));
            continue;
        }
        Table.FModels.push_back(std::move(M));
    }
    return Table;
}

TEffectModelTable TEffectModelTable::BuiltIn()
{
    QFile File(QStringLiteral(":/effects/data/EffectModels.txt"));
    if (!File.open(QIODevice::ReadOnly))
        return {};
    return Read(QString::fromUtf8(File.readAll()));
}

const TEffectModel* TEffectModelTable::OfValue(int Value) const
{
    for (const TEffectModel& M : FModels)
        if (M.Serves(Value))
            return &M;
    return nullptr;
}

const TEffectModel* TEffectModelTable::OfTag(const QString& Tag) const
{
    for (const TEffectModel& M : FModels)
        if (M.Tag == Tag)
            return &M;
    return nullptr;
}

namespace {
TEffectModelTable& CurrentTable()
{
    static TEffectModelTable Table = TEffectModelTable::BuiltIn();
    return Table;
}
}

const TEffectModelTable& EffectModels()
{
    return CurrentTable();
}

void SetEffectModels(TEffectModelTable Table)
{
    CurrentTable() = std::move(Table);
}
