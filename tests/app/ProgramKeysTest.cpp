// The small player windows in the program: after a song is opened the controller window shows it,
// the keyboard plays the active strip, and the program-wide keys reach the main window.
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "app/QV_Tag.h"
#include "platform/MidiPorts.h"
#include "platform/ScriptedDialogs.h"
#include "playback/QV_Controllers.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_Waiting.h"
#include "support/SmfBuilder.h"
#include "support/TempRegistry.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramKeys, OpenedSongIsShownAndPlayedFromTheKeys)
{
    TTempRegistry Registry;
    QTemporaryDir Dir;
    TScriptedDialogsGuard Script;
    TApplicationObjects Objects;
    Objects.CreateAll();
    MainForm->CurrLanguage = "Englisch";
    MainForm->GrabMidiDriver = true;
    MainForm->MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
    MidiPlayer->CreateMidiOutputs();

    const TBytes Song = TSmfBuilder(480)
                            .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
                            .Track(TTrackBytes().Ev(0, {0xB2, 10, 100}).Ev(0, {0x92, 64, 90}).Ev(480, {0x82, 64, 0}).End(0))
                            .Bytes();
    const QString Path = Dir.filePath("Strings.mid");
    {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(reinterpret_cast<const char*>(Song.data()), static_cast<qint64>(Song.size()));
    }
    MainForm->DoOpenMidifile(Path);
    ASSERT_TRUE(MainForm->MidiFileLoaded) << Script->MessageTexts().join("|").toStdString();

    EXPECT_EQ(ControllerForm->MidiCh_CtrlValue[2]->value(), 100);
    EXPECT_EQ(ControllerForm->L_MidiIndexValue[2]->text(), "36");
    EXPECT_FALSE(ControllerForm->MidiCh_CtrlValue[0]->isEnabled());
    EXPECT_EQ(VirtualKeysForm->MidiIndex, 2);

    MidiCapture::Clear();
    WaitingCalls().clear();
    VirtualKeysForm->show();
    QKeyEvent Down(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "d");
    QApplication::sendEvent(VirtualKeysForm, &Down);
    QKeyEvent Up(QEvent::KeyRelease, Qt::Key_D, Qt::NoModifier, "d");
    QApplication::sendEvent(VirtualKeysForm, &Up);
    std::vector<TBytes> Sent;
    for (const TCapturedMidi& M : MidiCapture::Messages())
        Sent.push_back(M.Bytes);
    EXPECT_EQ(Sent, (std::vector<TBytes>{{0x92, 64, 100}, {0x82, 64, 64}}));

    // The controller window passes the transport keys on; Esc closes it and its button.
    MainForm->L_ControllerOverviewClick();
    ASSERT_TRUE(ControllerForm->isVisible());
    QKeyEvent Insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(ControllerForm, &Insert);
    QKeyEvent Space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(ControllerForm, &Space);
    EXPECT_EQ(MidiPlayer->State.load(), stPlaying);
    EXPECT_EQ(MainForm->PlayButtonTag, 1);
    MainForm->StopButtonClick();
    QKeyEvent Esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(ControllerForm, &Esc);
    EXPECT_FALSE(ControllerForm->isVisible());
    EXPECT_EQ(GetTag(MainForm->L_ControllerOverview), 0);
}
