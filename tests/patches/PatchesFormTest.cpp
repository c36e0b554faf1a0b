// The patch overview on its own: layouts, placement, keys, the track list and the Motif
// insert-effect panel's switches, connections and editors.
#include "BrowserFixture.h"
#include "effects/QV_EffectWindows.h"
#include "patches/QV_Patches.h"
#include "app/QV_Skin.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QApplication>

namespace {
class TRecordingPatchesHost : public TPatchesHost
{
public:
    QStringList Calls;
    TMidiPlayer* ThePlayer = nullptr;
    int Presses = 0, Releases = 0;
    void InsertPatch(int MidiIndex, int Tick) override { Calls << QString("InsertPatch %1 %2").arg(MidiIndex).arg(Tick); }
    void FocusMainWindow() override { Calls << "Focus"; }
    void SoundsButtonOff() override { Calls << "SoundsOff"; }
    void ForwardKey(QObject*, QKeyEvent*, bool Press) override { ++(Press ? Presses : Releases); }
    void UpdateDisplayedEvents() override { Calls << "UpdateDisplayedEvents"; }
    TMidiPlayer* Player() override { return ThePlayer; }
};

std::string Bytes(std::initializer_list<int> List)
{
    std::string S;
    for (int B : List)
        S += static_cast<char>(B);
    return S;
}

void Press(QWidget* W, Qt::MouseButton Button = Qt::LeftButton)
{
    QMouseEvent E(QEvent::MouseButtonPress, QPointF(2, 2), W->mapToGlobal(QPointF(2, 2)), Button, Button, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &E);
}
}

class PatchesFormTest : public BrowserTest
{
protected:
    TRecordingPatchesHost PatchesHost;
    std::unique_ptr<TPatchesForm> Form;

    void SetUp() override
    {
        BrowserTest::SetUp();
        PatchesHost.ThePlayer = Player.get();
        Form = std::make_unique<TPatchesForm>(&Song);
        Form->Host = &PatchesHost;
    }
};

TEST_F(PatchesFormTest, LayoutsMoveTheListOntoTheirPanel)
{
    struct TCase
    {
        bool Motif;
        QWidget* Panel;
        int Width, ExitLeft, PrintLeft, ListLeft, ListWidth;
    };
    for (const TCase& C : {TCase{true, Form->Panel_Motif, 310, 274, 128, 90, 200},
                           TCase{false, Form->Panel, 280, 244, 58, 20, 240}}) {
        SCOPED_TRACE(C.Motif);
        Form->SetLayout(C.Motif);
        EXPECT_EQ(Form->width(), C.Width);
        EXPECT_EQ(Form->Panel_Motif->isVisibleTo(Form.get()), C.Motif);
        EXPECT_EQ(Form->Panel->isVisibleTo(Form.get()), !C.Motif);
        for (QWidget* W : {static_cast<QWidget*>(Form->Mover), static_cast<QWidget*>(Form->Img_Exit),
                           static_cast<QWidget*>(Form->L_Print), Form->RzPanel})
            EXPECT_EQ(W->parentWidget(), C.Panel) << W->objectName().toStdString();
        EXPECT_EQ(Form->Img_Exit->x(), C.ExitLeft);
        EXPECT_EQ(Form->L_Print->x(), C.PrintLeft);
        EXPECT_EQ(Form->RzPanel->geometry(), QRect(C.ListLeft, 46, C.ListWidth, 260));
    }
    // Rows at their design places: row N at y 2 + 16N.
    EXPECT_EQ(Form->L_Patch[15]->geometry(), QRect(38, 242, 203, 16));
    EXPECT_EQ(Form->L_MidiChannel[15]->text(), "16");
}

TEST_F(PatchesFormTest, MotifLayoutOnlyForAnXSOrXFWithEffectsManaged)
{
    struct TCase
    {
        bool AutoSysex;
        int Model;
        bool Dsps;
        bool Motif;
    };
    const TCase Cases[] = {{true, 51, true, true},   {true, 69, true, true},  {true, 26, true, false},
                           {false, 51, true, false}, {true, 69, false, false}, {true, 0, true, false}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Model);
        Song.AutoSysex = C.AutoSysex;
        Song.MotifDSPsEnabled = C.Dsps;
        Song.MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Model);
        EXPECT_EQ(TPatchesForm::UsesMotifLayout(Song), C.Motif);
    }
}

TEST_F(PatchesFormTest, PlacementTextsAndKeys)
{
    // English texts; a stored place is taken, -9999 is never placed.
    EXPECT_EQ(Form->L_Print->text(), "Print");
    EXPECT_EQ(Form->Img_Exit->toolTip(), "Close");
    EXPECT_EQ(Form->PM_InsertPatch->text(), "Insert program change");
    Song.CurrLanguage = "Deutsch";
    Song.PatchFormLeft = 40;
    Song.PatchFormTop = 50;
    TPatchesForm German(&Song);
    EXPECT_EQ(German.L_Print->text(), "Drucken");
    EXPECT_EQ(German.pos(), QPoint(40, 50));

    // Keys go to the on-screen keyboard; Esc closes and shows the Sounds button off.
    Form->show();
    Key(Form.get(), Qt::Key_A, "a");
    EXPECT_EQ(PatchesHost.Presses, 1);
    EXPECT_EQ(PatchesHost.Releases, 1);
    Form->move(70, 80);
    Key(Form.get(), Qt::Key_Escape);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(PatchesHost.Calls.contains("SoundsOff"));
    EXPECT_EQ(Song.PatchFormLeft, Form->x());
    EXPECT_EQ(Song.PatchFormTop, Form->y());
}

// --- Track list ----------------------------------------------------------------------------------

TEST_F(PatchesFormTest, Format1TrackListColumns)
{
    Song.MidiFileName = "/songs/dance.mid";
    Song.MidiFileOrgFormat = 1;
    Song.NumberOfSourceTracks = 5;
    Song.MidiTrack.assign(5, TMyTrack{});
    Song.MidiTrack[1] = {};
    Song.MidiTrack[1].TrkName = "Bass";
    Song.MidiTrack[1].TrkMidiIndex = 2;
    Song.MidiData[2].MidiChannel = 1;
    Song.MidiData[2].CtrlArray[7].Value = 100;
    Song.MidiTrack[2].TrkName = "A name far longer than sixteen";
    Song.MidiTrack[2].TrkMidiIndex = 11;
    Song.MidiData[11].MidiChannel = 11;   // no volume event: prints -1
    Song.MidiTrack[3].TrkName = "Words";  // no channel
    Song.MidiTrack[4].TrkMidiIndex = 16;  // several channels
    const QStringList Lines = TPatchesForm::TrackListLines(Song, [](int S) { return S == 2 ? QString("Fingered Bass") : QString("Voice"); });
    const QStringList Expected{"Track list for \"dance.mid\"",
                               "",
                               "SMF Format 1",
                               "",
                               "Trk Ch  Vol   Track name        Instrument",
                               " 1   2  100   Bass              Fingered Bass",
                               " 2  12  -1    A name far longe  Voice",
                               "3   -      -\tWords             -",
                               "4   -      -\t                  -"};
    EXPECT_EQ(Lines, Expected);
    // Under the header's words: channel ends in column 6, volume starts in 9, name in 15, voice in 33.
    EXPECT_EQ(Lines[5].indexOf("Fingered"), Lines[4].indexOf("Instrument"));
    EXPECT_EQ(Lines[5].indexOf("100"), Lines[4].indexOf("Vol"));
}

TEST_F(PatchesFormTest, Format0TrackListNamesActiveSlotsWithTabs)
{
    Song.CurrLanguage = "Deutsch";
    Song.MidiFileName = "a.mid";
    Song.MidiFileOrgFormat = 0;
    Song.MidiData[0].Active = true;
    Song.MidiData[0].CtrlArray[7].Value = 90;
    Song.MidiData[9].Active = true;
    const QStringList Lines = TPatchesForm::TrackListLines(Song, [](int S) { return "V" + QString::number(S); });
    EXPECT_EQ(Lines, (QStringList{QString::fromUtf8("Spurenplan für \"a.mid\""), "", "SMF Format 0", "",
                                  "Kanal   Pegel   Instrument", "1\t90\tV0", "10\t-1\tV9"}));
}

TEST_F(PatchesFormTest, PrintComposesTheListAndHandsTheFocusBack)
{
    Song.MidiFileName = "a.mid";
    QString Shown;
    TPatchesForm::PrintPreview = [&Shown](TPatchesForm& F) {
        Shown = F.PlusMemo->toPlainText();
        throw std::runtime_error("no printer");   // swallowed
    };
    Form->L_PrintClick();
    TPatchesForm::PrintPreview = nullptr;
    EXPECT_TRUE(Shown.startsWith("Track list for \"a.mid\"\n\nSMF Format 0"));
    EXPECT_EQ(PatchesHost.Calls, QStringList{"Focus"});
}

TEST_F(PatchesFormTest, PrintPreviewOpensWithItsTitle)
{
    Song.MidiFileName = "a.mid";
    QString Title;
    QTimer::singleShot(0, [&Title] {
        if (QWidget* Preview = QApplication::activeModalWidget()) {
            Title = Preview->windowTitle();
            Preview->close();
        }
    });
    Form->L_PrintClick();
    EXPECT_EQ(Title, " Preview");
    EXPECT_EQ(PatchesHost.Calls, QStringList{"Focus"});
}

// --- Motif insert-effect panel ------------------------------------------------------------------

class MotifPanelTest : public PatchesFormTest
{
protected:
    // Bytes 8-10 of the default message: parts 1 to 8 on.
    PtrMidiEvent Switches = nullptr;
    TEffectForm EditorA, EditorB;

    void SetUp() override
    {
        PatchesFormTest::SetUp();
        Song.MidiFileLoaded = true;
        Song.MotifDSPsEnabled = true;
        Song.MidiRouting[0].InstrumValue = 51;
        Switches = NewSysexEvent(Song.EventPool, 95, Bytes({0x43, 0x10, 0x7F, 0x03, 0x36, 0x00, 0x4D, 0x00, 0x00, 0x01, 0x7F, 0xF7}));
        Song.MotifSysex = Switches;
        for (int P = 0; P < 16; ++P)
            Song.MotifInsertsArray[static_cast<std::size_t>(P)] = P < 8;
        Form->ShowMotifSwitches();
        ASSERT_TRUE(Player->MidiOutputArray[0]->Open());
        Player->State = stPlaying;   // port 0 takes the message
        Sent();
    }
    void TearDown() override
    {
        Player->State = stStopped;
        PatchesFormTest::TearDown();
    }
    std::string Stored() const { return Switches->Meta.substr(8, 3); }
    bool Lit(int Part) const { return Form->MotifInsert[static_cast<std::size_t>(Part)]->property("Lit").toBool(); }
};

TEST_F(MotifPanelTest, SwitchesWriteTheMasksAndSendOnPortZero)
{
    const int Length = Switches->DLength;
    Press(Form->MotifInsert[8]);   // a ninth part cannot be switched on
    EXPECT_EQ(Stored(), Bytes({0x00, 0x01, 0x7F}));
    EXPECT_FALSE(Lit(8));
    EXPECT_TRUE(Sent().empty());

    Press(Form->MotifInsert[2]);
    EXPECT_EQ(Stored(), Bytes({0x00, 0x01, 0x7B}));
    EXPECT_FALSE(Lit(2));
    const TMessages Out = Sent();
    ASSERT_EQ(Out.size(), 1u);
    EXPECT_EQ(Out[0], (std::vector<std::uint8_t>{0xF0, 0x43, 0x10, 0x7F, 0x03, 0x36, 0x00, 0x4D, 0x00, 0x00, 0x01, 0x7B, 0xF7}));
    EXPECT_TRUE(PatchesHost.Calls.contains("UpdateDisplayedEvents"));

    Press(Form->MotifInsert[8]);
    EXPECT_EQ(Stored(), Bytes({0x00, 0x03, 0x7B}));
    EXPECT_TRUE(Lit(8));
    Press(Form->MotifInsert[0]);
    Press(Form->MotifInsert[15]);   // part 16: bit 1 of byte 8
    EXPECT_EQ(Stored(), Bytes({0x02, 0x03, 0x7A}));
    EXPECT_EQ(Switches->DLength, Length);
}

TEST_F(MotifPanelTest, WithoutOutputOrMessageTheSwitchStaysInTheSong)
{
    // Stopped and the driver not kept: written, not sent.
    Player->State = stStopped;
    Song.GrabMidiDriver = false;
    Press(Form->MotifInsert[0]);
    EXPECT_EQ(Stored(), Bytes({0x00, 0x01, 0x7E}));
    EXPECT_TRUE(Sent().empty());
    // No message in the song: only the LED and the array change.
    Song.MotifSysex = nullptr;
    Song.GrabMidiDriver = true;
    Press(Form->MotifInsert[0]);
    EXPECT_TRUE(Song.MotifInsertsArray[0]);
    EXPECT_TRUE(Lit(0));
    EXPECT_EQ(Stored(), Bytes({0x00, 0x01, 0x7E}));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MotifPanelTest, SwitchingOffHidesEditorsAndColoursFollowTheEffects)
{
    Song.MidiData[1].Active = true;
    auto& Blocks = Song.MotifXSDSPArray;
    Blocks[2].DSPForm = &EditorA;
    Blocks[3].DSPForm = &EditorB;
    Blocks[3].DSPData.Parameter[5] = NewSysexEvent(Song.EventPool, 100, Bytes({0x43, 0x10, 0xF7}));   // B changed
    Blocks[2].DSPData.FxType = NewSysexEvent(Song.EventPool, 100, {});
    Blocks[2].DSPData.FxType->DLength = 0;   // A at its reference
    Song.MotifXSInsertConnection[2] = Song.MotifXSInsertConnection[3] = 1;
    EditorA.show();
    EditorB.show();

    Press(Form->MotifInsert[1]);
    EXPECT_FALSE(EditorA.isVisible());
    EXPECT_FALSE(EditorB.isVisible());
    for (QLabel* L : {Form->L_MotifInsertA[1], Form->L_MotifInsertConnect[1], Form->L_MotifInsertB[1]})
        EXPECT_EQ(FontColor(L), QColor(Qt::black));
    Press(Form->MotifInsert[1]);
    EXPECT_EQ(FontColor(Form->L_MotifInsertA[1]), BgrColor(14209735));
    EXPECT_EQ(FontColor(Form->L_MotifInsertConnect[1]), BgrColor(14209735));
    EXPECT_EQ(FontColor(Form->L_MotifInsertB[1]), BgrColor(1205729));
}

TEST_F(MotifPanelTest, ConnectionCyclesAndIsWrittenOnlyOffItsReference)
{
    Song.MidiData[0].Active = true;
    PtrMidiEvent Connect = NewSysexEvent(Song.EventPool, 100, Bytes({0x43, 0x10, 0x7F, 0x03, 0x37, 0x00, 0x00, 0x01, 0xF7}));
    Connect->DLength = 0;
    Song.MotifXSDSPArray[0].ConnectType = Connect;
    Song.MotifXSInsertConnection[0] = Song.MotifXSInsertConnection[1] = 1;
    struct TStep
    {
        const char* Caption;
        int Byte;
        int Length;
    };
    for (const TStep& S : {TStep{"<-", 2, 9}, TStep{"||", 0, 9}, TStep{"->", 1, 0}}) {
        SCOPED_TRACE(S.Caption);
        Press(Form->L_MotifInsertConnect[0]);
        EXPECT_EQ(Form->L_MotifInsertConnect[0]->text(), S.Caption);
        EXPECT_EQ(Connect->Meta[7], S.Byte);
        EXPECT_EQ(Connect->DLength, S.Length);
        EXPECT_EQ(FontColor(Form->L_MotifInsertConnect[0]), BgrColor(S.Length ? 1205729 : 14209735));
    }
    EXPECT_TRUE(Sent().empty());   // nothing goes to the instrument
}

TEST_F(MotifPanelTest, EditorLabelsToggleOnlyAnOpenPart)
{
    Song.MotifXSDSPArray[0].DSPForm = &EditorA;
    Song.MotifXSDSPArray[1].DSPForm = &EditorB;
    Song.MidiData[0].Active = true;
    Press(Form->L_MotifInsertA[0]);
    EXPECT_TRUE(EditorA.isVisible());
    EXPECT_EQ(EditorA.ActiveParameter, 1);
    Press(Form->L_MotifInsertA[0]);
    EXPECT_FALSE(EditorA.isVisible());
    Press(Form->L_MotifInsertB[0]);
    EXPECT_TRUE(EditorB.isVisible());
    EditorB.hide();

    // Each guard alone keeps the editor shut (and the connection unchanged).
    struct TCase
    {
        const char* Name;
        std::function<void()> Break;
    };
    const TCase Cases[] = {{"no song", [this] { Song.MidiFileLoaded = false; }},
                           {"effects off", [this] { Song.MotifDSPsEnabled = false; }},
                           {"slot inactive", [this] { Song.MidiData[0].Active = false; }},
                           {"switch off", [this] { Song.MotifInsertsArray[0] = false; }},
                           {"Motif ES", [this] { Song.MidiRouting[0].InstrumValue = 26; }}};
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        C.Break();
        Press(Form->L_MotifInsertA[0]);
        Press(Form->L_MotifInsertConnect[0]);
        EXPECT_FALSE(EditorA.isVisible());
        EXPECT_EQ(Song.MotifXSInsertConnection[0], 0);
        Song.MidiFileLoaded = Song.MotifDSPsEnabled = Song.MidiData[0].Active = Song.MotifInsertsArray[0] = true;
        Song.MidiRouting[0].InstrumValue = 51;
    }
}

TEST_F(MotifPanelTest, Screenshot)
{
    Form->SetLayout(true);
    Song.MidiData[0].Active = true;
    for (int S = 0; S < 16; ++S)
        Form->L_Patch[static_cast<std::size_t>(S)]->setText("Voice " + QString::number(S + 1));
    Form->ColourMotifLabels(0);
    const QPixmap Shot = Form->grab();
    EXPECT_EQ(Shot.width(), 310);
    if (qEnvironmentVariableIsSet("TESSARINE_SHOTS"))
        Shot.save(qEnvironmentVariable("TESSARINE_SHOTS") + "/patches_motif.png");
}
