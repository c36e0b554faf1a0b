// The event list's cell commit driven through the window: the frame and its lookup, moving events
// by position, the channel message, controller, meta and SysEx blocks, and a saved edit read back.
#include "FakeBrowser.h"
#include "ListEditFixture.h"
#include "app/QV_Settings.h"
#include "editors/QV_KeyEditor.h"
#include "editors/QV_ListEditor_Commit.h"
#include "editors/QV_SysexEditLabels.h"
#include "song/QV_SongNotifier.h"
#include "support/TempRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

namespace {
std::string B(std::initializer_list<int> Bytes)
{
    std::string S;
    for (int X : Bytes)
        S += static_cast<char>(X);
    return S;
}

// Counts the events of one type that reach the objects it filters.
class TEventCounter : public QObject
{
public:
    TEventCounter(QEvent::Type Type, int& Count) : FType(Type), FCount(Count) {}
    bool eventFilter(QObject*, QEvent* E) override
    {
        FCount += E->type() == FType ? 1 : 0;
        return false;
    }

private:
    QEvent::Type FType;
    int& FCount;
};

class CellCommit : public ListEdit
{
public:
    // Opens the cell's editor as the grid does, types Text into it and closes it.
    TCellEditor Edit(int Row, int Column, const QString& Text)
    {
        List->ASG_EventList->setCurrentIndex(List->Model->index(Row - 1, Column));
        const TCellEditor Ed = List->ASG_EventListGetEditorType(Column, Row);
        List->Model->setData(List->Model->index(Row - 1, Column), Text, Qt::EditRole);
        List->ASG_EventListEditingDone();
        return Ed;
    }
    QString Cell(int Row, int Column) const { return List->Model->CellText(Row - 1, Column); }
    // Every event still in track T, linked both ways and in position order up to its End of Track.
    void ExpectIntact(int T, const std::vector<PtrMidiEvent>& Before)
    {
        std::vector<PtrMidiEvent> Now;
        PtrMidiEvent Prev = Track(T).TrkFirstEvent;
        for (PtrMidiEvent E = Prev->NextEvent; E; Prev = E, E = E->NextEvent) {
            EXPECT_EQ(E->PrevEvent, Prev);
            if (E->NextEvent)
                EXPECT_LE(E->Position, E->NextEvent->Position) << "unsorted at tick " << E->Position;
            Now.push_back(E);
        }
        EXPECT_EQ(Track(T).TrkLastEvent, Prev);
        ASSERT_FALSE(Now.empty());
        EXPECT_TRUE(IsEndOfTrack(*Now.back()));
        Now.pop_back();
        std::vector<PtrMidiEvent> A = Before, N = Now;
        std::sort(A.begin(), A.end());
        std::sort(N.begin(), N.end());
        EXPECT_EQ(A, N) << "an event left or joined the list";
    }
    std::vector<QString> Messages()
    {
        std::vector<QString> R;
        for (const TShownDialog& D : Dialogs->Shown)
            R.push_back(D.Text);
        return R;
    }
    // Conductor (tempo 120, 4/4) and track 1 with Events, the list showing track 1.
    void Song1(const TTrackBytes& Events)
    {
        LoadTrack(Events);
        Open(1);
    }
};

// The program's window, made over the settings object that is the song too: it reads the note and
// chord name setting and whether bank selects warn.
class CellCommitSettings : public CellCommit
{
public:
    const TTempRegistry Registry;
    std::unique_ptr<TSettingsFields> Settings = std::make_unique<TSettingsFields>();
    TMidiFunctions SettingsFn{*Settings};

    void SetUp() override
    {
        CellCommit::SetUp();
        MidiFunctions = &SettingsFn;
        Edited = Settings.get();
    }
    void TearDown() override
    {
        List.reset();
        Settings->ClearMidiMemory();
        CellCommit::TearDown();
    }
    void SettingsSong1(const TTrackBytes& Events)
    {
        List.reset();
        Settings->ClearMidiMemory();
        const TBytes File = TrackFile(Events);
        ASSERT_TRUE(SettingsFn.LoadMidiFileData(AByte(File.begin(), File.end())));
        List = std::make_unique<TEventListForm>(Settings.get());
        ShowEntry(1);
    }
};

// --- The frame ---

TEST_F(CellCommit, UnchangedCellEndsTheCommitAndLaterBlocksWait)
{
    Song1(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(4000));
    const PtrMidiEvent On = Find(1, 0x90, 60);
    List->ASG_EventListGetEditorType(7, 1);   // a velocity edit waits
    List->Model->SetCellText(0, 7, "90");
    Edit(1, 1, Cell(1, 1));                   // the position editor closes unchanged
    EXPECT_EQ(List->EditPositionOnRow, 0);
    EXPECT_EQ(On->Value[2], 100);
    EXPECT_EQ(List->EditNoteValueOnRow, 1);
    // A guard on the header row or past the grid is skipped and kept; the next block runs.
    List->EditPositionOnRow = List->Model->EventRows() + 1;
    List->EditPositionPrev = "x";
    List->ASG_EventListEditingDone();
    EXPECT_EQ(List->EditPositionOnRow, List->Model->EventRows() + 1);
    EXPECT_EQ(On->Value[2], 90);
    EXPECT_EQ(List->EditNoteValueOnRow, 0);
}

TEST_F(CellCommit, ChangedNotesRepaintTheKeyEditorOfTheirTrack)
{
    Song1(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).Ev(0, {0xB0, 7, 90}).End(4000));
    TKeyEditorForm Keys(&Song);
    KeyEditorForm = &Keys;
    Keys.resize(200, 100);
    Keys.show();
    int Paints = 0;
    TEventCounter Counter(QEvent::Paint, Paints);
    Keys.installEventFilter(&Counter);
    for (const auto& [Track, Row, Column, Text, Painted] :
         {std::tuple{1, 1, 7, "90", true}, std::tuple{1, 1, 7, "90", false},   // unchanged
          std::tuple{2, 1, 7, "80", false}, std::tuple{1, 2, 7, "70", false}}) {   // not a note
        SCOPED_TRACE(std::string(Text) + " on " + std::to_string(Row));
        QApplication::processEvents();
        Paints = 0;
        Keys.ShowingTrack = Track;
        Edit(Row, Column, Text);
        QApplication::processEvents();
        EXPECT_EQ(Paints > 0, Painted);
    }
    KeyEditorForm = nullptr;
}

TEST_F(CellCommit, RefusedPositionClearsItsGuardAndTheNextEditIsItsOwn)
{
    Song1(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End(4000));
    Edit(1, 1, "1:2");
    EXPECT_EQ(List->EditPositionOnRow, 0);
    EXPECT_EQ(Cell(1, 1), "001.01.000");
    Edit(1, 7, "70");
    EXPECT_EQ(Find(1, 0x90, 60)->Value[2], 70);
}

TEST_F(CellCommit, LookupCountsRowsAsTheFilterAndTheFormat0EntryShowThem)
{
    Fn.UnmixFormat0 = false;
    // Format 0: tempo, a lyric, a note on channel 1, a SysEx and a note on channel 10.
    Load(TSmfBuilder(480, 0)
             .Track(TTrackBytes()
                        .Meta(0, 0x51, B({0x07, 0xA1, 0x20}))
                        .Meta(0, 0x58, B({4, 2, 24, 8}))
                        .Meta(10, 0x05, "la")
                        .Ev(10, {0x90, 60, 100})
                        .Ev(10, {0x99, 36, 100})
                        .Sysex(10, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                        .Ev(100, {0x80, 60, 0})
                        .Ev(0, {0x89, 36, 0})
                        .Ev(10, {0x90, 62, 80})
                        .Ev(100, {0x80, 62, 0})
                        .End(1000))
             .Bytes());
    ASSERT_EQ(Song.MidiFileFormat, 0);
    List = std::make_unique<TEventListForm>(&Song);
    List->FillTrackList();
    const auto Entry = [&](int E, int Filter) {
        List->CB_TrackList->setCurrentIndex(E);
        List->CB_Filter->setCurrentIndex(Filter);
        List->PrevFilterIndex = Filter;
        List->CB_TrackListChange(E);
    };
    Entry(0, 0);   // master: the tempo and the time signature
    Edit(1, 7, "60");
    PtrMidiEvent Tempo = nullptr;
    for (PtrMidiEvent E : Events(0))
        if (E->Command == 0xFF && E->MType == 81)
            Tempo = E;
    ASSERT_TRUE(Tempo);
    EXPECT_EQ(Tempo->Meta, B({0x0F, 0x42, 0x40}));
    Entry(1, 0);   // channel 1 with the text metas: the lyric, then the notes
    Edit(1, 7, "lo");
    Edit(3, 7, "50");
    EXPECT_EQ(Find(0, 0x90, 62)->Value[2], 50);
    Entry(1, 1);   // notes only: row 2 is the second note-on
    Edit(2, 7, "40");
    EXPECT_EQ(Find(0, 0x90, 62)->Value[2], 40);
    EXPECT_EQ(Find(0, 0x90, 60)->Value[2], 100);
    Entry(10, 0);  // channel 10 with the SysEx
    Edit(2, 7, "7E 7F 09 02");
    PtrMidiEvent Sysex = nullptr;
    for (PtrMidiEvent E : Events(0))
        if (E->Command == 0xF0)
            Sysex = E;
    ASSERT_TRUE(Sysex);
    EXPECT_EQ(Sysex->Meta, B({0x7E, 0x7F, 0x09, 0x02, 0xF7}));
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(CellCommit, LookupNeverFindsEmptyEventsNorTheListsLastEvent)
{
    // An empty text before the volume; the expression is the track's last event once its End of
    // Track is gone, which the list still shows.
    Song1(TTrackBytes().Meta(0, 0x01, "").Ev(0, {0xB0, 7, 90}).Ev(10, {0xB0, 11, 100}).End(0));
    {
        TSongLockGuard Lock(Song.SongLock);
        UnlinkEvent(Track(1), Track(1).TrkLastEvent);
    }
    Open(1);
    ASSERT_EQ(List->Model->EventRows(), 2);
    Edit(1, 7, "80");
    EXPECT_EQ(Find(1, 0xB0, 7)->Value[2], 80);
    Edit(2, 7, "70");
    EXPECT_EQ(Track(1).TrkLastEvent->Value[2], 100);
    EXPECT_EQ(Messages(), std::vector<QString>{"Error searching for midi event to change the value of controller."});
    EXPECT_EQ(List->EditCtrlValueOnRow, 0);
}

// --- Block 1: position ---

TEST_F(CellCommit, PositionTextsMoveTheEventOrAreRefused)
{
    struct TCase
    {
        const char* Text;
        int Tick;            // -1: refused, the event stays at 100
        const char* Shown;   // the cell after the commit
        const char* Message; // the deferred message, or the dialog of a refused character
    };
    const TCase Cases[] = {
        {"5", 7680, "005.01.000", ""},
        {"5.", 7680, "005.01.000", ""},
        {"5.0", 7680, "005.01.000", ""},
        {"5.3.", 8640, "005.03.000", ""},
        {".2.3", 483, "001.02.003", ""},
        {"65536.2", 480, "001.02.000", ""},
        {"3.2.65536", 4320, "003.02.000", ""},
        {"1:2:3", -1, "001.01.100", "Please don't use invalid characters."},
        {"", -1, "001.01.100", ""},
        {"3.5", -1, "001.01.100", "Position not valid: beats greater than 4 are not allowed. Please enter again!"},
        {"3.1.480", -1, "001.01.100", "Position not valid: ticks greater than 479 are not allowed. Please enter again!"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        Dialogs->Shown.clear();
        Song1(TTrackBytes().Ev(100, {0xB0, 7, 90}).Ev(40000, {0xB0, 11, 100}).End(0));
        const PtrMidiEvent E = Find(1, 0xB0, 7);
        const auto Before = Events(1);
        Edit(1, 1, C.Text);
        EXPECT_EQ(E->Position, C.Tick < 0 ? 100 : C.Tick);
        EXPECT_EQ(Cell(1, 1), C.Shown);
        EXPECT_EQ(List->EditPositionOnRow, 0);
        const QString Shown = Dialogs->Shown.empty() ? List->MessageText : Dialogs->Shown.front().Text;
        EXPECT_EQ(Shown, C.Message);
        ExpectIntact(1, Before);
        if (C.Tick >= 0) {
            EXPECT_EQ(List->TracePosition, C.Shown);
            FireRefresh();
            EXPECT_EQ(Cell(E->ListPos, 1), C.Shown);
        }
    }
}

TEST_F(CellCommit, PositionLimitsFollowTheSongEndAndTheMetre)
{
    Song1(TTrackBytes().Ev(100, {0xB0, 7, 90}).Ev(40000, {0xB0, 11, 100}).End(0));
    const PtrMidiEvent E = Find(1, 0xB0, 7);
    const int End = Song.MaxSongPosition;
    const QString EndText = List->TicksToStr(End);
    Edit(1, 1, List->TicksToStr(End + 1));
    EXPECT_EQ(E->Position, 100);
    QString Colons = EndText;
    Colons.replace('.', ':');
    Colons.remove(0, Colons.indexOf(QRegularExpression("[1-9]")));
    EXPECT_EQ(List->MessageText, "Position greater than " + Colons + " is not allowed. Please enter again!");
    Edit(1, 1, EndText);   // the end itself is allowed
    EXPECT_EQ(E->Position, End);
    const int LastMeasure = Song.TimeZone[static_cast<std::size_t>(Song.TimeZoneElements - 1)].Measure;
    Edit(E->ListPos, 1, QString::number(LastMeasure + 1));
    EXPECT_EQ(List->MessageText, "Position not valid: measures greater than " + QString::number(LastMeasure)
                                     + " are not allowed. Please enter again!");

    // 3/4: a fourth beat is refused; 6/8 at 480: beats of 240 ticks, tick texts of three digits.
    for (const auto& [Num, Exp, Text, Message] :
         {std::tuple{3, 2, "2.4", "Position not valid: beats greater than 3 are not allowed. Please enter again!"},
          std::tuple{6, 3, "2.1.240", "Position not valid: ticks greater than 239 are not allowed. Please enter again!"}}) {
        SCOPED_TRACE(Text);
        Load(TSmfBuilder(480)
                 .Track(TTrackBytes().Meta(0, 0x51, B({0x07, 0xA1, 0x20})).Meta(0, 0x58, B({Num, Exp, 24, 8})).End(0))
                 .Track(TTrackBytes().Ev(100, {0xB0, 7, 90}).Ev(40000, {0xB0, 11, 100}).End(0))
                 .Bytes());
        Open(1);
        Edit(1, 1, Text);
        EXPECT_EQ(List->MessageText, Message);
        EXPECT_EQ(Find(1, 0xB0, 7)->Position, 100);
    }
    Edit(1, 1, "2.2.5");   // 6/8: a measure of six eighths
    EXPECT_EQ(Cell(1, 1), "002.02.005");
    EXPECT_EQ(Find(1, 0xB0, 7)->Position, 1440 + 240 + 5);
}

TEST_F(CellCommit, MovedNoteTakesItsNoteOffAlong)
{
    const auto Fresh = [&] {
        // Note 60 of 960 ticks at 0, the same key again at 1920, a controller at 3840.
        Song1(TTrackBytes()
                  .Ev(0, {0x90, 60, 100})
                  .Ev(960, {0x80, 60, 0})
                  .Ev(960, {0x90, 60, 90})
                  .Ev(480, {0x80, 60, 0})
                  .Ev(1440, {0xB0, 7, 90})
                  .Ev(4000, {0xB0, 11, 100})   // the song's end
                  .End(0));
    };
    struct TCase
    {
        const char* Text;
        const char* Length;   // the length cell, or nullptr as listed
        int On, Off;
        const char* Message;
    };
    for (const TCase& C : {TCase{"3", nullptr, 3840, 4800, ""},
                           TCase{"3", "x", 3840, 3940, ""},
                           // Lands behind the controller on its tick.
                           TCase{"1.4", nullptr, 1440, 1919,
                                 "Another note starts at \"002.01.000\", therefor the note will be shortened!"}}) {
        SCOPED_TRACE(C.Text);
        Fresh();
        const PtrMidiEvent On = Find(1, 0x90, 60), Off = Find(1, 0x80, 60);
        const auto Before = Events(1);
        if (C.Length)
            List->Model->SetCellText(0, 6, C.Length);
        Edit(1, 1, C.Text);
        EXPECT_EQ(On->Position, C.On);
        EXPECT_EQ(Off->Position, C.Off);
        EXPECT_EQ(List->MessageText, C.Message);
        ExpectIntact(1, Before);
        if (C.On == 3840)
            EXPECT_EQ(On->PrevEvent, Find(1, 0xB0, 7));
    }
    // A note-off past the song end is placed at the end, still in the list.
    Fresh();
    const PtrMidiEvent On = Find(1, 0x90, 60), Off = Find(1, 0x80, 60);
    const auto Before = Events(1);
    Edit(1, 1, List->TicksToStr(Song.MaxSongPosition - 10));
    EXPECT_EQ(Off->Position, Song.MaxSongPosition);
    EXPECT_EQ(On->Position, Song.MaxSongPosition - 10);
    ExpectIntact(1, Before);
}

TEST_F(CellCommit, MovedProgramChangeTakesOnlyItsOwnBankSelects)
{
    const auto Fresh = [&] {
        Song1(TTrackBytes()
                  .Ev(0, {0xB0, 0, 1})
                  .Ev(0, {0xB0, 32, 2})
                  .Ev(10, {0xC0, 5})
                  .Ev(1910, {0xC0, 7})   // a later program change without bank selects of its own
                  .Ev(8000, {0xB0, 11, 100})
                  .End(0));
    };
    for (const auto& [Row, Text, Tick, BanksMove] :
         {std::tuple{3, "3", 3840, true}, std::tuple{4, "3", 3840, false}, std::tuple{3, "1.1.2", 2, true}}) {
        SCOPED_TRACE(std::to_string(Row) + Text);
        Fresh();
        const PtrMidiEvent Msb = Find(1, 0xB0, 0), Lsb = Find(1, 0xB0, 32);
        const PtrMidiEvent Pc = Find(1, 0xC0, Row == 3 ? 5 : 7);
        const auto Before = Events(1);
        Edit(Row, 1, Text);
        EXPECT_EQ(Pc->Position, Tick);
        EXPECT_EQ(Msb->Position, BanksMove ? std::max(Tick - 4, 0) : 0);
        EXPECT_EQ(Lsb->Position, BanksMove ? std::max(Tick - 2, 0) : 0);
        if (BanksMove) {
            EXPECT_EQ(Msb->NextEvent, Lsb);   // still ahead of their program change
            EXPECT_EQ(Lsb->NextEvent, Pc);
        }
        ExpectIntact(1, Before);
    }
}

TEST_F(CellCommit, MovingATempoEventRebuildsTheTempoMap)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes()
                        .Meta(0, 0x51, B({0x07, 0xA1, 0x20}))
                        .Meta(0, 0x58, B({4, 2, 24, 8}))
                        .Meta(7680, 0x51, B({0x0F, 0x42, 0x40}))   // 60 bpm from measure 5
                        .End(0))
             .Track(TTrackBytes().Ev(16000, {0xB0, 11, 100}).End(0))
             .Bytes());
    Open(0);
    Player->TimePosition = 5000;
    ShowTempoAt(Song, 5000);
    EXPECT_EQ(Song.CurrentTempo, 120);
    Edit(3, 1, "2");
    EXPECT_EQ(Song.CurrentTempo, 60);
    ASSERT_GE(Song.TimeZoneElements, 2);
    EXPECT_EQ(Song.TimeZone[1].SongPosition, 1920);
}

TEST_F(CellCommit, EventMovedPastItsTracksEndStaysInTheList)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes().Meta(0, 0x51, B({0x07, 0xA1, 0x20})).Meta(0, 0x58, B({4, 2, 24, 8})).End(0))
             .Track(TTrackBytes().Ev(100, {0xB0, 7, 90}).Ev(0, {0x90, 60, 9}).Ev(100, {0x80, 60, 0}).End(800))
             .Track(TTrackBytes().Ev(100, {0xB0, 7, 90}).Ev(40000, {0xB0, 11, 100}).End(0))
             .Bytes());
    Open(1);
    Track(1).TrkLastEvent->Position = 1000;   // a track that ends before the song does
    const auto Before = Events(1);
    Edit(1, 1, "10");
    EXPECT_EQ(Find(1, 0xB0, 7)->Position, 17280);
    EXPECT_TRUE(IsEndOfTrack(*Find(1, 0xB0, 7)->NextEvent));
    FireRefresh();
    const PtrMidiEvent On = Find(1, 0x90, 60);
    Edit(On->ListPos, 1, "12");   // the note goes, its note-off behind it
    EXPECT_EQ(On->Position, 21120);
    EXPECT_EQ(On->NextEvent, Find(1, 0x80, 60));
    ExpectIntact(1, Before);
    EXPECT_EQ(Track(1).TrkLastEvent->Position, 21120 + 100);   // the track now ends with it
}

// The track's play, loop start and loop end pointers do not go along with a moved event: they
// stand on the event that followed it.
TEST_F(CellCommit, MovedEventLeavesTheTracksPlayAndLoopPointersBehind)
{
    Load(TSmfBuilder(480)
             .Track(TTrackBytes().Meta(0, 0x51, B({0x07, 0xA1, 0x20})).Meta(0, 0x58, B({4, 2, 24, 8})).End(0))
             .Track(TTrackBytes().Ev(100, {0xB0, 7, 90}).Ev(0, {0x90, 60, 9}).Ev(8000, {0x80, 60, 0}).End(0))
             .Bytes());
    Open(1);
    const PtrMidiEvent Moved = Find(1, 0xB0, 7);
    const PtrMidiEvent Behind = Moved->NextEvent;
    for (PtrMidiEvent* Anchor : {&Track(1).TrkPlayEvent, &Track(1).TrkLoopStart, &Track(1).TrkLoopEnd})
        *Anchor = Moved;
    Edit(1, 1, "3");   // row 1: the controller
    ASSERT_EQ(Moved->Position, 3840) << List->MessageText.toStdString();
    EXPECT_EQ(Track(1).TrkPlayEvent, Behind);
    EXPECT_EQ(Track(1).TrkLoopStart, Behind);
    EXPECT_EQ(Track(1).TrkLoopEnd, Behind);
}

// --- Blocks 2, 4, 6, 7, 8, 11: channel messages ---

TEST_F(CellCommit, ChannelMessageValuesAreStoredOrRefused)
{
    // Row 1 note 60 (480 ticks), row 2 program 6, row 3 pitch bend, row 4 note 60 again at 1920.
    const auto Fresh = [&] {
        Song1(TTrackBytes()
                  .Ev(0, {0x90, 60, 100})
                  .Ev(480, {0x80, 60, 0})
                  .Ev(0, {0xC0, 5})
                  .Ev(480, {0xE0, 0, 64})
                  .Ev(960, {0x90, 60, 90})
                  .Ev(480, {0x80, 60, 0})
                  .Ev(1520, {0xB0, 11, 100})   // the last event; the song ends 10 ticks later
                  .End(0));
        List->ShowMsbLsbPcMessage = false;   // the editors' own warning is not under test here
    };
    struct TCase
    {
        const char* Name;
        int Row, Column;
        const char* Text;
        std::function<void(CellCommit&)> Check;
        const char* Shown = nullptr;   // the cell afterwards, when not the typed text
        const char* Message = "";
    };
    const TFakeBrowser Gm(0);
    const auto Note = [](CellCommit& T, int Status) { return T.Find(1, Status, 60); };
    const std::vector<TCase> Cases = {
        {"ChannelOfANote", 1, 3, "10", [&](CellCommit& T) {
             EXPECT_EQ(Note(T, 0x99)->Position, 0);
             EXPECT_EQ(Note(T, 0x89)->Position, 480);
         }},
        {"ChannelOfAProgramChange", 2, 3, "10", [](CellCommit& T) { EXPECT_TRUE(T.Find(1, 0xC9, 5)); }},
        {"ProgramOne", 2, 5, "1", [](CellCommit& T) {
             EXPECT_TRUE(T.Find(1, 0xC0, 0));
             EXPECT_EQ(T.List->EditProgChangeOnRow, -1);
             EXPECT_EQ(T.Cell(2, 7), "V -1/-1/5");   // the new voice's name comes with the refresh
             T.FireRefresh();
             EXPECT_EQ(T.Cell(2, 7), "V -1/-1/0");
         }},
        {"Program128", 2, 5, "128", [](CellCommit& T) { EXPECT_TRUE(T.Find(1, 0xC0, 127)); }},
        {"NoteName", 4, 5, "D3", [](CellCommit& T) {
             EXPECT_EQ(T.Find(1, 0x90, 62)->Position, 1920);
             EXPECT_EQ(T.Find(1, 0x80, 62)->Position, 2400);
         }},
        {"NoteNameUnknown", 4, 5, "Q9", [](CellCommit& T) { EXPECT_TRUE(T.Find(1, 0x80, 60)); }, "C3"},
        {"LengthOne", 1, 6, "1", [&](CellCommit& T) { EXPECT_EQ(Note(T, 0x80)->Position, 480); }, "480",
         "Note length too short!"},
        {"LengthTwo", 1, 6, "2", [&](CellCommit& T) { EXPECT_EQ(Note(T, 0x80)->Position, 2); }},
        {"LengthPastTheEnd", 4, 6, "9999", [](CellCommit& T) {
             PtrMidiEvent Off = nullptr;
             for (PtrMidiEvent E : T.Events(1))
                 if (E->Command == 0x80)
                     Off = E;
             EXPECT_EQ(Off->Position, T.Find(1, 0xB0, 11)->Position + 9);
         }, "2009",
         "Note length cut to fit the song length!"},
        {"LengthOverTheSameNote", 1, 6, "3000", [&](CellCommit& T) { EXPECT_EQ(Note(T, 0x80)->Position, 1919); },
         "1919", "Another note starts at \"002.01.000\", therefor the note will be shortened!"},
        {"BendZero", 3, 6, "0", [](CellCommit& T) { EXPECT_TRUE(T.Find(1, 0xE0, 0) && T.Find(1, 0xE0, 0)->Value[2] == 64); }},
        {"BendLowest", 3, 6, "-8192", [](CellCommit& T) { EXPECT_EQ(T.Find(1, 0xE0, 0)->Value[2], 0); }},
        {"BendHighest", 3, 6, "8191", [](CellCommit& T) { EXPECT_EQ(T.Find(1, 0xE0, 127)->Value[2], 127); }},
        {"BendTooHigh", 3, 6, "8192", [](CellCommit& T) { EXPECT_EQ(T.Find(1, 0xE0, 0)->Value[2], 64); }, "0"},
        {"Velocity", 1, 7, "90", [&](CellCommit& T) {
             EXPECT_EQ(Note(T, 0x90)->Value[2], 90);
             EXPECT_EQ(Note(T, 0x80)->Value[2], 90);
         }},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Fresh();
        const auto Before = Events(1);
        Edit(C.Row, C.Column, C.Text);
        C.Check(*this);
        EXPECT_EQ(Cell(C.Row, C.Column), C.Shown ? C.Shown : C.Text);
        EXPECT_EQ(List->MessageText, C.Message);
        ExpectIntact(1, Before);
        EXPECT_TRUE(Dialogs->Shown.empty());
    }
    // A drum channel's entry is the note number and the sound's name.
    Fresh();
    Song.MidiData[0].DrumPart = 1;
    Edit(4, 5, "36 Kick");
    EXPECT_TRUE(Find(1, 0x90, 36) && Find(1, 0x80, 36));
}

// --- Blocks 3 and 9: controllers ---

TEST_F(CellCommit, RenumberedControllerTakesItsNumbersDefaultValue)
{
    for (const auto& [Number, Name, Value] : {std::tuple{"10", "Panorama", 64}, std::tuple{"11", "Expression", 127},
                                             std::tuple{"0", "Bank MSB", 0}, std::tuple{"1", "Modulation", 0},
                                             std::tuple{"32", "Bank LSB", 0}, std::tuple{"3", "", 33}}) {
        SCOPED_TRACE(Number);
        Song1(TTrackBytes().Ev(0, {0xB0, 5, 33}).Ev(4000, {0xB0, 12, 1}).End(0));
        const PtrMidiEvent E = Find(1, 0xB0, 5);
        Edit(1, 5, Number);
        EXPECT_EQ(E->Value[1], QString(Number).toInt());
        EXPECT_EQ(E->Value[2], Value);
        EXPECT_EQ(Cell(1, 6), Name);
        EXPECT_EQ(Cell(1, 7), QString::number(Value));
    }
    // The active channel's only pan renumbered: none is left, the panel shows the default and the
    // event keeps the value its row shows.
    Song1(TTrackBytes().Ev(0, {0xB0, 10, 20}).Ev(4000, {0xB0, 12, 1}).End(0));
    Song.ReadFirstValues();
    const PtrMidiEvent Pan = Find(1, 0xB0, 10);
    Views.Sliders.clear();
    Edit(1, 5, "12");
    EXPECT_EQ(Song.FirstControllers[0][10], nullptr);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[10].Event, nullptr);
    EXPECT_EQ(Views.Sliders, (std::vector<std::pair<int, int>>{{10, 64}}));
    EXPECT_EQ(Pan->Value[2], 20);
    EXPECT_EQ(Cell(1, 7), "20");
}

TEST_F(CellCommit, RenumberingKeepsTheChannelsControllerState)
{
    // Channel 1 (the active one): three pan events; channel 4: one volume event.
    Song1(TTrackBytes()
              .Ev(0, {0xB0, 10, 20})
              .Ev(0, {0xB3, 7, 90})
              .Ev(960, {0xB0, 10, 30})
              .Ev(960, {0xB0, 10, 40})
              .Ev(4000, {0xB0, 12, 1})
              .End(0));
    Song.ReadFirstValues();
    const std::vector<PtrMidiEvent> Pans{Find(1, 0xB0, 10), Events(1)[2], Events(1)[3]};
    const PtrMidiEvent Volume = Find(1, 0xB3, 7);
    ASSERT_EQ(Song.FirstControllers[0][10], Pans[0]);
    Player->TimePosition = 100000;   // beyond the third pan event
    Views.ControllerShown = 10;
    Edit(1, 5, "12");
    EXPECT_EQ(Song.FirstControllers[0][10], Pans[1]);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[10].Event, Pans[1]);
    EXPECT_EQ(Views.Sliders, (std::vector<std::pair<int, int>>{{10, 30}}));
    EXPECT_EQ(Views.ControllerRefreshes, 1);

    // The only volume of a channel that is not the active one: its strip shows the default.
    Edit(2, 5, "13");
    EXPECT_EQ(Song.FirstControllers[3][7], nullptr);
    EXPECT_EQ(Song.MidiData[3].CtrlArray[7].Event, nullptr);
    EXPECT_EQ(Views.Faders, (std::vector<std::pair<int, int>>{{3, 100}}));
    EXPECT_EQ(Volume->Value[2], 90);

    // Renumbered to a volume before the channel's first one: it becomes the first and in effect.
    Views.Faders.clear();
    Edit(1, 5, "7");
    EXPECT_EQ(Song.FirstControllers[0][7], Pans[0]);
    EXPECT_EQ(Views.Faders, (std::vector<std::pair<int, int>>{{0, 20}}));

    // A bank select posts the sound-selection warning once per run and refreshes the list.
    EXPECT_TRUE(List->ShowMsbLsbPcMessage);
    Edit(3, 5, "0");
    EXPECT_FALSE(List->ShowMsbLsbPcMessage);
    EXPECT_TRUE(List->MessageText.startsWith("The controllers \"0\" and \"32\""));
    EXPECT_TRUE(List->MessageText.endsWith("Leave the change only if you know exactly what you are doing."));
    EXPECT_TRUE(List->UpdateTimer->isActive());
    EXPECT_EQ(Song.FirstControllers[0][0], Pans[1]);
    List->MessageText.clear();
    Edit(4, 5, "32");
    EXPECT_TRUE(List->MessageText.isEmpty());
}

TEST_F(CellCommit, ControllerValueMovesTheSliderOnlyOfItsBoundEvent)
{
    // Channel 1: two volumes, a modulation, a bank select, a damper; channel 3: a pan.
    Song1(TTrackBytes()
              .Ev(0, {0xB0, 7, 90})
              .Ev(0, {0xB0, 1, 5})
              .Ev(0, {0xB2, 10, 64})
              .Ev(0, {0xB0, 0, 0})
              .Ev(0, {0xB0, 64, 0})
              .Ev(960, {0xB0, 7, 80})
              .Ev(4000, {0xB0, 12, 1})
              .End(0));
    Song.ReadFirstValues();   // the state at the song start: the first events are bound
    Views.ControllerShown = 10;
    Edit(6, 7, "70");   // the second volume: not bound
    EXPECT_EQ(Events(1)[5]->Value[2], 70);
    EXPECT_TRUE(Views.Faders.empty());
    Edit(1, 7, "60");
    EXPECT_EQ(Views.Faders, (std::vector<std::pair<int, int>>{{0, 60}}));
    Edit(3, 7, "30");   // a bound pan of a channel that is not the active one
    EXPECT_EQ(Song.MidiData[2].CtrlArray[10].Value, 30);
    EXPECT_TRUE(Views.Sliders.empty());
    EXPECT_EQ(Views.ControllerRefreshes, 1);
    Edit(2, 7, "9");    // modulation: the state, no slider
    EXPECT_EQ(Song.MidiData[0].CtrlArray[1].Value, 9);
    EXPECT_TRUE(Views.Sliders.empty());
    Edit(4, 7, "3");    // a bank select: the list is described anew
    EXPECT_EQ(Song.MidiData[0].CtrlArray[0].Value, 0);
    EXPECT_TRUE(List->UpdateTimer->isActive());
    Edit(5, 7, "127");  // a damper pedal: only the event
    EXPECT_EQ(Events(1)[4]->Value[2], 127);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[64].Value, 0);
}

TEST_F(CellCommit, RenumberingFollowsThePlayPositionAndTheControllerWindow)
{
    // Channel 1: reverb 10 at 0, reverb 20 at 480, controller 5 at 960, damper pedals at 0 and 1440,
    // chorus at 0; the player at 1.5 s (tick 1440).
    Song1(TTrackBytes()
              .Ev(0, {0xB0, 91, 10})
              .Ev(0, {0xB0, 64, 127})
              .Ev(0, {0xB0, 93, 50})
              .Ev(480, {0xB0, 91, 20})
              .Ev(480, {0xB0, 5, 33})
              .Ev(480, {0xB0, 64, 0})
              .Ev(4000, {0xB0, 12, 1})
              .End(0));
    Song.ReadFirstValues();
    Player->TimePosition = 1500;
    Song.MidiData[0].CtrlArray[91] = {Events(1)[3], 20};   // the reverb in effect there
    const PtrMidiEvent Renumbered = Events(1)[4];
    Views.ControllerShown = 93;
    Edit(5, 5, "91");   // after the reverb in effect, before the player: it takes over
    EXPECT_EQ(Song.MidiData[0].CtrlArray[91].Event, Renumbered);
    EXPECT_EQ(Views.Sliders, (std::vector<std::pair<int, int>>{{91, 33}}));
    EXPECT_EQ(Views.ControllerRefreshes, 0);
    Edit(3, 5, "7");    // the first chorus leaves 93: none is left, the window shows it
    EXPECT_EQ(Song.FirstControllers[0][93], nullptr);
    EXPECT_EQ(Views.ControllerRefreshes, 1);
    EXPECT_EQ(Views.Sliders.back(), (std::pair<int, int>{93, 0}));
    Edit(5, 5, "93");   // and a chorus again
    EXPECT_EQ(Views.ControllerRefreshes, 2);
    Views.ControllerShown = 7;
    Edit(3, 5, "8");    // away from 7: the window is never asked
    EXPECT_EQ(Views.ControllerRefreshes, 2);
    // The first damper pedal renumbered: the next one is the channel's first, and no slider moves.
    Views.Sliders.clear();
    Views.Faders.clear();
    Edit(2, 5, "66");
    EXPECT_EQ(Song.FirstControllers[0][64], Events(1)[5]);
    EXPECT_TRUE(Views.Sliders.empty());
    EXPECT_TRUE(Views.Faders.empty());
}

TEST_F(CellCommit, OtherTracksEventsAreNotTheChannelsNextAndUnchangedValuesChangeNothing)
{
    // Track 1 holds channel 1's only pan event; track 2 another pan of channel 1.
    Load(TSmfBuilder(480)
             .Track(TTrackBytes().Meta(0, 0x51, B({0x07, 0xA1, 0x20})).Meta(0, 0x58, B({4, 2, 24, 8})).End(0))
             .Track(TTrackBytes().Ev(0, {0xB0, 10, 20}).Ev(4000, {0xB0, 12, 1}).End(0))
             .Track(TTrackBytes().Ev(10, {0xB0, 10, 90}).End(0))
             .Bytes());
    Open(1);
    int Changes = 0;
    QObject::connect(&Song.Notifier(), &TSongNotifier::Changed, List.get(), [&] { ++Changes; });
    Edit(1, 7, Cell(1, 7));   // the value the cell showed
    Edit(1, 5, Cell(1, 5));   // the number the cell showed
    EXPECT_EQ(Changes, 0);
    Edit(1, 5, "12");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Song.FirstControllers[0][10], nullptr);   // track 2 is not searched
    EXPECT_EQ(Song.MidiData[0].CtrlArray[10].Event, nullptr);
}

TEST_F(CellCommit, ControllerMovedToAnotherChannelLeavesItsOldChannelsState)
{
    // Channel 1 (the active one): its only pan event and a bank select; channel 2 has neither.
    Song1(TTrackBytes().Ev(0, {0xB0, 10, 20}).Ev(0, {0xB0, 0, 3}).Ev(4000, {0xB0, 12, 1}).End(0));
    Song.ReadFirstValues();
    const PtrMidiEvent Pan = Find(1, 0xB0, 10), Bank = Find(1, 0xB0, 0);
    ASSERT_EQ(Song.MidiData[0].CtrlArray[10].Event, Pan);
    Edit(1, 3, "2");
    EXPECT_EQ(Pan->Command, 0xB1);
    EXPECT_EQ(Song.FirstControllers[0][10], nullptr);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[10].Event, nullptr);
    EXPECT_EQ(Song.FirstControllers[1][10], Pan);
    EXPECT_EQ(Song.MidiData[1].CtrlArray[10].Event, Pan);
    EXPECT_EQ(Views.Sliders, (std::vector<std::pair<int, int>>{{10, 64}}));   // channel 2 is not shown
    Edit(2, 3, "3");
    EXPECT_EQ(Song.FirstControllers[0][0], nullptr);
    EXPECT_EQ(Song.MidiData[0].CtrlArray[0].Event, nullptr);
    EXPECT_EQ(Song.FirstControllers[2][0], Bank);
    EXPECT_EQ(Views.Sliders.size(), 1u);
}

TEST_F(CellCommitSettings, TypedNamesAndTheSoundSelectionWarningFollowTheSettings)
{
    // Row 1 note 60, row 2 controller 5, row 3 the XF chord C.
    const auto Fresh = [&] {
        SettingsSong1(TTrackBytes()
                          .Ev(0, {0x90, 60, 100})
                          .Ev(480, {0x80, 60, 0})
                          .Ev(0, {0xB0, 5, 33})
                          .Meta(0, 0x7F, B({0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F}))
                          .Ev(4000, {0xB0, 12, 1})
                          .End(0));
    };
    struct TCase
    {
        bool German;
        int Row, Column;
        const char* Text;
        int Key;                           // the note's key afterwards (row 1)
        std::optional<std::string> Chord;  // the chord's data afterwards (row 3), nothing: unchanged
        const char* Shown;
    };
    const std::string C = B({0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F});
    for (const TCase& T : {TCase{true, 1, 5, "H2", 59, C, "H2"},
                           TCase{true, 1, 5, "B2", 58, C, "B2"},
                           TCase{false, 1, 5, "B2", 59, C, "B2"},
                           TCase{false, 1, 5, "H2", 60, C, "C3"},   // no English name
                           TCase{true, 3, 7, "B", 60, B({0x43, 0x7B, 0x01, 0x27, 0x00, 0x7F, 0x7F}), "B"},
                           TCase{true, 3, 7, "H7", 60, B({0x43, 0x7B, 0x01, 0x37, 0x13, 0x7F, 0x7F}), "H7"},
                           TCase{true, 3, 7, "Bb7", 60, C, "C"},    // B flat, then "b7": no chord type
                           TCase{false, 3, 7, "Bb7", 60, B({0x43, 0x7B, 0x01, 0x27, 0x13, 0x7F, 0x7F}), "Bb7"}}) {
        SCOPED_TRACE(std::string(T.German ? "German " : "") + T.Text);
        Settings->UseGermanChords = T.German;
        Fresh();
        const PtrMidiEvent Chord = Events(1)[3];
        Edit(T.Row, T.Column, T.Text);
        EXPECT_EQ(Find(1, 0x90, T.Key) != nullptr && Find(1, 0x80, T.Key) != nullptr, true);
        EXPECT_EQ(Chord->Meta, T.Chord.value_or(C));
        EXPECT_EQ(Cell(T.Row, T.Column), T.Shown);
    }
    // Bank selects warn only while automatic program changes are on, and then once.
    Settings->AutoProgChange = false;
    Fresh();
    Edit(2, 5, "0");
    EXPECT_TRUE(List->MessageText.isEmpty());
    EXPECT_TRUE(List->ShowMsbLsbPcMessage);
    EXPECT_TRUE(List->UpdateTimer->isActive());
    Settings->AutoProgChange = true;
    Edit(2, 5, "32");
    EXPECT_TRUE(List->MessageText.startsWith("The controllers \"0\" and \"32\""));
    EXPECT_FALSE(List->ShowMsbLsbPcMessage);
}

// --- Blocks 5 and 10: meta events ---

TEST_F(CellCommit, MetaTypeGetsItsDefaultValue)
{
    const auto Fresh = [&] {
        // The conductor track: tempo and metre at 0, row 3 a text at 960, row 4 a tempo of 60 at 1920.
        Load(TSmfBuilder(480)
                 .Track(TTrackBytes()
                            .Meta(0, 0x51, B({0x07, 0xA1, 0x20}))
                            .Meta(0, 0x58, B({4, 2, 24, 8}))
                            .Meta(960, 0x01, "abc")
                            .Meta(960, 0x51, B({0x0F, 0x42, 0x40}))
                            .End(0))
                 .Track(TTrackBytes().Ev(4000, {0xB0, 12, 1}).End(0))
                 .Bytes());
        Open(0);
    };
    const auto ZoneAt = [&](int Tick) {
        for (int Z = 0; Z < Song.TimeZoneElements; ++Z)
            if (Song.TimeZone[static_cast<std::size_t>(Z)].SongPosition == Tick)
                return Song.TimeZone[static_cast<std::size_t>(Z)].Tempo;
        return std::uint16_t(0);
    };
    struct TCase
    {
        int Row;
        const char* Type;
        const char* Name;
        const char* Value;
        std::string Data;
    };
    for (const TCase& C : {TCase{3, "81", "Tempo", "120", B({0x07, 0xA1, 0x20})},
                           TCase{4, "1", "Text", "**** ", "**** "},
                           TCase{3, "3", "Track name", "****", "****"},
                           TCase{3, "6", "Marker", "KWLX_Scroll", "KWLX_Scroll"},
                           TCase{3, "88", "Time signature", "4/4", B({4, 2, 24, 8})},
                           TCase{3, "89", "Key signature", "C", B({0, 0})},
                           TCase{3, "127", "XF chord", "C", B({0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F})}}) {
        SCOPED_TRACE(C.Type);
        Fresh();
        int Lyrics = 0, Names = 0;
        QObject::connect(&Song.Notifier(), &TSongNotifier::LyricsChanged, List.get(), [&] { ++Lyrics; });
        QObject::connect(&Song.Notifier(), &TSongNotifier::TrackNamesChanged, List.get(), [&] { ++Names; });
        const QString TrackName = Track(0).TrkName;
        const int Chords = Song.XF_ChordsArrayElements;
        const PtrMidiEvent E = Events(0)[static_cast<std::size_t>(C.Row - 1)];
        EXPECT_EQ(ZoneAt(1920), 60);
        Edit(C.Row, 5, C.Type);
        EXPECT_EQ(E->MType, QString(C.Type).toInt());
        EXPECT_EQ(E->Meta, C.Data);
        EXPECT_EQ(E->DLength, static_cast<int>(C.Data.size()));
        EXPECT_EQ(Cell(C.Row, 6), C.Name);
        EXPECT_EQ(Cell(C.Row, 7), C.Value);
        EXPECT_EQ(Track(0).TrkName, TrackName);
        EXPECT_EQ(Names, QString(C.Type) == "3" ? 1 : 0);
        EXPECT_EQ(Lyrics, QString(C.Type) == "127" ? 1 : 0);
        EXPECT_EQ(Song.XF_ChordsArrayElements, Chords + (QString(C.Type) == "127" ? 1 : 0));
        int KeySigns = 0;   // a new key signature is not added to the song's key list
        for (const TKeySignArray& K : Song.KeySignArray)
            KeySigns += K.Elements;
        EXPECT_EQ(KeySigns, 0);
        // The tempo map follows a tempo that appears and one that goes.
        if (C.Row == 3 && QString(C.Type) == "81") {
            EXPECT_EQ(ZoneAt(960), 120);
            EXPECT_TRUE(List->UpdateTimer->isActive());
        }
        if (C.Row == 4)
            EXPECT_EQ(ZoneAt(1920), 0);
    }
}

TEST_F(CellCommit, MetaValuesAreReadByTheirType)
{
    const auto Fresh = [&] {
        Song1(TTrackBytes()
                  .Meta(0, 0x01, "abc")
                  .Meta(10, 0x04, "piano")
                  .Meta(10, 0x05, "la")
                  .Meta(10, 0x51, B({0x07, 0xA1, 0x20}))
                  .Meta(10, 0x58, B({4, 2, 24, 8}))
                  .Meta(10, 0x59, B({0, 0}))
                  .Meta(10, 0x7F, B({0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F}))
                  .Meta(10, 0x7F, B({0x41, 0x01}))
                  .Meta(10, 0x4B, B({0x01, 0x02}))
                  .Meta(10, 0x7F, B({0x43, 0x7B, 0x00, 0x58, 0x46, 0x30, 0x32, 0x00, 0x1B}))   // XF Version ID
                  .Ev(4000, {0xB0, 12, 1})
                  .End(0));
    };
    const QString Invalid = "Please don't use invalid characters.";
    struct TCase
    {
        int Row;
        const char* Text;
        std::optional<std::string> Data;   // nothing: the event keeps its data, the cell its text
        const char* Shown = nullptr;       // the cell afterwards, when not the typed or the old text
        QString Dialog = {};
    };
    const TCase Cases[] = {
        {4, "96.50", B({0x09, 0x7C, 0xC2})},
        {4, "120", B({0x07, 0xA1, 0x20})},
        {4, "0", std::nullopt},
        {4, "351", std::nullopt},
        {4, "350.90", B({0x02, 0x9B, 0xED})},
        {5, "6/8", B({6, 3, 24, 8})},
        {5, "6/6", std::nullopt, nullptr, Invalid},
        {5, "68", std::nullopt, nullptr, Invalid},
        {6, "D min", B({2, 1})},
        {6, "Bb", B({-2, 0})},
        {6, "D mol", B({2, 1})},
        {3, "***_NP_***", "\n"},
        {3, "Hallo***_NL_***", "Hallo\r"},
        {7, "F#m7", B({0x43, 0x7B, 0x01, 0x44, 0x0A, 0x7F, 0x7F})},
        {7, "C/E", B({0x43, 0x7B, 0x01, 0x31, 0x00, 0x33, 0x00})},
        {7, "Bb7/D", B({0x43, 0x7B, 0x01, 0x27, 0x13, 0x32, 0x00})},
        {7, "C/X", B({0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x7F}), "C"},
        {7, "Cxy", std::nullopt},
        {7, "Cm7(b5)", std::nullopt, nullptr, Invalid},   // seven characters: read as bytes
        {8, "7F 43 7B 00", B({0x43, 0x7B, 0x00})},
        {8, "43 7B 00", B({0x43, 0x7B, 0x00})},
        {8, "437B", B({0x43, 0x7B})},
        {8, "5", B({0x05})},
        {8, "4g", std::nullopt, nullptr, Invalid},
        {9, "0a 1", B({0x0A, 0x01})},
        {9, "zz", std::nullopt, nullptr, Invalid},
        {10, "Eb", B({0x43, 0x7B, 0x01, 0x23, 0x00, 0x7F, 0x7F})},   // short: read as a chord name
        {1, "Hallo", "Hallo"},
        {1, "", std::nullopt},   // no data would hide the event: the old text stays
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Row) + " " + C.Text);
        Fresh();
        Dialogs->Shown.clear();
        const PtrMidiEvent E = Events(1)[static_cast<std::size_t>(C.Row - 1)];
        const std::string Old = E->Meta;
        const QString OldText = Cell(C.Row, 7);
        Edit(C.Row, 7, C.Text);
        EXPECT_EQ(E->Meta, C.Data.value_or(Old));
        EXPECT_EQ(E->DLength, static_cast<int>(E->Meta.size()));
        EXPECT_EQ(Cell(C.Row, 7), C.Shown ? QString(C.Shown) : C.Data ? QString(C.Text) : OldText);
        EXPECT_EQ(Dialogs->Shown.empty() ? QString() : Dialogs->Shown.front().Text, C.Dialog);
        EXPECT_EQ(List->EditMetaValueOnRow, 0);
        if (C.Row == 8 && C.Data)
            EXPECT_EQ(Cell(C.Row, 6), "Seq.specific");
    }
    // An instrument name beginning with qvx_ignore, in any case, leaves the track out of playback.
    Fresh();
    Edit(2, 7, "QVX_Ignore this");
    EXPECT_TRUE(Track(1).TrkIgnore);
    EXPECT_EQ(Events(1)[1]->Meta, "QVX_Ignore this");
    // Format 0 knows no track to leave out: the text is stored and the user told.
    Fn.UnmixFormat0 = false;
    Load(TSmfBuilder(480, 0)
             .Track(TTrackBytes().Meta(0, 0x51, B({0x07, 0xA1, 0x20})).Meta(0, 0x04, "piano").Ev(4000, {0xB0, 12, 1}).End(0))
             .Bytes());
    Open(1);
    Dialogs->Shown.clear();
    Edit(1, 7, "qvx_ignore");
    EXPECT_FALSE(Track(0).TrkIgnore);
    EXPECT_EQ(Events(0)[1]->Meta, "qvx_ignore");
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown.front().Text, "This setting is on for midifiles in Format 1 usefull!");
    // A track name is the track's name too.
    Fresh();
    Edit(1, 5, "3");
    Edit(1, 7, "Bass");
    EXPECT_EQ(Track(1).TrkName, "Bass");
    // A key signature keeps the song's key list in step.
    Fresh();
    Song.KeySignArray.resize(2);
    Song.KeySignArray[1].ValArray = {TKeySigns{Events(1)[5], 0, 0}};
    Song.KeySignArray[1].Elements = 1;
    Edit(6, 7, "Eb min");
    EXPECT_EQ(Song.KeySignArray[1].ValArray[0].SF, 253);
    EXPECT_EQ(Song.KeySignArray[1].ValArray[0].MI, 0);
}

TEST_F(CellCommit, GermanRefusalsNameTheirCheck)
{
    Song.CurrLanguage = "Deutsch";
    Song1(TTrackBytes().Meta(0, 0x58, B({4, 2, 24, 8})).Ev(4000, {0xB0, 12, 1}).End(0));
    for (const auto& [Text, N] : {std::pair{"6/6", 2}, std::pair{"0/4", 3}, std::pair{"65/4", 3},
                                  std::pair{"68", 4}, std::pair{"6-8", 5}}) {
        Dialogs->Shown.clear();
        Edit(1, 7, Text);
        ASSERT_EQ(Dialogs->Shown.size(), 1u) << Text;
        EXPECT_EQ(Dialogs->Shown.front().Text, QString::fromUtf8("Eingabe ungültig ... ") + QString::number(N));
        EXPECT_EQ(Cell(1, 7), "4/4");
    }
    Dialogs->Shown.clear();
    Edit(1, 1, "1,2");
    EXPECT_EQ(Dialogs->Shown.front().Text, QString::fromUtf8("Eingabe ungültig ... 1"));
}

TEST_F(CellCommit, MetaTypesOfferedFollowTheEntryAndTheFormat)
{
    const QStringList Texts{"127", "9", "8", "7", "6", "5", "4", "3", "2", "1"};
    const QStringList Master1{"89", "88", "81", "75", "9", "8", "7", "6", "4", "3", "2", "1"};
    const QStringList Master0{"89", "88", "81", "75"};
    for (const auto& [Format, Entry, Types] :
         {std::tuple{1, 0, Master1}, std::tuple{1, 1, Texts}, std::tuple{0, 0, Master0}, std::tuple{0, 1, Texts}}) {
        SCOPED_TRACE(std::to_string(Format) + " entry " + std::to_string(Entry));
        Fn.UnmixFormat0 = false;
        // The tempo lies in the master entry, the lyric on channel 1 (its track in format 1).
        const TTrackBytes Events = TTrackBytes().Meta(0, 0x05, "la").Ev(0, {0x90, 60, 100}).Ev(10, {0x80, 60, 0});
        if (Format == 1)
            LoadTrack(TTrackBytes(Events).End(1000));
        else
            Load(TSmfBuilder(480, 0).Track(TTrackBytes(Events).Meta(0, 0x51, B({0x07, 0xA1, 0x20})).End(1000)).Bytes());
        ASSERT_EQ(Song.MidiFileFormat, Format);
        Open(Entry);
        const QString Shown = Cell(1, 5);
        EXPECT_EQ(Edit(1, 5, Shown).Entries, Types);   // closed unchanged: nothing happens
        EXPECT_EQ(List->EditMetaEventOnRow, 0);
        EXPECT_EQ(Cell(1, 5), Shown);
    }
}

TEST_F(CellCommit, TempoAndBarDisplaysShowTheZoneOfThePlayPosition)
{
    // Tempo 120 and 4/4 at 0 (rows 1 and 2), 60 from measure 5 (row 3, at 8 s) unless Single.
    const auto Fresh = [&](bool Single) {
        TTrackBytes Conductor = TTrackBytes().Meta(0, 0x51, B({0x07, 0xA1, 0x20})).Meta(0, 0x58, B({4, 2, 24, 8}));
        if (!Single)
            Conductor.Meta(7680, 0x51, B({0x0F, 0x42, 0x40}));
        Load(TSmfBuilder(480)
                 .Track(Conductor.End(0))
                 .Track(TTrackBytes().Ev(16000, {0xB0, 11, 100}).End(0))
                 .Bytes());
        Open(0);
    };
    struct TCase
    {
        bool Single;
        int Now, Row;
        const char* Text;
        int Zone, Tempo;
        const char* Bar;   // empty: the tempo alone is shown again
    };
    for (const TCase& C : {TCase{false, 1500, 1, "100", 0, 100, ""},
                           TCase{false, 1500, 2, "3/4", 0, 120, "2:01"},
                           TCase{false, 7999, 2, "3/4", 0, 120, "6:01"},
                           TCase{false, 9000, 2, "3/4", 1, 60, "6:03"},
                           TCase{true, 15000, 2, "3/4", 0, 120, "11:01"},
                           TCase{true, 15000, 1, "60", 0, 60, ""}}) {
        SCOPED_TRACE(std::to_string(C.Now) + " " + C.Text);
        Fresh(C.Single);
        std::vector<QString> Shown;
        QObject::connect(&Song.Notifier(), &TSongNotifier::TempoDisplayChanged, List.get(),
                         [&](const QString& Bar) { Shown.push_back(Bar); });
        Player->TimePosition = C.Now;
        Edit(C.Row, 7, C.Text);
        EXPECT_EQ(Song.CurrentTimeZone, C.Zone);
        EXPECT_EQ(Song.CurrentTempo, C.Tempo);
        EXPECT_EQ(Shown, std::vector<QString>{C.Bar});
    }
}

// --- Block 12: SysEx ---

TEST_F(CellCommit, TypedSysexIsStoredInNormalFormAndNamed)
{
    const auto Fresh = [&] {
        Song1(TTrackBytes()
                  .Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                  .Sysex(10, {0x43, 0x10, 0x7F, 0x12, 0x01, 0x02, 0xF7})
                  .Ev(4000, {0xB0, 12, 1})
                  .End(0));
    };
    struct TCase
    {
        const char* Typed;
        std::optional<std::string> Data;
        const char* Shown;
        QString Dialog = {};
    };
    const TCase Cases[] = {
        {"f0 7e 7f 09 01 f7", B({0x7E, 0x7F, 0x09, 0x01, 0xF7}), "7E 7F 09 01 F7"},
        {"7E7F0901F7", B({0x7E, 0x7F, 0x09, 0x01, 0xF7}), "7E 7F 09 01 F7"},
        {"7e 7f 9 1", B({0x7E, 0x7F, 0x09, 0x01, 0xF7}), "7E 7F 09 01 F7"},
        {"F0", B({0xF7}), "F7"},
        {"F7", B({0xF7}), "F7"},
        {"123", B({0x12, 0x03, 0xF7}), "12 03 F7"},
        {"41 10 42 12 40 00 7F 00 41 F7", B({0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),
         "41 10 42 12 40 00 7F 00 41 F7"},
        {"43 10 7F 12 01 05", B({0x43, 0x10, 0x7F, 0x12, 0x01, 0x05, 0xF7}), "43 10 7F 12 01 05 F7"},
        {"G", std::nullopt, "43 10 7F 12 01 02 F7", "Please don't use invalid characters."},
        {"43,10", std::nullopt, "43 10 7F 12 01 02 F7", "Please don't use invalid characters."},
        {"43-10", std::nullopt, "43 10 7F 12 01 02 F7", "Please don't use invalid characters."},
        {"   ", std::nullopt, "43 10 7F 12 01 02 F7"},
        {"43 10 7F 12 01 02 F7", std::nullopt, "43 10 7F 12 01 02 F7"},   // unchanged
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Typed);
        Fresh();
        Dialogs->Shown.clear();
        const PtrMidiEvent E = Events(1)[1];
        const std::string Old = E->Meta;
        const QString OldLabel = Cell(2, 6);
        Edit(2, 7, C.Typed);
        EXPECT_EQ(E->Meta, C.Data.value_or(Old));
        EXPECT_EQ(E->DLength, static_cast<int>(E->Meta.size()));
        EXPECT_EQ(Cell(2, 7), C.Shown);
        EXPECT_EQ(Cell(2, 6), C.Data ? SysexEditLabel(E->Meta, Song.MidiRouting[0].InstrumValue, OldLabel) : OldLabel);
        EXPECT_EQ(Dialogs->Shown.empty() ? QString() : Dialogs->Shown.front().Text, C.Dialog);
        EXPECT_EQ(List->EditSysexValueOnRow, 0);
    }
    // A row that no longer maps to an event: the message, the typed text stays, the event is kept.
    Fresh();
    Dialogs->Shown.clear();
    const PtrMidiEvent Gone = Events(1)[1];
    {
        TSongLockGuard Lock(Song.SongLock);
        UnlinkEvent(Track(1), Gone);
    }
    Edit(2, 7, "7E 7F 09 02");
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown.front().Text, "Error searching for midi event to change the sysex.");
    EXPECT_EQ(Cell(2, 7), "7E 7F 09 02");
    EXPECT_EQ(Gone->Meta, B({0x43, 0x10, 0x7F, 0x12, 0x01, 0x02, 0xF7}));
}

// --- Through the grid's own editor, and into a file ---

TEST_F(CellCommit, EditsThroughTheGridReachTheSavedFile)
{
    Song1(TTrackBytes()
              .Ev(100, {0xB0, 7, 90})
              .Ev(0, {0x90, 60, 100})
              .Ev(480, {0x80, 60, 0})
              .Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
              .Ev(4000, {0xB0, 12, 1})
              .End(0));
    List->show();
    QTableView* Grid = List->ASG_EventList;
    // The position through the grid's text editor, confirmed with Enter.
    const QModelIndex At = List->Model->index(0, 1);
    Grid->setCurrentIndex(At);
    Grid->edit(At);
    auto* Editor = Grid->findChild<QLineEdit*>();
    ASSERT_TRUE(Editor);
    EXPECT_EQ(Editor->text(), "001.01.100");
    Editor->setText("2");
    QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Editor, &Enter);
    QApplication::processEvents();
    EXPECT_EQ(Find(1, 0xB0, 7)->Position, 1920);
    FireRefresh();
    // The velocity through the grid's list editor: a key on the closed list only moves the choice
    // (End would otherwise store the last entry at once); choosing from the open list commits it.
    const int NoteRow = Find(1, 0x90, 60)->ListPos;
    const QModelIndex Velocity = List->Model->index(NoteRow - 1, 7);
    Grid->setCurrentIndex(Velocity);
    Grid->edit(Velocity);
    auto* Box = Grid->findChild<QComboBox*>();
    ASSERT_TRUE(Box);
    EXPECT_EQ(Box->currentText(), "100");
    QKeyEvent End(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(Box, &End);
    QApplication::processEvents();
    EXPECT_NE(Box->currentText(), "100");
    EXPECT_EQ(Find(1, 0x90, 60)->Value[2], 100);
    ASSERT_EQ(Grid->findChild<QComboBox*>(), Box);
    Box->showPopup();
    Box->setCurrentIndex(Box->findText("77"));
    emit Box->activated(Box->currentIndex());
    Box->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(Find(1, 0x90, 60)->Value[2], 77);
    PtrMidiEvent Sysex = nullptr;
    for (PtrMidiEvent E : Events(1))
        if (E->Command == 0xF0)
            Sysex = E;
    ASSERT_TRUE(Sysex);
    Edit(Sysex->ListPos, 7, "7E 7F 09 02");
    List->grab().save(QDir::temp().filePath("celledit-list.png"));

    QTemporaryDir Dir;
    const QString File = Dir.filePath("edited.mid");
    ASSERT_TRUE(Fn.SaveToFileFormat1(File, false));
    std::ifstream In(File.toStdString(), std::ios::binary);
    const TBytes Saved{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    Load(Saved);
    EXPECT_EQ(Find(1, 0xB0, 7)->Position, 1920);
    EXPECT_EQ(Find(1, 0x90, 60)->Value[2], 77);
    EXPECT_EQ(Find(1, 0x90, 60)->Position, 100);
    int Sysexes = 0;
    for (PtrMidiEvent E : Events(1))
        if (E->Command == 0xF0) {
            ++Sysexes;
            EXPECT_EQ(E->Meta, B({0x7E, 0x7F, 0x09, 0x02, 0xF7}));
        }
    EXPECT_EQ(Sysexes, 1);
}
}
