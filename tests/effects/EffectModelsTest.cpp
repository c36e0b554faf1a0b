#include "effects/QV_EffectModels.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
using enum TEffectWindowKind;
}

TEST(EffectModels, BuiltInTableLoads)
{
    const TEffectModelTable Table = TEffectModelTable::BuiltIn();
    ASSERT_EQ(Table.Models().size(), 18u);
    const TEffectModel* Tyros3 = Table.OfValue(54);
    ASSERT_NE(Tyros3, nullptr);
    EXPECT_EQ(Tyros3->Key, "Yamaha Tyros3");
    EXPECT_EQ(Tyros3->WindowName(DSP1), "Tyros3DSP1Form");
    EXPECT_EQ(Tyros3->Blocks, 6);
    EXPECT_EQ(Tyros3->StoredDspPlaces(), 9);
    EXPECT_EQ(Tyros3->MicBlock, 7);
    EXPECT_TRUE(Tyros3->MicOnly);
    const TEffectModel* Korg = Table.OfValue(75);
    ASSERT_NE(Korg, nullptr);
    EXPECT_EQ(Korg->CaptionOf(75), "Korg Pa900 (Musikant)");
    EXPECT_EQ(Korg->Gate, TEffectGate::Korg);
    EXPECT_EQ(Table.OfValue(0), nullptr);
    // Every value at most once, so a load never has two rows to choose from.
    std::vector<int> Seen;
    for (const TEffectModel& M : Table.Models())
        for (const int V : M.Values) {
            EXPECT_EQ(std::count(Seen.begin(), Seen.end(), V), 0) << V;
            Seen.push_back(V);
        }
}

TEST(EffectModels, StoredAndWrittenNamesOfAModel)
{
    const TEffectModelTable Table = TEffectModelTable::Read(
        "Tag=Orbis | Key=Yamaha Orbis | Values=5 | Windows=Chorus DSP1 DSPx Reverb MasterEQ | Blocks=2 | DspPlaces=4\n"
        "Tag=Rack | Key=Yamaha Rack | Values=6 | Windows=Chorus DSPx MultiPart | Inserts=MotifXF\n");
    ASSERT_EQ(Table.Models().size(), 2u);
    const auto Names = [](const std::vector<TEffectWindowGroup>& Groups) {
        QStringList L;
        for (const TEffectWindowGroup& G : Groups)
            L << G.Name;
        return L.join(' ');
    };
    const TEffectModel& Orbis = Table.Models()[0];
    EXPECT_EQ(Names(EffectWindowGroups(Orbis, TEffectGroupNames::Stored)),
              "ChorusForm Dsp1Form Dsp2Form Dsp3Form Dsp4Form MasterEQForm ReverbForm");
    const auto Written = EffectWindowGroups(Orbis, TEffectGroupNames::Written);
    EXPECT_EQ(Names(Written), "ChorusForm DSP1Form DSP2Form DSP3Form MasterEQForm ReverbForm");
    EXPECT_EQ(Written[1].Kind, DSP1);
    EXPECT_EQ(Written[3].Kind, DSPx);
    EXPECT_EQ(Written[3].Index, 1);
    const auto Rack = EffectWindowGroups(Table.Models()[1], TEffectGroupNames::Written);
    ASSERT_EQ(Rack.size(), 1u + 32u + 1u);
    EXPECT_EQ(Rack[1].Name, "InsertA00Form");
    EXPECT_EQ(Rack[32].Name, "InsertB15Form");
    EXPECT_EQ(Rack[32].Index, 31);
    EXPECT_TRUE(Rack[32].Insert);
}

TEST(EffectModels, BadRowsAreLeftOutWithTheirLine)
{
    struct TCase
    {
        const char* Name;
        const char* Row;
    };
    const TCase Cases[] = {
        {"UnknownCell", "Tag=A | Colour=red"},
        {"NoEquals", "Tag=A | Values"},
        {"BadNumber", "Tag=A | Blocks=two"},
        {"BadValueList", "Tag=A | Values=5 x"},
        {"UnknownWindow", "Tag=A | Windows=Chorus Flanger"},
        {"UnknownGate", "Tag=A | Gate=Roland"},
        {"BadFlag", "Tag=A | MicOnly=yes"},
        {"BadCaption", "Tag=A | Captions=Pa800"},
        {"NoTag", "Key=Yamaha A | Values=5"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        QStringList Warnings;
        const TEffectModelTable Table =
            TEffectModelTable::Read(QString("# comment\n\nTag=Good | Values=1\n") + C.Row, &Warnings);
        ASSERT_EQ(Table.Models().size(), 1u);
        EXPECT_EQ(Table.Models()[0].Tag, "Good");
        ASSERT_EQ(Warnings.size(), 1);
        EXPECT_TRUE(Warnings[0].startsWith("Line 4: ")) << Warnings[0].toStdString();
    }
}
