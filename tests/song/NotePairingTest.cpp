// Linking note-ons with their note-offs, and the check and repair of incomplete notes.
#include "SongFixture.h"
#include "platform/ScriptedDialogs.h"

namespace {
class NotePairing : public TSongTest
{
protected:
    void SetUp() override
    {
        TSongTest::SetUp();
        MakeTracks(2, 1920);
    }
    bool Pair(int Track = 0) { return SetNoteOnOffPointers(Song.MidiTrack[Track].TrkFirstEvent); }
};
}

TEST_F(NotePairing, OverlappingNotesOfOneKeyPairFirstInFirstOut)
{
    const PtrMidiEvent On1 = On(0, 0, 60), On2 = On(0, 10, 60), On3 = On(0, 20, 60);
    const PtrMidiEvent Off1 = Off(0, 30, 60), Off2 = Off(0, 40, 60), Off3 = Off(0, 50, 60);
    const PtrMidiEvent OtherKey = On(0, 5, 61);
    EXPECT_TRUE(Pair());
    EXPECT_EQ(Off1->NoteOnEvent, On1);
    EXPECT_EQ(Off2->NoteOnEvent, On2);
    EXPECT_EQ(Off3->NoteOnEvent, On3);
    EXPECT_EQ(On1->NoteOffEvent, Off1);
    EXPECT_EQ(On2->NoteOffEvent, Off2);
    EXPECT_EQ(On3->NoteOffEvent, Off3);
    EXPECT_EQ(OtherKey->NoteOffEvent, nullptr);
}

TEST_F(NotePairing, NoteOffThatEndsNothingBecomesAnEmptyTextEvent)
{
    const PtrMidiEvent Stray = Off(0, 10, 60);
    const PtrMidiEvent OtherChannel = On(0, 5, 60, 1);
    EXPECT_TRUE(Pair());
    EXPECT_TRUE(IsNeutralised(*Stray));
    EXPECT_EQ(Stray->DType, 1);   // left as it was
    EXPECT_EQ(Stray->Position, 10);
    EXPECT_EQ(Stray->NoteOnEvent, nullptr);
    EXPECT_EQ(OtherChannel->NoteOffEvent, nullptr);
    EXPECT_EQ(Inner(0), (std::vector<PtrMidiEvent>{OtherChannel, Stray}));
}

TEST_F(NotePairing, ThirtyThirdPendingNoteStopsTheWalk)
{
    std::vector<PtrMidiEvent> Ons;
    for (int I = 0; I < 33; ++I)
        Ons.push_back(On(0, I, 60));
    const PtrMidiEvent OffAfter = Off(0, 100, 60);
    const PtrMidiEvent StrayAfter = Off(0, 110, 61);
    EXPECT_FALSE(Pair());
    EXPECT_EQ(OffAfter->NoteOnEvent, nullptr);
    EXPECT_EQ(OffAfter->Command, 0x80);
    EXPECT_EQ(StrayAfter->Command, 0x80);   // not reached, not neutralised
    for (int I = 0; I < 32; ++I)
        EXPECT_EQ(Ons[I]->NoteOffEvent, nullptr);

    // 32 pending are fine.
    for (int I = 0; I < 32; ++I)
        On(1, I, 60);
    const PtrMidiEvent Off32 = Off(1, 100, 60);
    EXPECT_TRUE(Pair(1));
    EXPECT_NE(Off32->NoteOnEvent, nullptr);
}

TEST_F(NotePairing, LastEventOfAListIsNeverExamined)
{
    TMyTrack& T = Song.MidiTrack[0];
    const PtrMidiEvent End = T.TrkLastEvent;
    UnlinkEvent(T, End);
    const PtrMidiEvent Note = On(0, 0, 60);
    const PtrMidiEvent LastOff = Off(0, 100, 60);
    const PtrMidiEvent LastStray = NewChannelEvent(Song.EventPool, 200, 0x80, 62, 0);
    AppendEvent(T, LastStray);
    EXPECT_TRUE(Pair());
    EXPECT_EQ(LastOff->NoteOnEvent, Note);
    EXPECT_EQ(LastStray->Command, 0x80);
}

TEST_F(NotePairing, VelocityZeroNoteOnIsANoteOnAndUnendedNotesKeepTheirLink)
{
    const PtrMidiEvent Silent = On(0, 0, 60, 0, 0);
    const PtrMidiEvent Ended = Off(0, 10, 60);
    const PtrMidiEvent Open = On(0, 20, 64);
    const PtrMidiEvent Old = Off(1, 30, 64);
    Open->NoteOffEvent = Old;
    EXPECT_TRUE(Pair());
    EXPECT_EQ(Ended->NoteOnEvent, Silent);
    EXPECT_EQ(Open->NoteOffEvent, Old);
}

// --- Incomplete notes ---

namespace {
class IncompleteNotes : public NotePairing
{
protected:
    TScriptedDialogsGuard Dialogs;
    QString Message;
    bool Check() { return Fn.CheckForNoteOnsNoteOffs(Message); }
};
}

TEST_F(IncompleteNotes, SurplusNoteOffIsNeutralisedOnYes)
{
    const PtrMidiEvent Early = Off(0, 0, 60);
    const PtrMidiEvent Note = On(0, 10, 60);
    const PtrMidiEvent End = Off(0, 20, 60);
    Dialogs->Answers = {TModalResult::Yes};
    EXPECT_TRUE(Check());
    EXPECT_TRUE(Message.isEmpty());
    EXPECT_TRUE(IsNeutralised(*Early));
    EXPECT_EQ(Early->DType, 2);
    EXPECT_EQ(Note->Command, 0x90);
    EXPECT_EQ(End->Command, 0x80);
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text,
              "Found some incomplete notes.\nShould an attempt be made to correct this error?");
    EXPECT_EQ(Dialogs->Shown[0].Caption, "Tessarine 13");
    EXPECT_EQ(Dialogs->Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Dialogs->Shown[0].Icon, TMsgIcon::None);
}

TEST_F(IncompleteNotes, UnclosedNoteOnJoinsTheNextNote)
{
    const PtrMidiEvent First = On(0, 0, 60);
    const PtrMidiEvent Second = On(0, 100, 60);
    const PtrMidiEvent End = Off(0, 200, 60);
    Dialogs->Answers = {TModalResult::Yes};
    EXPECT_TRUE(Check());
    EXPECT_EQ(First->Command, 0x90);
    EXPECT_TRUE(IsNeutralised(*Second));
    EXPECT_EQ(Second->DType, 2);
    EXPECT_EQ(End->Command, 0x80);
}

TEST_F(IncompleteNotes, LastNoteOnWithoutNoteOffGoes)
{
    On(0, 0, 60);
    Off(0, 50, 60);
    const PtrMidiEvent Hanging = On(0, 100, 60);
    Dialogs->Answers = {TModalResult::Yes};
    EXPECT_TRUE(Check());
    EXPECT_TRUE(IsNeutralised(*Hanging));
}

TEST_F(IncompleteNotes, BatchModeRepairsWithoutAsking)
{
    Song.MultiFileFormNotVisible = true;
    Song.MultiConverterNotVisible = true;
    const PtrMidiEvent Stray = Off(0, 10, 60);
    EXPECT_TRUE(Check());
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_TRUE(IsNeutralised(*Stray));
}

TEST_F(IncompleteNotes, AnswerNoLeavesTheSongAsItWas)
{
    for (const char* Language : {"Englisch", "Deutsch"}) {
        SCOPED_TRACE(Language);
        Song.CurrLanguage = Language;
        const PtrMidiEvent Stray = Off(0, 10, 60);
        Message.clear();
        Dialogs->Answers = {TModalResult::No};
        EXPECT_FALSE(Check());
        EXPECT_EQ(Message, Song.IsGerman() ? "fehlerhaftes Midifile ..." : "faulty midi file ...");
        EXPECT_EQ(Stray->Command, 0x80);
        UnlinkEvent(Song.MidiTrack[0], Stray);
    }
    EXPECT_EQ(Dialogs->Shown.back().Text, "Es wurden einige unvollständige Noten gefunden.\n"
                                          "Soll versucht werden diesen Fehler zu beseitigen?");
}

TEST_F(IncompleteNotes, IgnoredTracksAreNeitherCountedNorChanged)
{
    const PtrMidiEvent Stray = Off(1, 10, 60);
    Song.MidiTrack[1].TrkIgnore = true;
    EXPECT_TRUE(Check());
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(Stray->Command, 0x80);
}

TEST_F(IncompleteNotes, EarlyNoteOffMovesBehindItsTickBeforeTheSecondNote)
{
    const PtrMidiEvent Early = Off(0, 0, 60);
    const PtrMidiEvent First = On(0, 10, 60);
    const PtrMidiEvent AtNineteen = Add(0, 19, 0xB0, 7, 100);
    const PtrMidiEvent Second = On(0, 20, 60);
    const PtrMidiEvent End = Off(0, 30, 60);
    EXPECT_TRUE(Check());
    EXPECT_TRUE(Dialogs->Shown.empty());
    EXPECT_EQ(Early->Position, 19);
    EXPECT_EQ(Early->Command, 0x80);
    EXPECT_EQ(Inner(0), (std::vector<PtrMidiEvent>{First, AtNineteen, Early, Second, End}));
    ExpectListIntact(0);
}

TEST_F(IncompleteNotes, EarlyNoteOffWithOneNoteAfterItStays)
{
    const PtrMidiEvent Early = Off(0, 0, 60);
    On(0, 10, 60);
    Off(0, 20, 61);
    On(0, 30, 61);
    EXPECT_TRUE(Check());
    EXPECT_EQ(Early->Position, 0);
}

TEST_F(IncompleteNotes, SecondNoteAtTheStartTakesTheEarlyNoteOffAtItsTick)
{
    const PtrMidiEvent Early = Off(0, 0, 60);
    const PtrMidiEvent First = On(0, 0, 60);
    const PtrMidiEvent Second = On(0, 0, 60);
    const PtrMidiEvent End = Off(0, 30, 60);
    EXPECT_TRUE(Check());
    EXPECT_EQ(Early->Position, 0);
    EXPECT_EQ(Inner(0), (std::vector<PtrMidiEvent>{First, Early, Second, End}));
    ExpectListIntact(0);
}

// Each pass moves one early note-off; a track that still moves one in the 21st pass fails.
TEST_F(IncompleteNotes, EarlyNoteOffsMoveInAtMostTwentyOnePasses)
{
    for (const int Keys : {20, 21}) {
        SCOPED_TRACE(Keys);
        const int T = Keys == 20 ? 0 : 1;
        for (int K = 0; K < Keys; ++K) {
            Off(T, 0, K);
            On(T, 10, K);
            On(T, 20, K);
            Off(T, 30, K);
        }
    }
    Song.MidiTrack[1].TrkIgnore = true;
    EXPECT_TRUE(Check());
    Song.MidiTrack[1].TrkIgnore = false;
    Song.MidiTrack[0].TrkIgnore = true;
    EXPECT_FALSE(Check());
    EXPECT_TRUE(Message.isEmpty());
}
