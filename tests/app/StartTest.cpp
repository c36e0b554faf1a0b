#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QUuid>
#include <gtest/gtest.h>

TEST(Start, CreatesThe31ObjectsInTheirFixedOrder)
{
    TApplicationObjects Objects;
    Objects.CreateAll();
    const QStringList Expected = {
        "TMainForm", "TAdjustDelayForm", "TControllerForm", "TCopyRangeForm", "TCopyTrackForm",
        "TDeleteTrackForm", "TDeleteRangeForm", "TDrumsMainForm", "TDrumsSecForm", "TDrumsThirdForm",
        "TDrumMergerForm", "TDrumSplitterForm", "TEventListForm", "TFadeOutForm", "TKeyEditorForm",
        "TLogicalEditorForm", "TLyricsForm", "TMidiFunctions", "TMidiPlayer", "TMoveTrackForm",
        "TNewMidiDataForm", "TNormalizeForm", "TOptionsForm", "TPatchesForm", "TRemoveCountIns",
        "TRevoicerForm", "TTracksEditorForm", "TTransposeRangeForm", "TVirtualKeysForm", "TVSTiForm",
        "TTransVeloForm"};
    EXPECT_EQ(Objects.CreationOrder(), Expected);
    ASSERT_NE(MainForm, nullptr);
    EXPECT_TRUE(MainForm->AllFormsCreated);
    EXPECT_TRUE(MainForm->MidiDriverReady);

    MainForm->show();
    QStringList Visible;
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible())
            Visible << W->objectName();
    EXPECT_EQ(Visible, QStringList{"MainForm"});
}

TEST(Start, GlobalsAreClearedWhenTheObjectsGo)
{
    {
        TApplicationObjects Objects;
        Objects.CreateAll();
    }
    EXPECT_EQ(MainForm, nullptr);
}

TEST(SingleInstance, SecondStartHandsItsCommandLineToTheFirst)
{
    const QString Key = "tessarine-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    TSingleInstance First(Key);
    ASSERT_TRUE(First.Listen());
    QStringList Received;
    QObject::connect(&First, &TSingleInstance::CommandLineReceived,
                     [&](const QStringList& Args) { Received = Args; });

    TSingleInstance Second(Key);
    ASSERT_TRUE(Second.HandOver({"/home/u/Songs/My Song.MID"}));
    QDeadlineTimer Deadline(10000);
    while (Received.isEmpty() && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Received, QStringList{"/home/u/Songs/My Song.MID"});
}

TEST(SingleInstance, NobodyListeningMeansThisIsTheFirst)
{
    TSingleInstance Alone("tessarine-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_FALSE(Alone.HandOver({"x.mid"}, 200));
}
