// Editing in the event list window: insert and delete on loaded songs, the deferred refresh and
// state chase, the entry and filter rules, and that a deleted event leaves no anchor behind.
#include "ListEditFixture.h"
#include "app/QV_Settings.h"
#include "drums/QV_DrumsSec.h"
#include "platform/MidiPorts.h"
#include "playback/QV_PlayerViews.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_EventAnchors.h"
#include "song/QV_SongNotifier.h"
#include "support/TempRegistry.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QTableView>
#include <QTimer>

namespace {

TEST_F(ListEdit, DeletingANoteTakesItsFirstLaterNoteOffAndLeavesNoAnchor)
{
    LoadTrack(TTrackBytes()
                  .Ev(0, {0xB0, 7, 90})
                  .Ev(0, {0x90, 60, 100})
                  .Ev(100, {0x80, 60, 0})
                  .Ev(100, {0x90, 60, 90})
                  .Ev(100, {0x80, 60, 0})
                  .End(10));
    Open(1);
    const int RowsBefore = List->Model->EventRows();
    const PtrMidiEvent On = Find(1, 0x90, 60);
    const PtrMidiEvent FirstOff = Find(1, 0x80, 60);
    ASSERT_TRUE(On && FirstOff);
    const PtrMidiEvent LaterOff = Events(1).back();
    On->NoteOffEvent = LaterOff;   // the links do not decide which note-off goes
    // Anchors from every corner of the song that name the two events.
    Track(1).TrkPlayEvent = On;
    Track(1).TrkFirstNote = On;
    Song.MidiData[0].DrumArray[60].FirstEvent = On;
    Song.CountInArray[0].Notes[1] = On;
    Song.HyphenArray.push_back({FirstOff});
    Track(1).TrkCopyRFirstArr[0][60].Event = FirstOff;
    Player->LastCtrl00[0] = FirstOff;
    Fn.SongNameMidiEvent = On;
    const int Before = Track(1).TrkEventCounter;

    SelectRow(On->ListPos);
    List->PM_DeleteMidiEventClick();

    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_TRUE(Dialogs->Shown[0].Text.startsWith("Delete the \"Note C3\" with length"));
    EXPECT_EQ(Track(1).TrkEventCounter, Before - 2);
    const auto Left = Events(1);
    EXPECT_EQ(std::count(Left.begin(), Left.end(), On), 0);
    EXPECT_EQ(std::count(Left.begin(), Left.end(), FirstOff), 0);
    EXPECT_EQ(AnchorsTo({On, FirstOff}), 0);
    EXPECT_EQ(Player->LastCtrl00[0], nullptr);
    EXPECT_EQ(Fn.SongNameMidiEvent, nullptr);
    // Playback goes on from the event after the deleted one.
    EXPECT_EQ(Track(1).TrkPlayEvent, Find(1, 0x90, 60));
    EXPECT_EQ(std::count(Left.begin(), Left.end(), LaterOff), 1);
    FireRefresh();
    EXPECT_EQ(List->Model->EventRows(), RowsBefore - 1);
}

TEST_F(ListEdit, DeleteRefusesWhilePlayingAndAnswerNoKeepsTheEvent)
{
    LoadTrack(TTrackBytes().Ev(0, {0xC0, 5}).End(100));
    Open(1);
    const int Before = Track(1).TrkEventCounter;
    const PtrMidiEvent Pc = Find(1, 0xC0, 5);
    SelectRow(Pc->ListPos);
    int Changes = 0;
    QObject::connect(&Song.Notifier(), &TSongNotifier::Changed, [&] { ++Changes; });

    Player->State = stPlaying;
    List->PM_DeleteMidiEventClick();
    EXPECT_EQ(Dialogs->MessageTexts(), QStringList{"Delete not allowed during playback!"});
    EXPECT_EQ(Changes, 0);

    Player->State = stStopped;
    Dialogs->Answers = {TModalResult::No};
    List->PM_DeleteMidiEventClick();
    EXPECT_EQ(Track(1).TrkEventCounter, Before);
    EXPECT_EQ(Song.FirstPatches[0], Pc);   // the first values are rebuilt all the same
    EXPECT_EQ(Changes, 1);
}

TEST_F(ListEdit, SelectionDeletesEachRowAndStopsAtAPortEvent)
{
    LoadTrack(TTrackBytes()
                  .Ev(0, {0x90, 64, 100})
                  .Ev(10, {0xB0, 1, 20})
                  .Meta(10, 0x05, "la")
                  .Ev(20, {0xE0, 0, 64})
                  .Ev(10, {0x80, 64, 0})
                  .End(10));
    Meta(1, 30, 0x21, std::string(1, '\1'));   // the reader drops port events: added as a loaded song has it
    Open(1);
    const PtrMidiEvent Note = Find(1, 0x90, 64);
    const int Top = Note->ListPos;
    SelectRows(Top, Top + 4);   // note, controller, lyric, port, pitch bend
    int LyricsRead = 0;
    QObject::connect(&Song.Notifier(), &TSongNotifier::LyricsChanged, List.get(), [&LyricsRead] { ++LyricsRead; });
    List->PM_DeleteMidiEventClick();
    EXPECT_EQ(LyricsRead, 1);

    EXPECT_EQ(Dialogs->MessageTexts().size(), 1);
    std::vector<int> Left;
    for (PtrMidiEvent E : Events(1))
        if (E->Position > 0)
            Left.push_back(E->Command == 0xFF ? E->MType : E->Command);
    // The note took its note-off with it; the port event and everything after it stay.
    EXPECT_EQ(Left, (std::vector<int>{0x21, 0xE0}));
    FireRefresh();
}

TEST_F(ListEdit, DeletingControllersKeepsFirstValuesAndResetsTheSliders)
{
    LoadTrack(TTrackBytes()
                  .Ev(0, {0xB0, 10, 20})
                  .Ev(10, {0xB0, 10, 30})
                  .Ev(10, {0xB0, 7, 80})
                  .Ev(10, {0xB0, 94, 5})
                  .End(10));
    Open(1);
    const PtrMidiEvent Pan2 = Events(1).back()->PrevEvent->PrevEvent;
    ASSERT_EQ(Pan2->Value[2], 30);

    // The first of two pan events: the second becomes the first, no slider moves.
    SelectRow(Find(1, 0xB0, 10)->ListPos);
    List->PM_DeleteMidiEventClick();
    EXPECT_EQ(Song.FirstControllers[0][10], Pan2);
    EXPECT_TRUE(Views.Faders.empty() && Views.Sliders.empty());
    FireRefresh();

    SelectRow(Find(1, 0xB0, 7)->ListPos);
    List->PM_DeleteMidiEventClick();
    EXPECT_EQ(Views.Faders, (std::vector<std::pair<int, int>>{{0, 100}}));
    FireRefresh();

    SelectRow(Find(1, 0xB0, 94)->ListPos);
    List->PM_DeleteMidiEventClick();
    EXPECT_EQ(Views.Sliders, (std::vector<std::pair<int, int>>{{94, 0}}));
    EXPECT_EQ(Song.FirstControllers[0][94], nullptr);
}

TEST_F(ListEdit, DeletingAKeySignatureOrTempoKeepsTheTablesInStep)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes()
                        .Meta(0, 0x51, std::string("\x07\xA1\x20", 3))
                        .Meta(0, 0x59, std::string("\x01\x00", 2))
                        .Meta(480, 0x59, std::string("\x02\x00", 2))
                        .Meta(0, 0x51, std::string("\x0F\x42\x40", 3))   // 60 beats per minute
                        .Meta(480, 0x59, std::string("\x03\x00", 2))
                        .End(480))
             .Track(TTrackBytes().Ev(0, {0x90, 60, 1}).Ev(2000, {0x80, 60, 0}).End(0))
             .Bytes());
    ASSERT_EQ(Song.KeySignArray[0].Elements, 3);
    Open(0);
    const PtrMidiEvent Third = Song.KeySignArray[0].ValArray[2].MidiEvent;
    PtrMidiEvent Second = Song.KeySignArray[0].ValArray[1].MidiEvent;
    SelectRow(Second->ListPos);
    List->PM_DeleteMidiEventClick();
    ASSERT_EQ(Song.KeySignArray[0].Elements, 2);
    EXPECT_EQ(Song.KeySignArray[0].ValArray.size(), 2u);
    EXPECT_EQ(Song.KeySignArray[0].ValArray[1].MidiEvent, Third);
    FireRefresh();

    const int EndBefore = Song.MaxSongPositionTime;
    PtrMidiEvent Slow = nullptr;
    for (PtrMidiEvent E : Events(0))
        if (E->MType == 0x51 && E->Position > 0)
            Slow = E;
    SelectRow(Slow->ListPos);
    List->PM_DeleteMidiEventClick();
    EXPECT_LT(Song.MaxSongPositionTime, EndBefore);   // the tempo map lost its slow zone
    EXPECT_EQ(Song.CurrentTempo, 120);
}

struct TInsertCase
{
    const char* Name;
    int Kind;              // CB_Insert entry
    int Added;             // events the track gains
    int Status;            // status of the new event at the reference
    int Data1, Data2;
};

class InsertKinds : public ListEdit, public ::testing::WithParamInterface<TInsertCase>
{
};

TEST_P(InsertKinds, AddsTheKindsEventsBeforeTheCurrentRow)
{
    const TInsertCase& C = GetParam();
    LoadTrack(TTrackBytes().Ev(0, {0xB0, 91, 1}).Ev(480, {0xB0, 93, 2}).End(480));
    Open(1);
    const PtrMidiEvent Ref = Find(1, 0xB0, 93);
    const int Before = Track(1).TrkEventCounter;
    const int RowsBefore = List->Model->EventRows();
    SelectRow(Ref->ListPos);
    List->CB_Insert->setCurrentIndex(C.Kind);
    int LyricsRead = 0;
    QObject::connect(&Song.Notifier(), &TSongNotifier::LyricsChanged, List.get(), [&LyricsRead] { ++LyricsRead; });
    List->PM_InsertMidiEventClick();

    EXPECT_EQ(Track(1).TrkEventCounter, Before + C.Added);
    // A new lyric has the lyrics displays read the song again.
    EXPECT_EQ(LyricsRead, C.Kind == 7 ? 1 : 0);
    // The channel's first volume controller shows on its fader.
    EXPECT_EQ(Views.Faders, (C.Kind == 2 ? std::vector<std::pair<int, int>>{{0, 100}} : std::vector<std::pair<int, int>>{}));
    const PtrMidiEvent New = Ref->PrevEvent;
    EXPECT_EQ(New->Position, 478);
    EXPECT_EQ(New->Command, C.Status);
    if (C.Status < 0xF0) {
        EXPECT_EQ(New->Value[1], C.Data1);
        EXPECT_EQ(New->Value[2], C.Data2);
    }
    FireRefresh();
    // Bank selects the GM sound set does not use are linked but not listed.
    EXPECT_EQ(List->Model->EventRows(), RowsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(
    ListEdit, InsertKinds,
    ::testing::Values(TInsertCase{"Note", 0, 2, 0x90, 120, 100},
                      TInsertCase{"ProgramChange", 1, 3, 0xC0, 0, 0},
                      TInsertCase{"Controller", 2, 1, 0xB0, 7, 100},
                      TInsertCase{"KeyPressure", 3, 1, 0xA0, 120, 100},
                      TInsertCase{"ChannelPressure", 4, 1, 0xD0, 0, 0},
                      TInsertCase{"PitchBend", 5, 1, 0xE0, 0, 64},
                      TInsertCase{"Sysex", 6, 1, 0xF0, 0, 0},
                      TInsertCase{"Lyric", 7, 1, 0xFF, 0, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ListEdit, InsertPlacesTheEventAtMostTwoTicksBeforeTheReference)
{
    struct TCase
    {
        int Gap;        // ticks from the predecessor to the reference
        int Expected;   // ticks the new event lies before the reference
    };
    for (const TCase C : {TCase{10, 2}, TCase{3, 1}, TCase{0, 0}}) {
        SCOPED_TRACE(C.Gap);
        LoadTrack(TTrackBytes().Ev(100, {0xB0, 91, 1}).Ev(static_cast<std::uint32_t>(C.Gap), {0xB0, 93, 2}).End(480));
        Open(1);
        const PtrMidiEvent Ref = Find(1, 0xB0, 93);
        SelectRow(Ref->ListPos);
        List->CB_Insert->setCurrentIndex(5);
        List->PM_InsertMidiEventClick();
        const PtrMidiEvent New = C.Gap == 0 ? Ref->NextEvent : Ref->PrevEvent;
        ASSERT_EQ(New->Command, 0xE0);
        EXPECT_EQ(New->Position, Ref->Position - C.Expected);
    }
}

struct TBankCase
{
    const char* Name;
    int Instrument;
    bool Drums;
    int MsbLength, Msb, LsbLength, Lsb, Program;
};

class InsertBanks : public ListEdit, public ::testing::WithParamInterface<TBankCase>
{
};

TEST_P(InsertBanks, ProgramChangeComesWithTheInstrumentsBankSelects)
{
    const TBankCase& C = GetParam();
    LoadTrack(TTrackBytes().Ev(0, {0x99, 36, 100}).Ev(10, {0x89, 36, 0}).End(480));
    Song.MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Instrument);
    TDrumsSecForm* const SavedSec = DrumsSecForm;
    Open(1);
    const PtrMidiEvent Ref = Find(1, 0x99, 36);
    // The second drum-kit window edits channel 10.
    std::unique_ptr<TDrumsSecForm> Sec;
    if (C.Drums) {
        Sec = std::make_unique<TDrumsSecForm>();
        Sec->DrumMidiChannel = 9;
        DrumsSecForm = Sec.get();
    }
    SelectRow(Ref->ListPos);
    List->CB_Insert->setCurrentIndex(1);
    List->PM_InsertMidiEventClick();
    DrumsSecForm = SavedSec;

    const PtrMidiEvent Pc = Find(1, 0xC9, C.Program);
    ASSERT_NE(Pc, nullptr);
    const PtrMidiEvent Lsb = Pc->PrevEvent, Msb = Lsb->PrevEvent;
    EXPECT_EQ(std::make_tuple(Msb->Position, Lsb->Position, Pc->Position), std::make_tuple(2, 4, 6));
    EXPECT_EQ(std::make_tuple(Msb->Value[1], Msb->DLength, Msb->Value[2]), std::make_tuple(0, C.MsbLength, C.Msb));
    EXPECT_EQ(std::make_tuple(Lsb->Value[1], Lsb->DLength, Lsb->Value[2]), std::make_tuple(32, C.LsbLength, C.Lsb));
    // The program never sounds before its bank selects.
    EXPECT_LE(Msb->TimePosition, Lsb->TimePosition);
    EXPECT_LE(Lsb->TimePosition, Pc->TimePosition);
    EXPECT_EQ(Pc->TimePosition, 6);   // 6 ticks at 120 beats per minute, 480 per quarter
}

INSTANTIATE_TEST_SUITE_P(ListEdit, InsertBanks,
                         ::testing::Values(TBankCase{"TyrosMelodic", 9, false, 3, 0, 3, 0, 0},
                                           TBankCase{"GMSoundSet", 0, false, 0, 0, 0, 0, 0},
                                           TBankCase{"GM2Drums", 16, true, 3, 120, 3, 0, 0},
                                           TBankCase{"GenesysDrums", 13, true, 3, 15, 0, 0, 88},
                                           TBankCase{"OnlyMsbWithLsbValue", 100, false, 3, 63, 0, 80, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ListEdit, InsertNoteShortensASoundingC8)
{
    LoadTrack(TTrackBytes()
                  .Ev(0, {0x90, 120, 100})
                  .Ev(100, {0xB0, 1, 1})
                  .Ev(100, {0x80, 120, 0})
                  .End(480));
    Open(1);
    const PtrMidiEvent Sounding = Find(1, 0x90, 120);
    const PtrMidiEvent OldOff = Find(1, 0x80, 120);
    const PtrMidiEvent Ref = Find(1, 0xB0, 1);
    const int Before = Track(1).TrkEventCounter;
    SelectRow(Ref->ListPos);
    List->CB_Insert->setCurrentIndex(0);
    List->PM_InsertMidiEventClick();

    const PtrMidiEvent New = Ref->PrevEvent;
    ASSERT_EQ(New->Command, 0x90);
    EXPECT_EQ(Track(1).TrkEventCounter, Before + 2);
    ASSERT_NE(Sounding->NoteOffEvent, OldOff);
    EXPECT_EQ(Sounding->NoteOffEvent->Position, New->Position - 2);
    EXPECT_EQ(Sounding->NoteOffEvent->NoteOnEvent, Sounding);
    // The old note-off now ends the new note, with both links agreeing.
    EXPECT_EQ(New->NoteOffEvent, OldOff);
    EXPECT_EQ(OldOff->NoteOnEvent, New);
    EXPECT_EQ(List->MessageText, "There is already a note \"C8\" at a near previous position!\rTherefor this note is shortened");
}

TEST_F(ListEdit, InsertDoesNothingWhilePlayingOrWithoutAChannel)
{
    LoadTrack(TTrackBytes().Ev(0, {0xB0, 1, 1}).End(480));
    Open(1);
    SelectRow(1);
    const int Before = Track(1).TrkEventCounter;
    Player->State = stPlaying;
    List->PM_InsertMidiEventClick();
    Player->State = stStopped;
    Track(1).TrkMidiIndex = 16;   // a track of several channels
    List->PM_InsertMidiEventClick();
    EXPECT_EQ(Track(1).TrkEventCounter, Before);
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_FALSE(List->UpdateTimer->isActive());
}

TEST_F(ListEdit, MasterEntryShowsAllEventsAndLeavingItRestoresTheFilter)
{
    Fn.UnmixFormat0 = false;
    Load(TSmfBuilder(480, 0)
             .Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).Ev(0, {0x92, 60, 1}).Ev(0, {0x99, 36, 1})
                        .Ev(10, {0x82, 60, 0}).Ev(0, {0x89, 36, 0}).End(0))
             .Bytes());
    ASSERT_EQ(Song.MidiFileFormat, 0);
    Open(3);
    List->CB_Filter->setCurrentIndex(1);
    List->CB_FilterChange(1);
    EXPECT_EQ(List->L_Show->text(), "Show only");

    List->CB_TrackList->setCurrentIndex(0);
    List->CB_TrackListChange(0);
    EXPECT_EQ(List->CB_Filter->currentIndex(), 0);
    EXPECT_EQ(List->CB_Insert->currentText(), "Meta event");
    EXPECT_FALSE(List->CB_Insert->isEnabled());

    struct TCase
    {
        int Entry;
        QString Last;   // the last insert kind offered
    };
    for (const TCase C : {TCase{1, "Meta event"}, TCase{10, "Sysex"}, TCase{5, "Pitch bend"}}) {
        List->CB_TrackList->setCurrentIndex(C.Entry);
        List->CB_TrackListChange(C.Entry);
        EXPECT_EQ(List->CB_Filter->currentIndex(), 1);
        EXPECT_TRUE(List->CB_Insert->isEnabled());
        EXPECT_EQ(List->CB_Insert->itemText(List->CB_Insert->count() - 1), C.Last) << C.Entry;
    }
}

TEST_F(ListEdit, FilterChangesWithinTheDelayRefreshOnceAndReturnToThePosition)
{
    LoadTrack(TTrackBytes().Ev(0, {0xC0, 1}).Ev(480, {0x90, 60, 1}).Ev(10, {0x80, 60, 0}).End(480));
    Open(1);
    int Fills = 0;
    QObject::connect(List->Model, &QAbstractItemModel::modelReset, [&] { ++Fills; });
    List->CB_Filter->setCurrentIndex(2);
    List->CB_FilterChange(2);
    List->CB_Filter->setCurrentIndex(1);
    List->CB_FilterChange(1);
    EXPECT_EQ(Fills, 0);
    FireRefresh();
    EXPECT_EQ(Fills, 1);
    EXPECT_FALSE(List->UpdateTimer->isActive());
    EXPECT_EQ(List->Model->EventRows(), 1);

    // A position earlier than every row returns to row 1.
    List->TracePosition = "000.00.000";
    List->UpdateTimerTimer();
    EXPECT_EQ(List->CurrentRow(), 1);
}

TEST_F(ListEdit, DisplayEventListPositionCentresTheRow)
{
    TTrackBytes T;
    for (int I = 0; I < 300; ++I)
        T.Ev(10, {0xB0, 1, static_cast<std::uint8_t>(I & 0x7F)});
    LoadTrack(T.End(10));
    Open(1);
    List->show();
    QTableView* G = List->ASG_EventList;
    const int RowHeight = G->verticalHeader()->defaultSectionSize();
    G->setFixedHeight(G->height() - G->viewport()->height() + 20 * RowHeight + RowHeight / 2);   // 20 rows
    List->layout()->activate();
    ASSERT_EQ(G->viewport()->height() / RowHeight, 20);
    const int Rows = List->Model->EventRows();
    const auto InView = [G](int Row) { return G->rowAt(0) + 1 <= Row && Row <= G->rowAt(G->viewport()->height() - 1) + 1; };
    struct TCase
    {
        int From, To;
        int AlsoInView;   // half a page beyond the target, or the end of the list
    };
    for (const TCase C : {TCase{5, 100, 110}, TCase{5, Rows - 5, Rows}, TCase{100, 8, 1}}) {
        SCOPED_TRACE(C.To);
        List->EventListPosition = C.From;
        List->DisplayEventListPosition();
        List->EventListPosition = C.To;
        List->DisplayEventListPosition();
        EXPECT_EQ(List->CurrentRow(), C.To);
        EXPECT_TRUE(InView(C.To));
        EXPECT_TRUE(InView(C.AlsoInView));
    }
}

TEST_F(ListEdit, StateChaseTakesTheFirstEventAtOrAfterThePosition)
{
    for (const bool NoteBetween : {false, true}) {
        SCOPED_TRACE(NoteBetween);
        TTrackBytes T;
        T.Ev(2400, {0xC0, 1});   // 0:02.5 at 120 beats per minute
        if (NoteBetween)
            T.Ev(2400, {0x90, 60, 1}).Ev(4800, {0xC0, 2}).Ev(0, {0x80, 60, 0});
        else
            T.Ev(7200, {0xC0, 2});
        LoadTrack(T.End(0));
        Open(1);
        Player->TimePosition = 5000;
        List->UpdateFadersTimerTimer();
        EXPECT_EQ(Song.MidiData[0].Patch, NoteBetween ? 1 : 2);
        EXPECT_TRUE(Player->UpdatePatches);
    }
}

TEST_F(ListEdit, ChoosingAnEntryOpensAtThePlayersPosition)
{
    LoadTrack(TTrackBytes().Ev(0, {0xB0, 1, 1}).Ev(480, {0xB0, 1, 2}).Ev(480, {0xB0, 1, 3}).End(0));
    const PtrMidiEvent Second = Find(1, 0xB0, 1)->NextEvent;
    Player->TimePosition = Second->TimePosition;
    Open(1);
    EXPECT_EQ(List->CurrentRow(), Second->ListPos);
}

TEST_F(ListEdit, UndoStaysHiddenAndEditsTakeNoSnapshot)
{
    LoadTrack(TTrackBytes().Ev(0, {0xB0, 1, 1}).End(480));
    Open(1);
    SelectRow(1);
    List->PM_InsertMidiEventClick();
    List->ClearBackupedData();
    List->PM_UndoClick();
    EXPECT_EQ(List->PrevNumberOfSourceTracks, 0);
    EXPECT_FALSE(List->PM_Undo->isVisible());
    EXPECT_FALSE(List->PM_Undo->isEnabled());
}
}

namespace {
TEST_F(ListEdit, FollowTimerTakesTheRowTheTickPlayed)
{
    TTrackBytes T;
    for (int I = 0; I < 10; ++I)
        T.Ev(10, {0xB0, 1, static_cast<std::uint8_t>(I)});
    LoadTrack(T.End(10));
    Open(1);
    EXPECT_EQ(Player->EventListTrack, 1);
    List->FollowPlayback(true);
    EXPECT_TRUE(List->EventListTimer->isActive());
    // A row past the list (a refill under way) is not taken.
    for (const auto& [Played, Expected] : std::vector<std::pair<int, int>>{{6, 6}, {500, 6}, {2, 2}}) {
        Player->EventListPlayRow = Played;
        List->EventListTimerTimer();
        EXPECT_EQ(List->CurrentRow(), Expected) << Played;
    }
    List->FollowPlayback(false);
    EXPECT_FALSE(List->EventListTimer->isActive());
}

TEST_F(ListEdit, WindowOpensAtItsStoredPlaceOrTheDesignSize)
{
    const TTempRegistry Registry;
    auto Settings = std::make_unique<TSettingsFields>();
    Settings->EventListFormLeft = -9999;
    {
        TEventListForm Form(Settings.get());
        EXPECT_EQ(Form.size(), QSize(779, 441));
        Form.resize(300, 100);   // smaller than allowed
        EXPECT_EQ(Form.size(), QSize(779, 196));
    }
    Settings->EventListFormLeft = 40;
    Settings->EventListFormTop = 50;
    Settings->EventListFormWidth = 900;
    Settings->EventListFormHeight = 500;
    TEventListForm Form(Settings.get());
    EXPECT_EQ(Form.geometry().size(), QSize(900, 500));
    Form.show();
    Form.resize(950, 520);
    Form.hide();
    EXPECT_EQ(Settings->EventListFormWidth, 950);
    EXPECT_EQ(Settings->EventListFormHeight, 520);
}
}

namespace {
class CellEditors : public ListEdit
{
protected:
    void SetUp() override
    {
        ListEdit::SetUp();
        LoadTrack(TTrackBytes()
                      .Meta(0, 0x01, "text")
                      .Meta(0, 0x59, std::string("\x04\x01", 2))
                      .Meta(0, 0x7F, std::string("\x43\x7B\x01\x31\x00\x7F\x7F", 7))
                      .Meta(0, 0x54, std::string("\x00\x00\x00\x00\x00", 5))
                      .Ev(0, {0xB0, 32, 1})
                      .Ev(0, {0xB0, 7, 100})
                      .Ev(0, {0xC0, 4})
                      .Ev(0, {0xE0, 0, 64})
                      .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0xF7})
                      .Ev(0, {0x90, 60, 100})
                      .Ev(10, {0x80, 60, 0})
                      .End(0));
        Open(1);
    }
    // Row of the first listed event with this column 4 text and column 5 text.
    int RowOf(const QString& Type, const QString& Value1 = {})
    {
        for (int R = 1; R <= List->Model->EventRows(); ++R)
            if (List->Model->CellText(R - 1, 4) == Type && (Value1.isEmpty() || List->Model->CellText(R - 1, 5) == Value1))
                return R;
        ADD_FAILURE() << Type.toStdString() << " " << Value1.toStdString();
        return 1;
    }
};

TEST_F(CellEditors, EachCellGetsItsEditorAndRecordsThePendingEdit)
{
    struct TCase
    {
        const char* Type;
        const char* Value1;
        int Column;
        TCellEditor::TKind Kind;
        int Entries;
        const char* First;   // first entry of a list
        int TEventListForm::*Guard;
    };
    using K = TCellEditor;
    const TCase Cases[] = {
        {"Program change", "", 1, K::Text, 0, "", &TEventListForm::EditPositionOnRow},
        {"Pitch bend", "", 3, K::List, 16, "1", &TEventListForm::EditMidiChannelOnRow},
        {"Sysex", "", 3, K::None, 0, "", nullptr},
        {"Program change", "", 5, K::List, 128, "128", &TEventListForm::EditProgChangeOnRow},
        {"Controller", "7", 5, K::List, 128, "127", &TEventListForm::EditControllerOnRow},
        {"Note", "", 5, K::List, 128, "G8", &TEventListForm::EditNoteOnRow},
        {"Meta event", "1", 5, K::List, 10, "127", &TEventListForm::EditMetaEventOnRow},
        {"Meta event", "84", 5, K::None, 0, "", nullptr},
        {"Note", "", 6, K::Numeric, 0, "", &TEventListForm::EditNoteLengthOnRow},
        {"Pitch bend", "", 6, K::Numeric, 0, "", &TEventListForm::EditPitchBendOnRow},
        {"Controller", "7", 6, K::None, 0, "", nullptr},
        {"Note", "", 7, K::List, 128, "127", &TEventListForm::EditNoteValueOnRow},
        {"Controller", "7", 7, K::List, 128, "127", &TEventListForm::EditCtrlValueOnRow},
        {"Sysex", "", 7, K::Text, 0, "", &TEventListForm::EditSysexValueOnRow},
        {"Meta event", "1", 7, K::Text, 0, "", &TEventListForm::EditMetaValueOnRow},
        {"Meta event", "89", 7, K::List, 30, "Cb", &TEventListForm::EditMetaValueOnRow},
        {"Meta event", "84", 7, K::None, 0, "", nullptr},
        {"Note", "", 4, K::None, 0, "", nullptr},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Type << " " << C.Value1 << " column " << C.Column);
        List = nullptr;
        Open(1);
        const int Row = RowOf(C.Type, C.Value1);
        const TCellEditor Ed = List->ASG_EventListGetEditorType(C.Column, Row);
        EXPECT_EQ(Ed.Kind, C.Kind);
        EXPECT_EQ(Ed.Entries.size(), C.Entries);
        if (C.Entries > 0)
            EXPECT_EQ(Ed.Entries.front(), C.First);
        if (C.Guard) {
            EXPECT_EQ((*List).*C.Guard, Row);
        } else {
            for (int TEventListForm::*G : {&TEventListForm::EditPositionOnRow, &TEventListForm::EditMetaEventOnRow,
                                           &TEventListForm::EditMetaValueOnRow, &TEventListForm::EditControllerOnRow})
                EXPECT_LT((*List).*G, 1);
        }
    }
}

TEST_F(CellEditors, KeyListOpensAtTheShownKeyAndXFChordKeepsItsText)
{
    const int Key = RowOf("Meta event", "89");
    const TCellEditor Ed = List->ASG_EventListGetEditorType(7, Key);
    ASSERT_GE(Ed.Selected, 15);   // a minor key
    EXPECT_EQ(Ed.Entries[Ed.Selected], List->Model->CellText(Key - 1, 7));
    const int Chord = RowOf("Meta event", "127");
    List->ASG_EventListGetEditorType(7, Chord);
    EXPECT_TRUE(List->Model->CellText(Chord - 1, 6).startsWith("XF"));
    EXPECT_EQ(List->EditXFChordPrev, List->Model->CellText(Chord - 1, 7));
    EXPECT_EQ(List->EditMetaValuePrev, List->EditXFChordPrev);
}

TEST_F(CellEditors, SoundSelectionWarningIsPostedOncePerRun)
{
    List->ASG_EventListGetEditorType(5, RowOf("Controller", "7"));
    EXPECT_FALSE(List->MessageTimer->isActive());
    List->ASG_EventListGetEditorType(5, RowOf("Controller", "32"));
    EXPECT_TRUE(List->MessageTimer->isActive());
    EXPECT_TRUE(List->MessageText.endsWith("Change the controller only if you know exactly what you are doing,\relse press ESC."));
    List->MessageTimerTimer();
    EXPECT_EQ(Dialogs->Shown.size(), 1u);
    List->ASG_EventListGetEditorType(1, RowOf("Program change"));
    EXPECT_FALSE(List->MessageTimer->isActive());
    EXPECT_FALSE(List->ShowMsbLsbPcMessage);
}

TEST_F(CellEditors, DrumChannelNotesOfferOnlyNamedDrums)
{
    TDrumsSecForm Sec;
    Sec.DrumMidiChannel = 0;
    TDrumsSecForm* const Saved = DrumsSecForm;
    DrumsSecForm = &Sec;
    for (int N = 0; N < 128; ++N)
        Song.MidiData[0].DrumArray[static_cast<std::size_t>(N)].Name = N >= 35 && N <= 81 ? "Drum " + QString::number(N) : "";
    const TCellEditor Ed = List->ASG_EventListGetEditorType(5, RowOf("Note"));
    DrumsSecForm = Saved;
    ASSERT_EQ(Ed.Entries.size(), 47);
    EXPECT_EQ(Ed.Entries.front(), "81 Drum 81");
    EXPECT_EQ(Ed.Entries.back(), "35 Drum 35");
}

TEST(ListEditHint, HexPairsBecomeCharacters)
{
    EXPECT_EQ(HexTextToChars("43 10 4c 00"), QString("C") + QChar(16) + "L" + QChar(0x00F8));
    EXPECT_EQ(HexTextToChars("7"), QString(QChar(7)));
    EXPECT_EQ(HexTextToChars("4C43"), QString("LC"));
    EXPECT_EQ(HexTextToChars("ZZ 10"), QString());
}
}

namespace {
// Port 0 is the capture port, and windows may send while the player is stopped.
class Preview : public ListEdit
{
protected:
    std::vector<TKeyCommand> Commands;

    void SetUp() override
    {
        ListEdit::SetUp();
        Song.MidiRouteElements = 1;
        Song.MidiRouting[0].OutputDevID = MidiCaptureDeviceID;
        Song.GrabMidiDriver = true;
        Player = std::make_unique<TMidiPlayer>(Song);
        MidiPlayer = Player.get();
        Player->SetViews(&Views);
        LoadTrack(TTrackBytes()
                      .Ev(0, {0xB0, 1, 1})
                      .Ev(0, {0x90, 60, 100})
                      .Ev(10, {0x80, 60, 0})
                      .End(10));
        Player->CreateMidiOutputs();
        Open(1);
        KeyTarget = TKeyTarget{};
        KeyTarget.Run = [this](TKeyCommand C) { Commands.push_back(C); };
        MidiCapture::Clear();
    }
    void TearDown() override
    {
        KeyTarget = TKeyTarget{};
        ListEdit::TearDown();
    }
    static std::vector<std::vector<std::uint8_t>> Sent()
    {
        std::vector<std::vector<std::uint8_t>> R;
        for (const TCapturedMidi& M : MidiCapture::Messages())
            R.push_back(M.Bytes);
        return R;
    }
};

TEST_F(Preview, ArrowOntoANoteRowSoundsItUntilTheKeyIsReleased)
{
    const int NoteRow = Find(1, 0x90, 60)->ListPos;
    List->ASG_EventList->setCurrentIndex(List->Model->index(NoteRow - 2, 0));
    EXPECT_FALSE(List->ASG_EventListKeyDown(VK::Down, Qt::NoModifier));
    List->ASG_EventList->setCurrentIndex(List->Model->index(NoteRow - 1, 0));   // the grid moves
    List->ASG_EventListKeyUp(VK::Down, Qt::NoModifier);
    // The velocity shown less one.
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{{0x90, 60, 99}, {0x80, 60, 64}}));
    EXPECT_FALSE(List->NotesArray[60]);

    // Down on the last row: nothing below, nothing sounds.
    MidiCapture::Clear();
    List->ASG_EventListKeyDown(VK::Down, Qt::NoModifier);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Preview, PreviewReadsTheRowsTexts)
{
    TDrumsSecForm Sec;
    TDrumsSecForm* const Saved = DrumsSecForm;
    struct TCase
    {
        const char* Name;
        const char* Channel;
        const char* Note;
        const char* Velocity;
        int DrumPart;
        bool Forced;
        std::vector<std::vector<std::uint8_t>> Expected;
    };
    const TCase Cases[] = {
        {"Melodic", "1", "C3", "100", 0, false, {{0x90, 60, 99}}},
        {"DrumNumberAndName", "1", "36 Bass Drum", "100", 1, false, {{0x90, 36, 99}}},
        {"ForcedToChannel10", "1", "C3", "1", 0, true, {{0x99, 60, 0}}},
        {"VelocityZero", "1", "C3", "0", 0, false, {}},
        {"NoChannel", "-", "C3", "100", 0, false, {}},
        {"NoNoteName", "1", "X9", "100", 0, false, {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Song.MidiData[0].DrumPart = static_cast<std::uint8_t>(C.DrumPart);
        Sec.DrumMidiChannel = 0;
        Sec.ForceToChannel10 = C.Forced;
        DrumsSecForm = &Sec;
        List->NotesArray.fill(false);
        MidiCapture::Clear();
        List->StartNotePreview(C.Channel, C.Note, C.Velocity);
        DrumsSecForm = Saved;
        EXPECT_EQ(Sent(), C.Expected);
    }
    // A new preview first silences the one still sounding.
    List->NotesArray.fill(false);
    List->StartNotePreview("1", "C3", "100");
    MidiCapture::Clear();
    List->StartNotePreview("1", "D3", "100");
    EXPECT_EQ(Sent(), (std::vector<std::vector<std::uint8_t>>{{0x80, 60, 64}, {0x90, 62, 99}}));
}

TEST_F(Preview, KeysStepTheListsAndRunTheCommands)
{
    // Ctrl+Up on the first track entry: taken, nothing changes.
    List->CB_TrackList->setCurrentIndex(0);
    EXPECT_TRUE(List->ASG_EventListKeyDown(VK::Up, Qt::ControlModifier));
    EXPECT_EQ(List->CB_TrackList->currentIndex(), 0);
    // Alt+Down steps the filter and refills later.
    EXPECT_TRUE(List->ASG_EventListKeyDown(VK::Down, Qt::AltModifier));
    EXPECT_EQ(List->CB_Filter->currentIndex(), 1);
    EXPECT_TRUE(List->UpdateTimer->isActive());
    // Ctrl+Alt+Down steps the insert kind.
    EXPECT_TRUE(List->ASG_EventListKeyDown(VK::Down, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_EQ(List->CB_Insert->currentIndex(), 1);

    EXPECT_TRUE(List->ASG_EventListKeyDown(VK::Space, Qt::NoModifier));
    EXPECT_FALSE(List->ASG_EventListKeyDown(VK::F1 + 6, Qt::ControlModifier));
    EXPECT_EQ(Commands, (std::vector<TKeyCommand>{TKeyCommand::PlayButtonClick, TKeyCommand::PME_DeleteRangeClick}));

    // With several rows selected the mouse disables the insert command, and the Insert key with it.
    EXPECT_TRUE(List->ASG_EventListKeyDown(VK::Up, Qt::AltModifier));   // all events again
    List->UpdateTimerTimer();
    SelectRows(1, 2);
    List->ASG_EventListMouseUp();
    EXPECT_FALSE(List->PM_InsertMidiEvent->isEnabled());
    const int Before = Track(1).TrkEventCounter;
    EXPECT_TRUE(List->ASG_EventListKeyDown(VK::Insert, Qt::NoModifier));
    EXPECT_EQ(Track(1).TrkEventCounter, Before);
}
}
