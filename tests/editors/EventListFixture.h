#pragma once
// A song for the event list's tests: built event by event, or loaded from file bytes through the
// program's load chain; and the list window over it.
#include "editors/QV_EventListModel.h"
#include "editors/QV_ListEditor.h"
#include "platform/ScriptedDialogs.h"
#include "song/SongFixture.h"
#include "support/SmfBuilder.h"

#include <QComboBox>
#include <QLabel>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

class TEventListTest : public TSongTest
{
protected:
    TScriptedDialogsGuard Dialogs;

    // Loads File through the load chain.
    void Load(const TBytes& File)
    {
        Song.ClearMidiMemory();
        ASSERT_TRUE(Fn.LoadMidiFileData(AByte(File.begin(), File.end())));
    }

    // One zone from tick 0 in Numerator/Denominator.
    void OneZone(int Numerator, int Denominator)
    {
        TTimeZone Z;
        Z.Measure = 1;
        Z.Beat = 1;
        Z.TS_Numerator = static_cast<std::uint8_t>(Numerator);
        Z.TS_Denominator = static_cast<std::uint8_t>(Denominator);
        Song.TimeZone = {Z};
        Song.TimeZoneElements = 1;
    }

    // Row Row's eight texts.
    static std::vector<QString> RowTexts(const TEventListModel& M, int Row)
    {
        std::vector<QString> R;
        for (int C = 0; C < 8; ++C)
            R.push_back(M.CellText(Row, C));
        return R;
    }
    static std::vector<std::vector<QString>> AllRows(const TEventListModel& M)
    {
        std::vector<std::vector<QString>> R;
        for (int Row = 0; Row < M.rowCount(); ++Row)
            R.push_back(RowTexts(M, Row));
        return R;
    }
};
