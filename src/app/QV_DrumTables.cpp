#include "QV_DrumTables.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Value lists as the data files write them: "5-7,72-115,118"; "-" for no condition.
using TValueSet = std::vector<std::pair<int, int>>;

TValueSet ParseSet(const QString& Text)
{
    TValueSet Set;
    if (Text.trimmed() == "-")
        return Set;
    for (const QString& Part : Text.split(',', Qt::SkipEmptyParts)) {
        const QStringList Ends = Part.trimmed().split('-');
        const int From = Ends.value(0).toInt();
        Set.emplace_back(From, Ends.size() > 1 ? Ends[1].toInt() : From);
    }
    return Set;
}

bool Contains(const TValueSet& Set, int Value)
{
    return std::any_of(Set.begin(), Set.end(), [Value](const auto& R) { return R.first <= Value && Value <= R.second; });
}

// The tab-separated rows of a built-in table, comments and blank lines left out.
std::vector<QStringList> ReadRows(const QString& Resource, int Cells)
{
    std::vector<QStringList> Rows;
    QFile File(Resource);
    if (!File.open(QIODevice::ReadOnly))
        return Rows;
    for (const QString& Line : QString::fromUtf8(File.readAll()).split('\n')) {
        if (Line.trimmed().isEmpty() || Line.startsWith('#'))
            continue;
        const QStringList Row = Line.split('\t');
        if (Row.size() >= Cells)
            Rows.push_back(Row);
    }
    return Rows;
}

struct TProgramStep
{
    QString Table;
    TValueSet From;
    int To = 0;
};

const std::vector<TProgramStep>& ProgramSteps()
{
    static const std::vector<TProgramStep> Steps = [] {
        std::vector<TProgramStep> S;
        for (const QStringList& Row : ReadRows(":/app/data/DrumProgramTables.txt", 3))
            S.push_back({Row[0].trimmed(), ParseSet(Row[1]), Row[2].trimmed().toInt()});
        return S;
    }();
    return Steps;
}

struct TDrumPartRule
{
    TValueSet Models;
    TValueSet Msb;   // empty: no condition
    TValueSet Lsb;
    int Program = -1;   // -1: no condition
    int DrumPart = 0;
};

const std::vector<TDrumPartRule>& DrumPartRules()
{
    static const std::vector<TDrumPartRule> Rules = [] {
        std::vector<TDrumPartRule> R;
        for (const QStringList& Row : ReadRows(":/app/data/DrumPartRules.txt", 5))
            R.push_back({ParseSet(Row[0]), ParseSet(Row[1]), ParseSet(Row[2]),
                         Row[3].trimmed() == "-" ? -1 : Row[3].toInt(), Row[4].trimmed().toInt()});
        return R;
    }();
    return Rules;
}
}

int MapDrumProgram(const QString& Table, int Program)
{
    for (const TProgramStep& Step : ProgramSteps())
        if (Step.Table == Table && Contains(Step.From, Program))
            Program = Step.To;
    return Program;
}

int DrumProgramStepCount(const QString& Table)
{
    return static_cast<int>(std::count_if(ProgramSteps().begin(), ProgramSteps().end(),
                                          [&Table](const TProgramStep& S) { return S.Table == Table; }));
}

int DrumPartOfBankSelect(int Model, int Msb, int Lsb, int Program)
{
    for (const TDrumPartRule& R : DrumPartRules()) {
        if (!Contains(R.Models, Model))
            continue;
        // A missing bank event (-1) meets no value condition.
        const bool MsbOk = R.Msb.empty() || (Msb >= 0 && Contains(R.Msb, Msb));
        const bool LsbOk = R.Lsb.empty() || (Lsb >= 0 && Contains(R.Lsb, Lsb));
        const bool ProgramOk = R.Program < 0 || R.Program == Program;
        if (MsbOk && LsbOk && ProgramOk)
            return R.DrumPart;
    }
    return 0;
}

int DrumPartRuleCount()
{
    return static_cast<int>(DrumPartRules().size());
}
