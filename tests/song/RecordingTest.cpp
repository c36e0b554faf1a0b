// Activating an unused channel for recording, and merging the recording buffer into the song.
#include "SongFixture.h"

#include "editors/QV_KeyEditor.h"
#include "editors/QV_ListEditor.h"
#include "editors/QV_TracksEditor.h"
#include "patches/QV_Patches.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_SongNotifier.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

namespace {
// A format 1 song at 125 beats per minute and 480 ticks per quarter: one millisecond per tick,
// so times and ticks read the same. Track 1 plays channel 1, track 2 channel 2.
class Recording : public TSongTest
{
protected:
    TScriptedDialogsGuard Dialogs;

    void SetUp() override
    {
        TSongTest::SetUp();
        Song.MidiFileFormat = 1;
        Song.MidiFileOrgFormat = 1;
        Song.RecLatency = 0;
        MakeTracks(3, 7680);
        Tempo(0, 0, 480000);
        Song.MidiTrack[1].TrkMidiIndex = 0;
        Song.MidiTrack[2].TrkMidiIndex = 1;
        Fn.UpdateTimeZoneData();
    }
    void TearDown() override
    {
        TracksEditorForm = nullptr;
        EventListForm = nullptr;
        KeyEditorForm = nullptr;
        PatchesForm = nullptr;
        TSongTest::TearDown();
    }

    // Adds a record to the player's buffer; a buffer emptied by a merge starts again.
    void Rec(std::uint8_t Status, std::uint8_t Data1, std::uint8_t Data2, int Time)
    {
        if (Player->RecordingEventsArrayElm == 0)
            Player->RecordingEventsArray.clear();
        TRecordingEventArr R;
        R.MidiMessage = Status;
        R.Data1 = Data1;
        R.Data2 = Data2;
        R.PlayTime = Time;
        Player->RecordingEventsArray.push_back(R);
        Player->RecordingEventsArrayElm = static_cast<int>(Player->RecordingEventsArray.size());
    }

    // Position, status and first data byte of the events between the frame of a track.
    struct TEv
    {
        int Position;
        int Command;
        int Data1;
        bool operator==(const TEv&) const = default;
    };
    std::vector<TEv> Events(int Track) const
    {
        std::vector<TEv> R;
        for (PtrMidiEvent E : Inner(Track))
            R.push_back({E->Position, E->Command, E->Value[1]});
        return R;
    }
    void PairNotes(int Track) { ASSERT_TRUE(SetNoteOnOffPointers(Song.MidiTrack[Track].TrkFirstEvent)); }
};

}

// ---- Activation ----

TEST_F(Recording, ActivatingAChannelGivesItATrackWithItsSetup)
{
    Song.MidiRouting[0].Delay = 7;
    Player->Realtime[2].Port = 3;
    Player->Realtime[2].VelocityOffset = 9;
    Player->Realtime[2].PendingVolume = 50;
    Song.MidiData[2].Mute = true;
    Song.MidiData[2].CtrlArray[64] = {nullptr, 127};

    ASSERT_TRUE(Fn.ActivateMidiIndex(2));
    EXPECT_TRUE(Dialogs->Shown.empty());
    ASSERT_EQ(Song.NumberOfSourceTracks, 4);
    ASSERT_EQ(Song.MidiTrack.size(), 4u);
    const TMyTrack& T = Song.MidiTrack[3];
    EXPECT_EQ(T.TrkName, "Piano");
    EXPECT_EQ(T.TrkMidiIndex, 2);
    EXPECT_EQ(T.TrkPatchNumber, 0);
    EXPECT_EQ(T.TrkDelay, 7);
    ExpectListIntact(3);
    EXPECT_EQ(T.TrkFirstEvent->MType, 0x21);
    EXPECT_EQ(T.TrkPlayEvent, T.TrkFirstEvent);
    EXPECT_TRUE(IsEndOfTrack(*T.TrkLastEvent));
    EXPECT_EQ(T.TrkLastEvent->Position, 7680);
    EXPECT_EQ(T.TrkLastEvent->TimePosition, Player->SongLength);
    EXPECT_EQ(T.TrkLastEvent->TimeVSTPosition, 2 * Player->SongLength);

    const std::vector<TEv> Expected = {
        {250, 0xB2, 121}, {256, 0xB2, 0},  {258, 0xB2, 32}, {260, 0xC2, 0},  {300, 0xB2, 7},  {310, 0xB2, 10},
        {320, 0xB2, 11},  {330, 0xB2, 91}, {340, 0xB2, 93}, {350, 0xB2, 94}, {360, 0xB2, 1},  {370, 0xE2, 0},
        {380, 0xB2, 71},  {390, 0xB2, 72}, {400, 0xB2, 73}, {410, 0xB2, 74}};
    EXPECT_EQ(Events(3), Expected);
    for (PtrMidiEvent E : Inner(3)) {
        EXPECT_EQ(E->DLength, (E->Command & 0xF0) == 0xC0 ? 2 : 3);
        EXPECT_EQ(E->DType, 1);
        EXPECT_EQ(E->ValueOrg, E->Value);
        EXPECT_EQ(E->TimePosition, E->Position);          // one millisecond per tick
        EXPECT_EQ(E->TimeVSTPosition, 2 * E->Position);
    }
    EXPECT_EQ(Inner(3)[11]->Value[2], 64);   // pitch bend centre

    // The set-up is the channel's state.
    const TMidiChannelData& C = Song.MidiData[2];
    EXPECT_TRUE(C.Active);
    EXPECT_FALSE(C.Mute);
    EXPECT_EQ(C.DrumPart, 0);
    EXPECT_EQ(C.Patch, 0);
    EXPECT_EQ(C.PatchEvent, Inner(3)[3]);
    EXPECT_EQ(Song.FirstPatches[2], Inner(3)[3]);
    const std::pair<int, int> Values[] = {{7, 100}, {10, 64}, {11, 127}, {91, 40}, {93, 0}, {94, 0}, {1, 0},
                                          {71, 64}, {72, 64}, {73, 64}, {74, 64}, {121, 0}, {0, 0}, {32, 0}};
    int Set = 0;
    for (const auto& [Ctrl, Value] : Values) {
        SCOPED_TRACE(Ctrl);
        EXPECT_EQ(C.CtrlArray[Ctrl].Value, Value);
        ASSERT_NE(C.CtrlArray[Ctrl].Event, nullptr);
        EXPECT_EQ(C.CtrlArray[Ctrl].Event->Value[1], Ctrl);
        EXPECT_EQ(Song.FirstControllers[2][Ctrl], C.CtrlArray[Ctrl].Event);
        ++Set;
    }
    for (int Ctrl = 0; Ctrl < 128; ++Ctrl)
        if (C.CtrlArray[Ctrl].Event == nullptr) {
            EXPECT_EQ(C.CtrlArray[Ctrl].Value, 255) << Ctrl;
            ++Set;
        }
    EXPECT_EQ(Set, 128);

    const RealtimeChannel& R = Player->Realtime[2];
    EXPECT_EQ(R.Port, 0);
    EXPECT_EQ(R.PendingPatch, -1);
    EXPECT_EQ(R.SoundOffCache, -1);
    EXPECT_EQ(R.VelocityOffset, 0);
    EXPECT_EQ(R.PendingVolume, -1);
}

TEST_F(Recording, BankSelectOfThePianoFollowsTheInstrument)
{
    const struct
    {
        int InstrumValue, Channel, Msb;
    } Cases[] = {{87, 9, 127}, {87, 2, 0}, {5, 9, 127}, {16, 9, 120}, {16, 2, 121}, {103, 3, 121}, {0, 9, 0}, {1, 2, 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.InstrumValue << " ch " << C.Channel);
        Song.ClearMidiMemory();
        Song.MidiTrack.clear();
        MakeTracks(2, 7680);
        Song.MidiTrack[1].TrkMidiIndex = 15;
        Song.MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.InstrumValue);
        ASSERT_TRUE(Fn.ActivateMidiIndex(C.Channel));
        EXPECT_EQ(Inner(2)[1]->Value[1], 0);
        EXPECT_EQ(Inner(2)[1]->Value[2], C.Msb);
        EXPECT_EQ(Song.MidiData[C.Channel].DrumPart, C.Channel == 9 ? 1 : 0);
    }
}

TEST_F(Recording, ActivationIsRefusedWhereItWouldSplitOrDoubleATrack)
{
    const struct
    {
        const char* Language;
        int MultiTrackIndex;   // TrkMidiIndex given to track 2
        int Channel;
        const char* Message;
    } Cases[] = {
        {"Englisch", 1, 0, "The midi channel is already available"},
        {"Deutsch", 1, 1, "Dieser Midikanal ist bereits vorhanden ..."},
        {"Englisch", 16, 5, "Format 1 midifiles with more than 1 midi channel per track are not suported!"},
        {"Deutsch", 16, 5, "Midifiles im Format 1 mit mehrere Midikanäle pro Spur werden nicht unterstützt!"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Message);
        Dialogs->Shown.clear();
        Song.CurrLanguage = C.Language;
        Song.MidiTrack[2].TrkMidiIndex = static_cast<std::int8_t>(C.MultiTrackIndex);
        EXPECT_FALSE(Fn.ActivateMidiIndex(C.Channel));
        ASSERT_EQ(Dialogs->Shown.size(), 1u);
        EXPECT_EQ(Dialogs->Shown[0].Text, QString::fromUtf8(C.Message));
        EXPECT_EQ(Dialogs->Shown[0].Buttons, TMsgButtons::OK);
        EXPECT_EQ(Song.NumberOfSourceTracks, 3);
        EXPECT_FALSE(Song.MidiData[C.Channel].Active);
    }
}

TEST_F(Recording, Format0ChannelTrackKeepsItsEventsAndTheListsShowIt)
{
    // A format 0 song split into a track per channel; track 5 (channel 5) holds a text and a
    // marker already.
    Song.ClearMidiMemory();
    Song.MidiTrack.clear();
    MakeTracks(17, 7680);
    Tempo(0, 0, 480000);
    Song.MidiFileOrgFormat = 0;
    Fn.UpdateTimeZoneData();
    const PtrMidiEvent Text = Meta(5, 0, 1, "intro");
    const PtrMidiEvent Marker = Meta(5, 300, 6, "here");
    TEventListForm List(&Song);
    TKeyEditorForm Keys(&Song);
    EventListForm = &List;
    KeyEditorForm = &Keys;
    for (int I = 0; I < 17; ++I) {
        List.CB_TrackList->addItem("entry " + QString::number(I));
        Keys.CB_TrackList->addItem("entry " + QString::number(I));
    }
    List.ShowingTrack = 3;
    Keys.ShowingTrack = 3;

    ASSERT_TRUE(Fn.ActivateMidiIndex(4));
    EXPECT_EQ(Song.NumberOfSourceTracks, 17);
    EXPECT_EQ(Song.MidiTrack[5].TrkName, "Piano");
    EXPECT_EQ(Song.MidiTrack[5].TrkMidiIndex, 4);
    ExpectListIntact(5);
    EXPECT_TRUE(InList(5, Text));
    EXPECT_TRUE(InList(5, Marker));
    const std::vector<PtrMidiEvent> E = Inner(5);
    ASSERT_EQ(E.size(), 18u);
    EXPECT_EQ(E[0], Text);
    EXPECT_EQ(E[5], Marker);   // behind the program change at 260 and before the volume at 300
    EXPECT_EQ(E[6]->Position, 300);
    EXPECT_EQ(E[6]->Value[1], 7);
    EXPECT_EQ(List.CB_TrackList->itemText(5), "Track 5, ???");
    EXPECT_EQ(Keys.CB_TrackList->itemText(4), "Track 5, ???");
    EXPECT_EQ(List.CB_TrackList->count(), 17);
}

TEST_F(Recording, Format1TrackListsGetTheNewTrack)
{
    TEventListForm List(&Song);
    TKeyEditorForm Keys(&Song);
    TPatchesForm Patches(&Song);
    EventListForm = &List;
    KeyEditorForm = &Keys;
    PatchesForm = &Patches;
    List.CB_TrackList->addItems({"a", "b", "c"});
    Keys.CB_TrackList->addItems({"a", "b", "c"});
    List.ShowingTrack = 1;   // the key editor shows no track
    ASSERT_FALSE(Patches.L_Patch[6]->isEnabled());
    ASSERT_TRUE(Fn.ActivateMidiIndex(6));
    EXPECT_EQ(List.CB_TrackList->count(), 4);
    EXPECT_EQ(List.CB_TrackList->itemText(3), "Piano");
    EXPECT_EQ(Keys.CB_TrackList->count(), 3);
    EXPECT_TRUE(Patches.L_Patch[6]->isEnabled());
}

TEST_F(Recording, SetupOfASongShorterThanItStaysInOrder)
{
    Song.ClearMidiMemory();
    Song.MidiTrack.clear();
    MakeTracks(2, 300);
    Song.MidiTrack[1].TrkMidiIndex = 0;
    Fn.UpdateTimeZoneData();
    ASSERT_TRUE(Fn.ActivateMidiIndex(1));
    ExpectListIntact(2);
    EXPECT_TRUE(IsEndOfTrack(*Song.MidiTrack[2].TrkLastEvent));
    EXPECT_EQ(Inner(2).size(), 16u);
    for (PtrMidiEvent E : Inner(2))
        EXPECT_LE(E->Position, 300);
}

TEST_F(Recording, SongHeldAsOneTrackTakesTheSetupInThatTrack)
{
    Song.ClearMidiMemory();
    Song.MidiTrack.clear();
    MakeTracks(1, 7680);
    Song.MidiFileFormat = 0;
    Song.MidiFileOrgFormat = 0;
    Song.MidiTrack[0].TrkMidiIndex = 16;
    Song.MidiTrack[0].TrkName = "Song";
    On(0, 0, 60, 0);
    Fn.UpdateTimeZoneData();
    ASSERT_TRUE(Fn.ActivateMidiIndex(3));
    EXPECT_EQ(Song.NumberOfSourceTracks, 1);
    EXPECT_EQ(Song.MidiTrack[0].TrkName, "Song");
    EXPECT_EQ(Song.MidiTrack[0].TrkMidiIndex, 16);
    EXPECT_EQ(Inner(0).size(), 17u);
    ExpectListIntact(0);
}

TEST_F(Recording, NewTrackGetsAClipWhenTheSongsClipsAreMade)
{
    const struct
    {
        bool EditorShowing;
        bool ClipsMade;
        std::size_t Clips;
    } Cases[] = {{true, true, 1}, {false, true, 1}, {false, false, 0}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.EditorShowing << C.ClipsMade);
        Song.ClearMidiMemory();
        Song.MidiTrack.clear();
        MakeTracks(2, 7680);
        Song.MidiTrack[1].TrkMidiIndex = 0;
        Fn.UpdateTimeZoneData();
        Song.TE_ClipsMade = C.ClipsMade;
        TTracksEditorForm Editor(&Song);
        Editor.Initialized = C.EditorShowing;
        TracksEditorForm = &Editor;
        MidiFunctions = &Fn;
        ASSERT_TRUE(Fn.ActivateMidiIndex(4));
        MidiFunctions = nullptr;
        TracksEditorForm = nullptr;
        ASSERT_EQ(Song.MidiTrack[2].TE_ClipsArray.size(), C.Clips);
        if (C.Clips == 1) {
            // Over the set-up in measure 1, in the colours of track 2.
            const TClipsRec& Clip = Song.MidiTrack[2].TE_ClipsArray[0];
            EXPECT_EQ(Clip.PosBegin, 0);
            EXPECT_EQ(Clip.PosEnd, 1919);
            EXPECT_EQ(Clip.BgrColor, ClipColorsOfTrack(2).Background);
            EXPECT_EQ(Clip.Name, "Piano");
        }
    }
}

// ---- Merging the recording ----

TEST_F(Recording, MixModeAddsTheRecordingAmongTheOldNotes)
{
    On(1, 1000, 60);
    Off(1, 1400, 60);
    PairNotes(1);
    Rec(0x90, 64, 90, 1200);
    Rec(0xB0, 7, 80, 1300);
    Rec(0x80, 64, 0, 1500);
    Fn.ImportRecordedEvents();
    EXPECT_EQ(Events(1), (std::vector<TEv>{{1000, 0x90, 60}, {1200, 0x90, 64}, {1300, 0xB0, 7}, {1400, 0x80, 60},
                                          {1500, 0x80, 64}}));
    ExpectListIntact(1);
    const std::vector<PtrMidiEvent> E = Inner(1);
    EXPECT_EQ(E[1]->NoteOffEvent, E[4]);
    EXPECT_EQ(E[1]->TimePosition, 1200);
    EXPECT_EQ(E[1]->TimeVSTPosition, 2400);
    EXPECT_EQ(E[1]->ValueOrg, E[1]->Value);
    EXPECT_EQ(E[1]->Value[2], 90);
    EXPECT_EQ(E[2]->DLength, 3);
    EXPECT_EQ(E[2]->MType, -1);
    EXPECT_EQ(Player->RecordingEventsArrayElm, 0);
}

TEST_F(Recording, ReplaceModeRemovesTheChannelsNotesInThePlayedSpan)
{
    // Recorded notes from 1920 to 3840: the span is 1890 to 3870.
    const PtrMidiEvent Before = On(1, 1889, 50);
    Off(1, 1895, 50);
    const PtrMidiEvent First = On(1, 1890, 51);
    const PtrMidiEvent FirstOff = Off(1, 4000, 51);   // after the span: goes with its note-on
    const PtrMidiEvent Last = On(1, 3870, 52);
    Off(1, 3880, 52);
    const PtrMidiEvent After = On(1, 3871, 53);
    Off(1, 3890, 53);
    const PtrMidiEvent Other = On(1, 2000, 54, 1);    // another channel
    Off(1, 2100, 54, 1);
    const PtrMidiEvent Ctrl = Add(1, 2500, 0xB0, 7, 100);
    PairNotes(1);
    Song.RecMidiMode = 0;
    Rec(0x90, 60, 100, 1920);
    Rec(0x80, 60, 0, 3840);
    Fn.ImportRecordedEvents();
    ExpectListIntact(1);
    for (PtrMidiEvent Kept : {Before, After, Other, Ctrl})
        EXPECT_TRUE(InList(1, Kept));
    for (PtrMidiEvent Gone : {First, FirstOff, Last})
        EXPECT_FALSE(InList(1, Gone));
    EXPECT_EQ(Inner(1).size(), 9u);   // three old notes, the controller, the recorded note
}

TEST_F(Recording, ReplaceModeWithAFirstNoteAtTickZeroRemovesNothing)
{
    On(1, 100, 50);
    Off(1, 200, 50);
    PairNotes(1);
    Song.RecMidiMode = 0;
    Rec(0x90, 60, 100, 0);
    Rec(0x80, 60, 0, 300);
    Fn.ImportRecordedEvents();
    EXPECT_EQ(Inner(1).size(), 4u);
}

TEST_F(Recording, QuantisingMovesNoteStartsAndTheirEnds)
{
    // Grid 480 div 4 = 120 ticks.
    Song.RecQuantize = 4;
    Rec(0x90, 60, 100, 170);
    Rec(0x90, 62, 100, 180);
    Rec(0x80, 60, 0, 300);
    Rec(0x90, 64, 100, 240);   // on the grid: stays
    Rec(0x80, 62, 0, 330);
    Rec(0x80, 64, 0, 400);
    Fn.ImportRecordedEvents();
    EXPECT_EQ(Events(1), (std::vector<TEv>{{120, 0x90, 60}, {240, 0x90, 62}, {240, 0x90, 64}, {250, 0x80, 60},
                                          {390, 0x80, 62}, {400, 0x80, 64}}));
    for (PtrMidiEvent E : Inner(1))
        EXPECT_EQ(E->TimePosition, E->Position);
    // The buffer was sorted by tick, equal ticks in their order.
    EXPECT_EQ(Player->RecordingEventsArray[1].Data1, 62);
    EXPECT_EQ(Player->RecordingEventsArray[2].Data1, 64);
}

TEST_F(Recording, RecordsAfterALoopBackStillGoInAtTheirTicks)
{
    Rec(0x90, 60, 100, 3000);
    Rec(0x80, 60, 0, 3100);
    Rec(0x90, 62, 100, 1000);   // playback looped back
    Rec(0x80, 62, 0, 1100);
    Fn.ImportRecordedEvents();
    ExpectListIntact(1);
    EXPECT_EQ(Events(1), (std::vector<TEv>{{1000, 0x90, 62}, {1100, 0x80, 62}, {3000, 0x90, 60}, {3100, 0x80, 60}}));
    // Without quantising the buffer keeps its order.
    EXPECT_EQ(Player->RecordingEventsArray[0].PlayPos, 3000);
    EXPECT_EQ(Player->RecordingEventsArray[2].PlayPos, 1000);
}

TEST_F(Recording, LatencyTiesAndTheSongEnd)
{
    Song.RecLatency = 3;
    const PtrMidiEvent Existing = Add(1, 500, 0xB0, 7, 100);
    Rec(0x90, 60, 100, 2);        // earlier than the latency: tick 0
    Rec(0xB0, 7, 90, 503);        // the very tick of the existing controller: behind it
    Rec(0x80, 60, 0, 7683);       // the End of Track's tick: before it
    Rec(0xB0, 10, 64, 7684);      // past the end: dropped
    Fn.ImportRecordedEvents();
    ExpectListIntact(1);
    const std::vector<PtrMidiEvent> E = Inner(1);
    ASSERT_EQ(E.size(), 4u);
    EXPECT_EQ(E[0]->Position, 0);
    EXPECT_EQ(E[1], Existing);
    EXPECT_EQ(E[2]->Position, 500);
    EXPECT_EQ(E[2]->Value[2], 90);
    EXPECT_EQ(E[3]->Position, 7680);
    EXPECT_TRUE(IsEndOfTrack(*E[3]->NextEvent));
    EXPECT_EQ(Player->RecordingEventsArrayElm, 0);
}

TEST_F(Recording, BackupAndUndoCommandKeepTheTrackAsItWas)
{
    const PtrMidiEvent Note = On(1, 100, 60);
    Off(1, 200, 60);
    PairNotes(1);
    Note->Muted = true;
    Note->Selected = true;
    Song.MidiTrack[1].TrkName = "Lead";
    Song.MidiTrack[1].TrkDelay = 4;
    Song.MidiTrack[1].TrkPatchNumber = 9;
    const int CountBefore = Song.MidiTrack[1].TrkEventCounter;
    Song.CurrLanguage = "Deutsch";
    Rec(0x90, 64, 90, 1200);
    Fn.ImportRecordedEvents();

    EXPECT_EQ(Song.RecBackupTrackIndex, 1);
    const TMyTrack& B = Song.RecBackupTrack;
    EXPECT_EQ(B.TrkName, "Lead");
    EXPECT_EQ(B.TrkDelay, 4);
    EXPECT_EQ(B.TrkPatchNumber, 9);
    EXPECT_EQ(B.TrkMidiIndex, 0);
    EXPECT_EQ(B.TrkEventCounter, CountBefore);
    std::vector<int> Positions;
    for (PtrMidiEvent E = B.TrkFirstEvent; E; E = E->NextEvent) {
        EXPECT_FALSE(InList(1, E));
        EXPECT_FALSE(E->Muted || E->Selected);
        EXPECT_EQ(E->NoteOffEvent, nullptr);
        EXPECT_EQ(E->NoteOnEvent, nullptr);
        Positions.push_back(E->Position);
        if (!E->NextEvent) {
            EXPECT_EQ(E, B.TrkLastEvent);
        }
    }
    EXPECT_EQ(Positions, (std::vector<int>{0, 100, 200, 7680}));
    EXPECT_EQ(Song.PMC_UndoCaption, QString::fromUtf8("Rückgängig - Aufnahme auf MIDI Kanal 1"));
    EXPECT_TRUE(Song.PMC_UndoEnabled);
    EXPECT_EQ(Song.PMC_UndoTag, 5);
    Song.CurrLanguage = "Englisch";
    Song.RecMidiIndex = 1;
    Rec(0x91, 64, 90, 1200);
    Fn.ImportRecordedEvents();
    EXPECT_EQ(Song.PMC_UndoCaption, "Undo - Recording on midi channel 2");
    EXPECT_EQ(Song.RecBackupTrackIndex, 2);

    // Freeing the song takes the backup with it, and the undo it served.
    Song.ClearMidiMemory();
    EXPECT_EQ(Song.RecBackupTrack.TrkFirstEvent, nullptr);
    EXPECT_EQ(Song.RecBackupTrackIndex, -1);
    EXPECT_EQ(Song.PMC_UndoTag, 0);
    EXPECT_FALSE(Song.PMC_UndoEnabled);
}

TEST_F(Recording, AutomaticClipsAreRebuiltForTheRecordedTrackOnly)
{
    TClipsRec Old;
    Old.PosEnd = 77;
    for (int T : {1, 2}) {
        Song.MidiTrack[T].TE_ClipsArray = {Old};
        Song.MidiTrack[T].TE_ClipsArrayElm = 1;
    }
    Song.TracksEditor_AutoClips = false;
    Rec(0x90, 64, 90, 1200);
    Fn.ImportRecordedEvents();
    EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArray.size(), 1u);
    EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArray[0].PosEnd, 77);

    Song.TracksEditor_AutoClips = true;
    Rec(0x80, 64, 0, 1300);
    Fn.ImportRecordedEvents();
    ASSERT_EQ(Song.MidiTrack[1].TE_ClipsArray.size(), 1u);
    EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArray[0].PosEnd, 7680);
    EXPECT_EQ(Song.MidiTrack[1].TE_ClipsArray[0].BgrColor, ClipColorsOfTrack(1).Background);
    EXPECT_EQ(Song.MidiTrack[2].TE_ClipsArray[0].PosEnd, 77);
}

TEST_F(Recording, DestinationTrackOfTheRecordChannel)
{
    const struct
    {
        const char* Name;
        int Format, OrgFormat, Channel, Tracks, Expected;
    } Cases[] = {
        {"format 0 held as one track", 0, 0, 5, 3, 0},
        {"format 0 split by channel", 1, 0, 1, 3, 2},
        {"format 1, the channel's track", 1, 1, 1, 3, 2},
        {"format 1, no track of the channel", 1, 1, 7, 3, 1},
        {"only track 0", 1, 1, 7, 1, 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        Song.ClearMidiMemory();
        Song.MidiTrack.clear();
        MakeTracks(C.Tracks, 7680);
        for (int T = 1; T < C.Tracks; ++T)
            Song.MidiTrack[T].TrkMidiIndex = static_cast<std::int8_t>(T - 1);
        Fn.UpdateTimeZoneData();
        Song.MidiFileFormat = static_cast<std::uint8_t>(C.Format);
        Song.MidiFileOrgFormat = static_cast<std::uint8_t>(C.OrgFormat);
        Song.RecMidiIndex = C.Channel;
        Rec(static_cast<std::uint8_t>(0xC0 + C.Channel), 5, 0, 700);
        Fn.ImportRecordedEvents();
        EXPECT_EQ(Song.RecBackupTrackIndex, C.Expected);
        ASSERT_EQ(Inner(C.Expected).size(), 1u);
        EXPECT_EQ(Inner(C.Expected)[0]->DLength, 2);
    }
}

TEST_F(Recording, SysexAndOtherSystemMessagesOfTheRecording)
{
    TRecordingEventArr S;
    S.MidiMessage = 0xF0;
    S.Sysex = std::string("\x7E\x7F\x09\x01\xF7", 5);
    S.SysexLength = 5;
    S.PlayTime = 100;
    Player->RecordingEventsArray = {S};
    Player->RecordingEventsArrayElm = 1;
    Rec(0xF8, 0, 0, 200);   // a clock: kept with nothing to write
    Fn.ImportRecordedEvents();
    const std::vector<PtrMidiEvent> E = Inner(1);
    ASSERT_EQ(E.size(), 2u);
    EXPECT_EQ(E[0]->Command, 0xF0);
    EXPECT_EQ(E[0]->DType, 2);
    EXPECT_EQ(E[0]->DLength, 5);
    EXPECT_EQ(E[0]->Meta, S.Sysex);
    EXPECT_EQ(E[0]->MType, -1);
    EXPECT_EQ(E[1]->Command, 0xF8);
    EXPECT_EQ(E[1]->DLength, 0);
}

TEST_F(Recording, EmptyBufferChangesNothing)
{
    Fn.ImportRecordedEvents();
    EXPECT_EQ(Song.RecBackupTrackIndex, -1);
    EXPECT_EQ(Song.PMC_UndoTag, 0);
    EXPECT_TRUE(Inner(1).empty());
}

// ---- What the song tells the windows ----

TEST_F(Recording, SongTellsItsChangesThroughTheNotifier)
{
    QStringList Heard;
    const TSongNotifier* N = &Song.Notifier();
    QObject Listener;
    QObject::connect(N, &TSongNotifier::TrackListChanged, &Listener,
                     [&](int C, int T) { Heard << QString("tracks %1 %2").arg(C).arg(T); });
    QObject::connect(N, &TSongNotifier::VoiceNameChanged, &Listener, [&](int C) { Heard << QString("voice %1").arg(C); });
    QObject::connect(N, &TSongNotifier::ChannelActivated, &Listener, [&](int C) { Heard << QString("channel %1").arg(C); });
    QObject::connect(N, &TSongNotifier::UndoStateChanged, &Listener, [&] { Heard << "undo"; });
    QObject::connect(N, &TSongNotifier::TrackClipsChanged, &Listener, [&](int T) { Heard << QString("clips %1").arg(T); });
    QObject::connect(N, &TSongNotifier::SongCleared, &Listener, [&] { Heard << "cleared"; });
    QObject::connect(N, &TSongNotifier::Changed, &Listener, [&] { Heard << "changed"; });

    ASSERT_TRUE(Fn.ActivateMidiIndex(6));
    Song.TracksEditor_AutoClips = true;
    Rec(0x90, 64, 90, 1200);
    Rec(0x80, 64, 0, 1500);
    Fn.ImportRecordedEvents();
    Song.MarkChanged();
    Fn.SongNameMidiEvent = Song.MidiTrack[1].TrkFirstEvent;
    Song.ClearMidiMemory();
    EXPECT_EQ(Heard, (QStringList{"tracks 6 3", "voice 6", "channel 6", "undo", "clips 1", "changed", "cleared"}));
    // The data module forgets its pointers into the freed song by itself.
    EXPECT_EQ(Fn.SongNameMidiEvent, nullptr);
}

TEST_F(Recording, WindowsMadeAfterTheSongFollowItAndSongCodeNeedsNone)
{
    // No window at all: the song code does its work and tells nobody.
    ASSERT_TRUE(Fn.ActivateMidiIndex(6));
    Rec(0x90, 64, 90, 1200);
    Rec(0x80, 64, 0, 1500);
    Fn.ImportRecordedEvents();
    EXPECT_EQ(Song.NumberOfSourceTracks, 4);
    EXPECT_TRUE(Song.PMC_UndoEnabled);

    // A tracks editor made now, showing the song, follows the next activation and the clearing.
    Song.TE_ClipsMade = true;
    auto Editor = std::make_unique<TTracksEditorForm>(&Song);
    MidiFunctions = &Fn;
    Editor->Initialized = true;
    Editor->Showing = true;
    Editor->show();
    ASSERT_TRUE(Fn.ActivateMidiIndex(7));
    MidiFunctions = nullptr;
    EXPECT_EQ(Song.MidiTrack[4].TE_ClipsArray.size(), 1u);
    EXPECT_EQ(Song.MidiTrack[4].TrkNoteValsCnt, 0);
    EXPECT_EQ(Editor->VScrollBar->maximum(), 4);
    Song.ClearMidiMemory();
    EXPECT_FALSE(Editor->Initialized);
    EXPECT_FALSE(Editor->Showing);
    EXPECT_FALSE(Editor->isVisible());
    // A window gone before the song is no longer told.
    Editor.reset();
    Song.ClearMidiMemory();
}
