// The strips' velocity offsets and octave buttons on a loaded song, the player sending to the
// capture port.
#include "app/QV_Mixer.h"
#include "app/QV_Skin.h"
#include "app/QV_Tag.h"
#include "ChannelFixture.h"
#include "drums/QV_DrumsSec.h"
#include "editors/QV_EventListModel.h"
#include "editors/QV_ListEditor.h"
#include "platform/MidiPorts.h"
#include "song/QV_Data.h"
#include "ui/QV_HintPause.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {
// 480 ticks a quarter at 120 bpm. Channel 1 plays notes 60 (velocity 40) and 64; channel 2 one
// note; channel 10 a drum note.
TBytes FixtureSong()
{
    return TSmfBuilder(480)
        .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(7680))
        .Track(TTrackBytes().Ev(0, {0x90, 60, 40}).Ev(240, {0x80, 60, 0}).Ev(240, {0x90, 64, 100}).Ev(240, {0x80, 64, 0}).End(6000))
        .Track(TTrackBytes().Ev(0, {0x91, 48, 90}).Ev(240, {0x81, 48, 0}).End(0))
        .Track(TTrackBytes().Ev(0, {0x99, 36, 90}).Ev(240, {0x89, 36, 0}).End(0))
        .Bytes();
}

std::vector<TBytes> Captured()
{
    std::vector<TBytes> Out;
    for (const TCapturedMidi& M : MidiCapture::Messages())
        Out.push_back(M.Bytes);
    return Out;
}
}

class StripVelocityTest : public TCaptureChannelTest
{
protected:
    TMixer* M = nullptr;

    void SetUp() override
    {
        TChannelTest::SetUp();
        M = F->Mixer;
        F->GrabMidiDriver = false;
    }
    void LoadFixture() { LoadOnCapture(FixtureSong()); }
    int Offset(int Strip) const { return MidiPlayer->Realtime[static_cast<std::size_t>(Strip)].VelocityOffset; }
    QString Shown(int Strip) const { return M->Strips[Strip].L_Velocity->text(); }
    // Note numbers of the note-ons of channel Channel on track Track.
    std::vector<int> Notes(int Track, int Channel) const
    {
        std::vector<int> Out;
        for (PtrMidiEvent E = F->MidiTrack[Track].TrkFirstEvent; E; E = E->NextEvent)
            if (E->Command == 0x90 + Channel)
                Out.push_back(E->Value[1]);
        return Out;
    }
    // Types a text into strip Strip's edit and ends it with Key (13 Enter, 27 Escape, 0 leave).
    void Type(int Strip, const QString& Text, int Key)
    {
        M->L_Velocity00DblClick(Strip);
        M->E_Velocity->setText(Text);
        if (Key)
            M->E_VelocityKeyPress(Key);
        else
            M->E_VelocityExit();
    }
};

TEST_F(StripVelocityTest, HoldingTheLabelStepsAfterTheDelayAndStopsAt127)
{
    LoadFixture();
    M->L_Velocity00MouseDown(1, Qt::RightButton, {});
    EXPECT_EQ(F->ActiveMidiIndex, 1);
    ASSERT_TRUE(M->VelocityTimer->isActive());
    EXPECT_EQ(M->VelocityTimer->interval(), 700);
    M->VelocityTimerTimer();
    M->VelocityTimerTimer();
    EXPECT_EQ(Offset(1), 2);
    EXPECT_EQ(Shown(1), "2");
    EXPECT_EQ(M->VelocityTimer->interval(), 100);
    M->L_Velocity00MouseUp();
    EXPECT_FALSE(M->VelocityTimer->isActive());

    // At the limit the held button stops without a change, both ways.
    for (const auto& [Button, Start] : {std::pair{Qt::LeftButton, -127}, std::pair{Qt::RightButton, 127}}) {
        M->SetVelocityOffset(1, Start);
        M->L_Velocity00MouseDown(1, Button, {});
        M->VelocityTimerTimer();
        EXPECT_EQ(Offset(1), Start);
        EXPECT_FALSE(M->VelocityTimer->isActive());
    }

    // A strip without events takes no press.
    M->L_Velocity00MouseDown(6, Qt::LeftButton, {});
    EXPECT_FALSE(M->VelocityTimer->isActive());
    EXPECT_EQ(F->ActiveMidiIndex, 1);
}

TEST_F(StripVelocityTest, HintsComeSlowerOverTheVelocityLabelsOnly)
{
    QEvent Enter(QEvent::Enter), Leave(QEvent::Leave);
    QCoreApplication::sendEvent(M->Strips[3].L_Velocity, &Enter);
    EXPECT_EQ(HintPause(), 500);
    QCoreApplication::sendEvent(M->Strips[3].L_Velocity, &Leave);
    EXPECT_EQ(HintPause(), 30);
    QCoreApplication::sendEvent(M->Strips[3].Btn_Mute, &Enter);
    EXPECT_EQ(HintPause(), 30);
}

TEST_F(StripVelocityTest, TypedOffsetsAreTakenOnEnterAndRestoredOtherwise)
{
    LoadFixture();
    const struct { QString Text; int Key; int Offset; } Cases[] = {
        {"-128", 13, -128},   // typing goes one further than holding
        {"12", 13, 12},
        {"-", 13, 0},         // not a number
        {"5-5", 13, 0},
        {"128", 13, 0},       // out of range
        {"", 13, 7},          // an empty text keeps the offset
        {"33", 27, 7},        // Escape
        {"33", 0, 7},         // leaving the edit
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Text.toStdString() + " key " + std::to_string(C.Key));
        M->SetVelocityOffset(0, 7);
        Type(0, C.Text, C.Key);
        EXPECT_EQ(Offset(0), C.Offset);
        EXPECT_EQ(Shown(0), QString::number(C.Offset));
        EXPECT_TRUE(M->E_Velocity->isHidden());
    }

    // A letter is taken out at once: the text returns to the last accepted one.
    M->L_Velocity00DblClick(0);
    M->E_Velocity->setText("-4");
    M->E_Velocity->setText("-4x");
    EXPECT_EQ(M->E_Velocity->text(), "-4");

    // Double-clicking another strip closes the first one with the value it had on entry.
    M->L_Velocity00DblClick(1);
    EXPECT_EQ(GetTag(M->E_Velocity), 1);
    EXPECT_EQ(M->ActiveVelocityField, 2);
    EXPECT_EQ(Offset(0), 7);
    EXPECT_EQ(M->E_Velocity->geometry(), M->Strips[1].L_Velocity->geometry());
    M->E_Velocity->setText("-9");
    M->E_VelocityKeyPress(13);
    EXPECT_EQ(Offset(1), -9);
    EXPECT_EQ(M->ActiveVelocityField, 0);
}

TEST_F(StripVelocityTest, OffsetReachesTheNoteOnsThePlayerSends)
{
    LoadFixture();
    Type(0, "-100", 13);
    Type(1, "50", 13);
    MidiPlayer->State = stPlaying;
    MidiPlayer->PlayerTimerTag = 0;
    MidiPlayer->StartTime = static_cast<std::int64_t>(timeGetTime());
    MidiPlayer->PlayerTimerTimer();
    const std::vector<TBytes> Sent = Captured();
    // 40 - 100 stays at 1 (a velocity of 0 would end the note); 90 + 50 stays at 127.
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), TBytes{0x90, 60, 1}), Sent.end());
    EXPECT_NE(std::find(Sent.begin(), Sent.end(), TBytes{0x91, 48, 127}), Sent.end());
}

TEST_F(StripVelocityTest, OctaveButtonsShiftByOneOctaveAtMostAndShowTheirState)
{
    LoadFixture();
    const std::vector<int> Original = Notes(1, 0);
    TChannelStrip& S = M->Strips[0];
    F->AutoBackupChanged = false;
    for (int Click = 0; Click < 2; ++Click) {
        M->TransposeMinus00MouseDown(0);
        EXPECT_EQ(S.TransposeMinus->FaceIndex(), 10);
        M->TransposeMinus00MouseUp(0);
        EXPECT_EQ(F->ManualTransposeArray[0], -1);
        EXPECT_EQ(S.TransposeMinus->FaceIndex(), 10) << "lit while the shift is -1";
        EXPECT_EQ(S.TransposePlus->FaceIndex(), 11);
    }
    EXPECT_TRUE(F->AutoBackupChanged);
    EXPECT_EQ(Notes(1, 0), (std::vector<int>{Original[0] - 12, Original[1] - 12}));
    EXPECT_EQ(Notes(2, 1), std::vector<int>{48}) << "other strips keep their notes";

    // Stopped: every channel is silenced when playback next starts, once.
    for (int C = 0; C < 16; ++C)
        EXPECT_EQ(MidiPlayer->Realtime[static_cast<std::size_t>(C)].SoundOffCache, 1);
    MidiPlayer->PreparePlay();
    const std::vector<TBytes> Sent = Captured();
    for (int C = 0; C < 16; ++C)
        EXPECT_NE(std::find(Sent.begin(), Sent.end(), TBytes{static_cast<std::uint8_t>(0xB0 + C), 120, 0}), Sent.end()) << C;
    EXPECT_EQ(MidiPlayer->Realtime[0].SoundOffCache, -1);

    M->TransposePlus00MouseDown(0);
    M->TransposePlus00MouseUp(0);
    M->TransposePlus00MouseDown(0);
    M->TransposePlus00MouseUp(0);
    EXPECT_EQ(F->ManualTransposeArray[0], 1);
    EXPECT_EQ(S.TransposePlus->FaceIndex(), 12);
    EXPECT_EQ(S.TransposeMinus->FaceIndex(), 9);
    // A new skin leaves the octave pictures alone (they are the mixer's, not the skin's).
    F->UpdateSkinGUI(false);
    EXPECT_EQ(S.TransposePlus->FaceList(), &F->MixerBitmapList);
    EXPECT_EQ(S.TransposePlus->FaceIndex(), 12);
    EXPECT_EQ(M->Strips[1].TransposePlus->FaceList(), &F->MixerBitmapList);
    EXPECT_EQ(M->Strips[1].TransposePlus->FaceIndex(), 11);
    EXPECT_EQ(Notes(1, 0), (std::vector<int>{Original[0] + 12, Original[1] + 12}));

    // A strip without events and the drum strip stay as they are.
    M->TransposePlus00MouseDown(6);
    EXPECT_EQ(F->ManualTransposeArray[6], 0);
    M->TransposeMinus00MouseDown(9);
    M->TransposeMinus00MouseUp(9);
    EXPECT_EQ(Notes(3, 9), std::vector<int>{36});

    // Loading a song puts every strip back.
    LoadFixture();
    EXPECT_EQ(F->ManualTransposeArray[0], 0);
    EXPECT_EQ(S.TransposePlus->FaceIndex(), 11);
}

TEST_F(StripVelocityTest, OctaveChangeWhilePlayingSilencesEachStripsChannel)
{
    LoadFixture();
    M->SwapChannels_MidiIndex = 1;
    M->SwapChannels(1, 4);   // strip 1 now plays on channel 5
    DrumsSecForm->DrumMidiChannel = 2;
    DrumsSecForm->ForceToChannel10 = true;
    MidiCapture::Clear();
    MidiPlayer->State = stPlaying;   // GrabMidiDriver is off: the open port still takes them
    M->TransposePlus00MouseDown(0);
    const std::vector<TBytes> Sent = Captured();
    ASSERT_EQ(Sent.size(), 32u);
    EXPECT_EQ(Sent[0], (TBytes{0xB0, 120, 0}));
    EXPECT_EQ(Sent[1], (TBytes{0xB0, 123, 0}));
    EXPECT_EQ(Sent[2], (TBytes{0xB4, 120, 0})) << "the channel the strip's label shows";
    EXPECT_EQ(Sent[4], (TBytes{0xB9, 120, 0})) << "a drum window forces channel 10";
    EXPECT_EQ(Sent[8], (TBytes{0xB1, 120, 0})) << "strip 4 took strip 1's channel";
    EXPECT_EQ(MidiPlayer->Realtime[0].SoundOffCache, -1) << "nothing left for the next start";
    DrumsSecForm->DrumMidiChannel = 16;
    DrumsSecForm->ForceToChannel10 = false;
}

TEST_F(StripVelocityTest, OctaveButtonsWithoutASongSaySo)
{
    M->TransposeMinus00MouseDown(0);
    M->TransposeMinus00MouseUp(0);
    EXPECT_EQ(Script->MessageTexts(), QStringList{"Please open a midi file."});
    EXPECT_EQ(F->ManualTransposeArray[0], 0);
}

TEST_F(StripVelocityTest, EventListOfTheShiftedStripIsListedAgain)
{
    LoadFixture();
    EventListForm->show();
    EventListForm->ShowEventsOnTrack(1);
    const auto NoteText = [] {
        for (int R = 0; R < EventListForm->Model->EventRows(); ++R)
            if (EventListForm->Model->CellText(R, 4).contains("Note"))
                return EventListForm->Model->CellText(R, 5);
        return QString();
    };
    const QString Before = NoteText();
    M->TransposePlus00MouseDown(1);   // another strip: the list stays
    EXPECT_EQ(NoteText(), Before);
    M->TransposePlus00MouseDown(0);
    EXPECT_NE(NoteText(), Before);
    const QString Shifted = NoteText();

    // A global transposition lists every strip again.
    F->Transpose_PlusClick();
    EXPECT_NE(NoteText(), Shifted);

    // A tempo change lists the tempo event of the first track with its new value.
    EventListForm->ShowEventsOnTrack(0);
    const auto Texts = [] {
        QStringList Out;
        for (int R = 0; R < EventListForm->Model->EventRows(); ++R)
            Out << EventListForm->Model->CellText(R, 7);
        return Out;
    };
    const QStringList TempoBefore = Texts();
    F->Tempo_PlusClick();
    EXPECT_NE(Texts(), TempoBefore);
    EventListForm->hide();
}
