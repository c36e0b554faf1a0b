// The event list window over loaded and built songs: rows, columns, captions, filters, lists.
#include "EventListFixture.h"
#include "FakeBrowser.h"
#include "app/QV_Settings.h"
#include "support/TempRegistry.h"

#include <QHeaderView>
#include <QTableView>
#include <optional>

namespace {
using TRowTexts = std::vector<std::optional<QString>>;   // nullopt: left to the meta and SysEx describers

void ExpectRows(const TEventListModel& M, const std::vector<TRowTexts>& Expected)
{
    ASSERT_EQ(M.rowCount(), static_cast<int>(Expected.size()));
    for (int R = 0; R < M.rowCount(); ++R)
        for (int C = 0; C < 8; ++C)
            if (Expected[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]) {
                SCOPED_TRACE(testing::Message() << "row " << R + 1 << " column " << C);
                EXPECT_EQ(M.CellText(R, C), *Expected[static_cast<std::size_t>(R)][static_cast<std::size_t>(C)]);
            }
}

const std::nullopt_t Any = std::nullopt;

class EventListWindow : public TEventListTest
{
protected:
    TTrackBytes Conductor()
    {
        TTrackBytes T;
        T.Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).Meta(0, 0x58, std::string("\x04\x02\x18\x08", 4));
        return T;
    }
};

TEST_F(EventListWindow, LoadedTrackListsEveryColumn)
{
    const TBytes File = TSmfBuilder(480)
                            .Track(Conductor().End(0))
                            .Track(TTrackBytes()
                                       .Meta(0, 0x03, "Piano")
                                       .Ev(0, {0xB0, 0, 1})
                                       .Ev(0, {0xB0, 32, 2})
                                       .Ev(0, {0xC0, 4})
                                       .Ev(0, {0xB0, 7, 100})
                                       .Ev(480, {0x90, 60, 100})
                                       .Ev(480, {0x80, 60, 0})
                                       .Ev(10, {0xA0, 70, 33})
                                       .Ev(0, {0xD0, 45})
                                       .Ev(0, {0xE0, 0, 0x40})
                                       .Ev(0, {0xB0, 3, 5})
                                       .Ev(450, {0xC0, 0})
                                       .Sysex(0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                                       .End(600))
                            .Bytes();
    Load(File);
    ASSERT_EQ(Song.MidiFileFormat, 1);
    Song.MidiData[0].MidiChannel = 4;   // the slot plays on MIDI channel 5
    Song.MidiRouting[0].Instrument = "GM Soundset";
    const TFakeBrowser Gm(0);
    TEventListForm List(&Song);
    List.ShowEventsOnTrack(1);

    const QString T = " 1", P0 = "001.01.000", T0 = "000:00.000";
    ExpectRows(*List.Model,
               {{T, P0, T0, "-", "Meta event", Any, Any, Any},
                {T, P0, T0, "5", "Controller", "0", "Bank MSB", "1"},
                {T, P0, T0, "5", "Controller", "32", "Bank LSB", "2"},
                {T, P0, T0, "5", "Program change", "5", "(GM Soundset)", "V 1/2/4"},
                {T, P0, T0, "5", "Controller", "7", "Volume", "100"},
                {T, "001.02.000", "000:00.500", "5", "Note", "C3", "480", "100"},
                {T, "001.03.010", "000:01.010", "5", "Key after-touch", "A#3", "", "33"},
                {T, "001.03.010", "000:01.010", "5", "Ch. after-touch", "", "45", ""},
                {T, "001.03.010", "000:01.010", "5", "Pitch bend", "", "0", ""},
                {T, "001.03.010", "000:01.010", "5", "Controller", "3", "", "5"},
                {T, "001.03.460", "000:01.479", "5", "Program change", "1", "(GM Soundset)", "V -1/-1/0"},
                {T, "001.03.460", "000:01.479", "-", "Sysex", Any, Any, "7E 7F 09 01 F7"}});
    EXPECT_EQ(List.L_MidiChannel->text(), "Ch: 5");
    EXPECT_EQ(List.L_EventCounter->text(), "12");
    EXPECT_EQ(List.ShowingTrack, 1);
    EXPECT_EQ(List.EventListPosition, 1);
    EXPECT_EQ(List.ASG_EventList->currentIndex().row(), 0);
    // Every walked event knows its row, the note-off and the End of Track that of the row before.
    for (PtrMidiEvent E = Song.MidiTrack[1].TrkFirstEvent->NextEvent; E; E = E->NextEvent)
        if (E->IsNoteOff())
            EXPECT_EQ(E->ListPos, 6);
    EXPECT_EQ(Song.MidiTrack[1].TrkLastEvent->ListPos, 12);
    EXPECT_EQ(List.ASG_EventList->model()->headerData(6, Qt::Horizontal), " Length / Expl.");

    List.resize(900, 360);
    List.show();
    const QPixmap Shot = List.grab();
    EXPECT_FALSE(Shot.isNull());
    Shot.save("/tmp/evlist_loaded.png");
}

TEST_F(EventListWindow, FormatZeroEntriesListTheirChannelAndMeta)
{
    TTrackBytes T = Conductor();
    T.Meta(0, 0x59, std::string("\x00\x00", 2))
        .Meta(0, 0x01, "Intro")
        .Meta(0, 0x20, std::string("\x00", 1))   // channel prefix: no entry lists it
        .Ev(0, {0xC1, 3})
        .Sysex(0, {0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7})
        .Ev(0, {0x90, 64, 90})
        .Ev(0, {0x99, 36, 100})
        .Ev(240, {0x80, 64, 0})
        .Ev(0, {0x89, 36, 0})
        .End(0);
    Fn.UnmixFormat0 = false;
    Load(TSmfBuilder(480, 0).Track(T).Bytes());
    ASSERT_EQ(Song.MidiFileFormat, 0);
    for (int C = 0; C < 16; ++C)   // the mixer's channel state: each slot on its own channel
        Song.MidiData[static_cast<std::size_t>(C)].MidiChannel = static_cast<std::uint8_t>(C);
    TEventListForm List(&Song);
    List.FillTrackList();
    ASSERT_EQ(List.CB_TrackList->count(), 17);
    EXPECT_EQ(List.CB_TrackList->itemText(0), "Master");

    struct TCase
    {
        int Entry;
        std::vector<QString> Types;
        const char* Caption;
        const char* Column0;
    };
    for (const TCase& C : {TCase{0, {"Meta event", "Meta event", "Meta event"}, "Ch: -", " 0"},
                           TCase{1, {"Meta event", "Note"}, "Ch: 1", " 1"},
                           TCase{2, {"Program change"}, "Ch: 2", " 2"},
                           TCase{10, {"Sysex", "Note"}, "Ch: 10", "10"},
                           TCase{16, {}, "Ch: 16", "-"}}) {
        SCOPED_TRACE(C.Entry);
        List.CB_TrackList->setCurrentIndex(C.Entry);
        List.ShowEventsOnTrack(0);   // format 0: the argument is not used
        EXPECT_EQ(List.ShowingTrack, C.Entry);
        EXPECT_EQ(List.L_MidiChannel->text(), C.Caption);
        std::vector<QString> Types;
        for (int R = 0; R < List.Model->EventRows(); ++R)
            Types.push_back(List.Model->CellText(R, 4));
        EXPECT_EQ(Types, C.Types);
        EXPECT_EQ(List.Model->CellText(0, 0), C.Column0);
    }
    // Master lists tempo, time and key signature, in the song's order.
    List.CB_TrackList->setCurrentIndex(0);
    List.ShowEventsOnTrack(0);
    EXPECT_EQ(List.Model->RowAt(0)->Event->MType, 81);
    EXPECT_EQ(List.Model->RowAt(2)->Event->MType, 89);
    // The drum note on entry 10 got its length from its note-off.
    List.CB_TrackList->setCurrentIndex(10);
    List.ShowEventsOnTrack(0);
    EXPECT_EQ(List.Model->CellText(1, 6), "240");
}

TEST_F(EventListWindow, NothingToListShowsThePlaceholderAndKeepsListPos)
{
    MakeTracks(2, 1920);
    OneZone(4, 4);
    Song.MidiFileFormat = 1;
    const PtrMidiEvent Cc = Add(1, 0, 0xB0, 7, 100);
    TEventListForm List(&Song);
    List.ShowEventsOnTrack(1);
    ASSERT_EQ(Cc->ListPos, 1);

    struct TCase
    {
        const char* Name;
        int Track, Filter;
        bool German;
        const char* Message;
    };
    // Track 0 holds only its End of Track; track 5 does not exist.
    for (const TCase& C : {TCase{"NoNotes", 1, 1, false, "No notes found"},
                           TCase{"NoNotesGerman", 1, 1, true, "keine Noten gefunden"},
                           TCase{"KeyPressureSpelling", 1, 4, false, "No key after-toouch found"},
                           TCase{"MissingTrack", 5, 0, false, "No events found"},
                           TCase{"NegativeTrack", -1, 0, false, "No events found"},
                           TCase{"OnlyEndOfTrack", 0, 0, false, "No events found"},
                           TCase{"NoSysex", 1, 7, false, "No sysex found"}}) {
        SCOPED_TRACE(C.Name);
        Song.CurrLanguage = C.German ? "Deutsch" : "Englisch";
        TEventListForm Shown(&Song);
        Shown.CB_Filter->setCurrentIndex(C.Filter);
        Shown.ShowEventsOnTrack(C.Track);
        ExpectRows(*Shown.Model, {{"-", "-", "-", "-", "-", "-", "-", C.Message}});
        EXPECT_EQ(Shown.L_EventCounter->text(), "0");
        EXPECT_EQ(Shown.ShowingTrack, C.Track);
        EXPECT_EQ(Cc->ListPos, 1);
    }
    Song.CurrLanguage = "Englisch";

    // A format 0 song with no entry chosen in the track list.
    Song.MidiFileFormat = 0;
    List.CB_TrackList->clear();
    List.ShowEventsOnTrack(1);
    EXPECT_EQ(List.Model->EventRows(), 0);
    EXPECT_EQ(List.Model->CellText(0, 7), "No events found");
    Song.MidiFileFormat = 1;
    List.ShowEventsOnTrack(1);

    // No filter entry chosen: nothing changes.
    List.CB_Filter->setCurrentIndex(-1);
    List.ShowEventsOnTrack(0);
    EXPECT_EQ(List.ShowingTrack, 1);
    EXPECT_EQ(List.Model->EventRows(), 1);
}

TEST_F(EventListWindow, NoteLengthsPairFirstInFirstOut)
{
    MakeTracks(2, 30000);
    OneZone(4, 4);
    Song.MidiFileFormat = 1;
    On(1, 0, 60);
    On(1, 10, 60);
    Off(1, 100, 60);
    Off(1, 200, 60);
    Off(1, 300, 61);          // nothing open: no cell changes
    On(1, 400, 62, 0, 0);     // velocity 0 is a listed note-on, not a note-off
    for (int I = 0; I < 33; ++I)
        On(1, 1000 + I, 64);
    for (int I = 0; I < 33; ++I)
        Off(1, 5000 + I, 64);
    TEventListForm List(&Song);
    List.ShowEventsOnTrack(1);
    const TEventListModel& M = *List.Model;
    ASSERT_EQ(M.EventRows(), 3 + 33);
    EXPECT_EQ(M.CellText(0, 6), "100");
    EXPECT_EQ(M.CellText(1, 6), "190");
    EXPECT_EQ(M.CellText(2, 4), "Note");
    EXPECT_EQ(M.CellText(2, 6), "");
    EXPECT_EQ(M.CellText(3, 6), "4000");    // the first of 33 open notes of one key
    EXPECT_EQ(M.CellText(34, 6), "4000");   // the 32nd
    EXPECT_EQ(M.CellText(35, 6), "");       // the 33rd was never registered
}

TEST_F(EventListWindow, ProgramRowsUseBankSelectsNotShown)
{
    MakeTracks(2, 1920);
    OneZone(4, 4);
    Song.MidiFileFormat = 1;
    Song.MidiData[2].MidiChannel = 2;
    Add(1, 0, 0xB0, 0, 5);                   // channel 1's bank MSB applies to channel 3's program
    Add(1, 0, 0xB0, 32, 6)->DLength = 0;     // switched off, still counted
    Add(1, 10, 0xC2, 7);
    Add(1, 20, 0xC2, 8);                     // bank values were used up by the first
    const TFakeBrowser Gm(0);
    TEventListForm List(&Song);
    List.CB_Filter->setCurrentIndex(2);
    List.ShowEventsOnTrack(1);
    ExpectRows(*List.Model, {{" 1", Any, Any, "3", "Program change", "8", Any, "V 5/6/7"},
                             {" 1", Any, Any, "3", "Program change", "9", Any, "V -1/-1/8"}});
}

TEST_F(EventListWindow, EffectListIsAskedForAndListsSwitchedOffAndLastMessages)
{
    MakeTracks(2, 1920);
    OneZone(4, 4);
    Song.MidiFileFormat = 1;
    Tempo(0, 0, 500000);
    Add(1, 0, 0xB0, 7, 100);
    const PtrMidiEvent Off = NewSysexEvent(Song.EventPool, 5, "\x43\x10\xF7");
    Off->DLength = 0;
    InsertEventByPosition(Song.MidiTrack[1], Off);
    // The Tyros 4 list: an anchor, a switched-off message and a last message without End of Track.
    Song.AutoSysex = true;
    Song.YamahaDSPsEnabled = true;
    Song.MidiRouting[0].InstrumValue = 62;
    TMyTrack& Fx = Song.Tyros4DSPTrack;
    AppendEvent(Fx, NewMetaEvent(Song.EventPool, 0, 33, std::string(1, '\0')));
    const PtrMidiEvent FxOff = NewSysexEvent(Song.EventPool, 0, std::string("\x43\x10\x4C\x02\x01\x00\x01\x00\xF7", 9));
    FxOff->DLength = 0;
    AppendEvent(Fx, FxOff);
    AppendEvent(Fx, NewSysexEvent(Song.EventPool, 0, std::string("\x43\x10\x4C\x02\x01\x02\x40\xF7", 8)));

    TEventListForm List(&Song);
    List.ShowEffectSysexList();
    EXPECT_TRUE(List.ShowingEffectList);
    EXPECT_EQ(List.L_MidiChannel->text(), "Sysexs");
    ExpectRows(*List.Model, {{" -", Any, Any, "-", "Sysex", Any, Any, "43 10 4C 02 01 00 01 00 F7"},
                             {" -", Any, Any, "-", "Sysex", Any, Any, "43 10 4C 02 01 02 40 F7"}});
    // A refresh lists the effect list again; a song track does not list switched-off messages.
    List.UpdateDisplayedEvents();
    EXPECT_EQ(List.Model->EventRows(), 2);
    List.ShowEventsOnTrack(1);
    EXPECT_FALSE(List.ShowingEffectList);
    EXPECT_EQ(List.Model->EventRows(), 1);   // the controller
    // A model whose effect list was never built: nothing to list.
    Song.MidiRouting[0].InstrumValue = 74;
    List.ShowEffectSysexList();
    EXPECT_EQ(List.Model->EventRows(), 0);
    EXPECT_EQ(List.L_EventCounter->text(), "0");
    // With the effect lists off the song's first track is shown.
    Song.AutoSysex = false;
    List.ShowEffectSysexList();
    EXPECT_EQ(List.Model->CellText(0, 4), "Meta event");
}

TEST_F(EventListWindow, CaptionsAndListNumbers)
{
    MakeTracks(12, 1920);
    OneZone(4, 4);
    Song.MidiFileFormat = 1;
    Song.MidiTrack[1].TrkMidiIndex = 2;
    Song.MidiData[2].MidiChannel = 2;
    Song.MidiTrack[2].TrkMidiIndex = 16;
    Song.MidiTrack[0].TrkMidiIndex = 3;
    for (int T = 0; T < 12; ++T)
        Add(T, 0, 0xB0, 7, 100);
    struct TCase
    {
        int Track;
        bool German;
        const char* Caption;
        const char* Column0;
    };
    for (const TCase& C : {TCase{0, false, "Ch: -", " 0"}, TCase{1, false, "Ch: 3", " 1"},
                           TCase{2, false, "Ch: All", " 2"}, TCase{2, true, "K: Alle", " 2"},
                           TCase{8, false, "Ch: -", " 8"}, TCase{9, false, "Ch: -", "9"},
                           TCase{10, false, "Ch: -", "10"}}) {
        SCOPED_TRACE(C.Track);
        Song.CurrLanguage = C.German ? "Deutsch" : "Englisch";
        TEventListForm List(&Song);
        List.ShowEventsOnTrack(C.Track);
        if (C.Track >= 3)
            Song.MidiTrack[static_cast<std::size_t>(C.Track)].TrkMidiIndex = 16;
        EXPECT_EQ(List.Model->CellText(0, 0), C.Column0);
        if (C.Track < 3)
            EXPECT_EQ(List.L_MidiChannel->text(), C.Caption);
    }
}

TEST_F(EventListWindow, RefreshKeepsTheRowAndAClearedSongEmptiesTheList)
{
    MakeTracks(2, 1920);
    OneZone(4, 4);
    Song.MidiFileFormat = 1;
    for (int I = 0; I < 20; ++I)
        Add(1, I * 10, 0xB0, 7, static_cast<std::uint8_t>(I));
    TEventListForm List(&Song);
    List.ShowEventsOnTrack(1);
    List.EventListPosition = 7;
    List.UpdateDisplayedEvents();
    EXPECT_EQ(List.EventListPosition, 7);
    EXPECT_EQ(List.ASG_EventList->currentIndex().row(), 6);
    Song.ClearMidiMemory();
    EXPECT_EQ(List.Model->rowCount(), 0);
    EXPECT_EQ(List.ShowingTrack, -1);
}

TEST_F(EventListWindow, ProgramSettingsChooseGermanNoteNames)
{
    const TTempRegistry Registry;
    auto Settings = std::make_unique<TSettingsFields>();
    FrameTracks(*Settings, 2, 1920);
    Settings->MidiFileFormat = 1;
    Settings->SourceTimeBase = 480;
    TTimeZone Z;
    Z.Measure = 1;
    Z.Beat = 1;
    Z.TS_Numerator = 4;
    Z.TS_Denominator = 4;
    Settings->TimeZone = {Z};
    Settings->TimeZoneElements = 1;
    InsertEventByPosition(Settings->MidiTrack[1], NewChannelEvent(Settings->EventPool, 0, 0x90, 70, 100));
    TEventListForm List(Settings.get());
    List.ShowEventsOnTrack(1);
    EXPECT_EQ(List.Model->CellText(0, 5), "A#3");
    Settings->UseGermanChords = true;
    List.UpdateDisplayedEvents();
    EXPECT_EQ(List.Model->CellText(0, 5), "B3");
    Settings->ClearMidiMemory();
}

TEST_F(EventListWindow, ColumnWidthsAreKeptBetweenRuns)
{
    const TTempRegistry Registry;
    auto Settings = std::make_unique<TSettingsFields>();
    {
        TEventListForm List(Settings.get());
        EXPECT_EQ(List.ASG_EventList->columnWidth(7), 295);
        List.show();
        List.ASG_EventList->horizontalHeader()->resizeSection(7, 200);
        List.hide();
    }
    TEventListForm Again(Settings.get());
    EXPECT_EQ(Again.ASG_EventList->columnWidth(7), 200);
    EXPECT_EQ(Again.ASG_EventList->columnWidth(1), 85);
}
}
