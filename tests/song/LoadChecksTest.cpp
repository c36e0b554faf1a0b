// Overlapping and doubled notes, too short notes, the data check, and the load steps around them.
#include "SongFixture.h"
#include "platform/ScriptedDialogs.h"

namespace {
class LoadChecks : public TSongTest
{
protected:
    TScriptedDialogsGuard Dialogs;
    void SetUp() override
    {
        TSongTest::SetUp();
        MakeTracks(2, 1920);
    }
    bool AllRangeCommandsEnabled() const
    {
        return Song.PME_CopyRangeEnabled && Song.PME_DeleteRangeEnabled && Song.PME_TransposeRangeEnabled
               && Song.PMC_CopyStartPositionEnabled && Song.PMC_DeleteStartPositionEnabled;
    }
};

class DoubledNote : public LoadChecks, public ::testing::WithParamInterface<int>
{
};
}

// Both note-ons on one tick or one tick apart: the second note-on and the first note-off go.
TEST_P(DoubledNote, LosesItsSecondNoteOnAndOneNoteOff)
{
    const PtrMidiEvent First = On(0, 0, 60);
    const PtrMidiEvent Second = On(0, GetParam(), 60);
    const PtrMidiEvent Off100 = Off(0, 100, 60);
    const PtrMidiEvent Off120 = Off(0, 120, 60);
    Song.CountInArray[0].Notes[1] = First;
    Song.CountInArray[0].Notes[2] = Second;
    Song.CountInArray[0].NoteCount = 2;
    Song.MidiTrack[0].TrkPlayEvent = Second;
    Fn.RemoveNoteOverlaps();
    EXPECT_EQ(Inner(0), (std::vector<PtrMidiEvent>{First, Off120}));
    ExpectListIntact(0);
    // Removed events stay valid (unlinked, not freed) and nothing points to them any more.
    EXPECT_EQ(Second->Command, 0x90);
    EXPECT_EQ(Off100->Position, 100);
    EXPECT_EQ(Song.CountInArray[0].Notes[1], First);
    EXPECT_EQ(Song.CountInArray[0].Notes[2], nullptr);
    EXPECT_EQ(Song.MidiTrack[0].TrkPlayEvent, Off120);
    EXPECT_EQ(Fn.FoundOverlappedNotes, 0);
    EXPECT_TRUE(Song.L_MidiChannelHint.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LoadChecks, DoubledNote, ::testing::Values(0, 1));

TEST_F(LoadChecks, OverlapEndsTheEarlierNoteJustBeforeTheLater)
{
    const PtrMidiEvent First = On(0, 0, 60);
    const PtrMidiEvent AtFortyNine = Add(0, 49, 0xB0, 7, 100);
    const PtrMidiEvent Second = On(0, 50, 60);
    const PtrMidiEvent Moved = Off(0, 100, 60);
    const PtrMidiEvent End = Off(0, 120, 60);
    Second->TimePosition = 52;
    Second->TimeVSTPosition = 104;
    Fn.RemoveNoteOverlaps();
    EXPECT_EQ(Moved->Position, 49);
    EXPECT_EQ(Moved->TimePosition, 51);
    EXPECT_EQ(Moved->TimeVSTPosition, 103);
    EXPECT_EQ(Inner(0), (std::vector<PtrMidiEvent>{First, Moved, AtFortyNine, Second, End}));
    ExpectListIntact(0);
    EXPECT_EQ(Fn.FoundOverlappedNotes, 1);
    EXPECT_EQ(Song.L_MidiChannelHint, "found 1 overlapping notes.");
    Song.CurrLanguage = "Deutsch";
    On(1, 0, 64);
    On(1, 30, 64);
    Off(1, 90, 64);
    Off(1, 120, 64);
    Fn.RemoveNoteOverlaps();
    EXPECT_EQ(Song.L_MidiChannelHint, "1 überlappende Noten gefunden.");
}

// A legato line: each repair lets the pass go on behind it, with the result a pass started afresh
// after each repair gives. A doubled note inside the line loses its second note-on and the next
// note-off of its key; a moved note-off goes in front of the other events of its new tick.
TEST_F(LoadChecks, LegatoLineIsRepairedNoteByNote)
{
    const PtrMidiEvent A = On(0, 0, 60);
    const PtrMidiEvent AtNinetyNine = Add(0, 99, 0xB0, 7, 100);
    const PtrMidiEvent B = On(0, 100, 60);
    const PtrMidiEvent EndA = Off(0, 120, 60);
    const PtrMidiEvent C = On(0, 200, 60);
    const PtrMidiEvent Doubled = On(0, 201, 60);
    const PtrMidiEvent EndB = Off(0, 220, 60);
    const PtrMidiEvent D = On(0, 300, 60);
    const PtrMidiEvent Dropped = Off(0, 320, 60);
    const PtrMidiEvent EndC = Off(0, 321, 60);
    const PtrMidiEvent EndD = Off(0, 420, 60);
    Fn.RemoveNoteOverlaps();
    EXPECT_EQ(Inner(0), (std::vector<PtrMidiEvent>{A, EndA, AtNinetyNine, B, EndB, C, EndC, D, EndD}));
    EXPECT_EQ(EndA->Position, 99);
    EXPECT_EQ(EndB->Position, 199);
    EXPECT_EQ(EndC->Position, 299);
    EXPECT_FALSE(InList(0, Doubled));
    EXPECT_FALSE(InList(0, Dropped));
    EXPECT_EQ(Fn.FoundOverlappedNotes, 3);
    ExpectListIntact(0);
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(LoadChecks, IgnoreDoubleNotesChangesNothing)
{
    On(0, 0, 60);
    const PtrMidiEvent Second = On(0, 0, 60);
    Off(0, 100, 60);
    Off(0, 120, 60);
    Song.IgnoreDoubleNotes = true;
    Song.L_MidiChannelHint = "old";
    Fn.RemoveNoteOverlaps();
    EXPECT_TRUE(InList(0, Second));
    EXPECT_EQ(Song.L_MidiChannelHint, "old");
}

TEST_F(LoadChecks, CleanSongEmptiesTheHint)
{
    On(0, 0, 60);
    Off(0, 100, 60);
    Song.L_MidiChannelHint = "old";
    Fn.RemoveNoteOverlaps();
    EXPECT_TRUE(Song.L_MidiChannelHint.isEmpty());
    EXPECT_TRUE(Dialogs->Shown.empty());
}

TEST_F(LoadChecks, DoubleNoteOffAnsweredYesStopsAtOnce)
{
    On(0, 0, 60);
    const PtrMidiEvent First = Off(0, 10, 60);
    Off(0, 20, 60);
    On(0, 30, 60);
    // An overlap behind it stays as it is.
    const PtrMidiEvent Later = On(0, 100, 62);
    On(0, 150, 62);
    const PtrMidiEvent LaterOff = Off(0, 200, 62);
    Off(0, 300, 62);
    Song.L_MidiChannelHint = "old";
    Dialogs->Answers = {TModalResult::Yes};
    Fn.RemoveNoteOverlaps();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text,
              "Found double note off!\rCopy and delete range are disabled.\r\rAbort search for \"Double notes\"?");
    EXPECT_EQ(Dialogs->Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(LaterOff->Position, 200);
    EXPECT_EQ(Song.L_MidiChannelHint, "old");
    EXPECT_FALSE(Song.PME_CopyRangeEnabled || Song.PME_DeleteRangeEnabled || Song.PMC_CopyStartPositionEnabled
                 || Song.PMC_DeleteStartPositionEnabled);
    EXPECT_TRUE(Song.PME_TransposeRangeEnabled);
    EXPECT_EQ(First->Command, 0x80);
    EXPECT_EQ(Later->Command, 0x90);
}

// Letting a double note-off pass does not bring the question back forever: the walk goes on,
// repairs what follows, and asks about that note-off once.
TEST_F(LoadChecks, DoubleNoteOffAnsweredNoIsAskedOnceAndTheWalkGoesOn)
{
    On(0, 0, 60);
    Off(0, 10, 60);
    Off(0, 20, 60);
    On(0, 30, 60);
    On(0, 100, 62);
    On(0, 150, 62);
    const PtrMidiEvent Moved = Off(0, 200, 62);
    Off(0, 300, 62);
    Song.CurrLanguage = "Deutsch";
    Dialogs->Answers = {TModalResult::No, TModalResult::No, TModalResult::No};
    Fn.RemoveNoteOverlaps();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text,
              "Doppelte Note-Off entdeckt: Spur 0, Midikanal 1\rNote 60 / C3, mit Wert 0, bei Position 20, Time 0\r"
              "Die Funktionen \"Bereich kopieren\" und \"löschen\" wurden deaktiviert.\r\r"
              "Soll die Überprüfung abgebrochen werden?");
    EXPECT_EQ(Moved->Position, 149);
    EXPECT_EQ(Song.L_MidiChannelHint, "1 überlappende Noten gefunden.");
    ExpectListIntact(0);
}

TEST_F(LoadChecks, DoubledNoteWithoutNoteOffEndsTheCheck)
{
    On(0, 0, 60);
    On(0, 0, 60);
    Song.L_MidiChannelHint = "old";
    Fn.RemoveNoteOverlaps();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "Position for note off after \"double note on\" not found!");
    EXPECT_FALSE(Song.PMC_CopyStartPositionEnabled || Song.PMC_DeleteStartPositionEnabled);
    EXPECT_TRUE(Song.PME_CopyRangeEnabled);
    EXPECT_EQ(Song.L_MidiChannelHint, "old");
}

TEST_F(LoadChecks, OverlapWithoutNoteOffEndsTheCheck)
{
    On(0, 0, 60);
    On(0, 50, 60);
    Song.CurrLanguage = "Deutsch";
    Fn.RemoveNoteOverlaps();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "1920 DoubleNoteOn.Position: 50 Position für Note Off-Verschiebung nicht gefunden!");
}

// --- Too short notes ---

TEST_F(LoadChecks, ShortLinkedNoteEndsAtTheMinimumLength)
{
    const PtrMidiEvent Note = On(0, 100, 60);
    const PtrMidiEvent Short = Off(0, 105, 60);
    const PtrMidiEvent At110 = Add(0, 110, 0xB0, 7, 1);
    const PtrMidiEvent At120 = Add(0, 120, 0xB0, 7, 2);
    const PtrMidiEvent At121 = Add(0, 121, 0xB0, 7, 3);
    const PtrMidiEvent Unlinked = Off(0, 300, 61);
    On(0, 295, 61);
    Short->NoteOnEvent = Note;
    Short->TimePosition = 55;
    Fn.CheckForZeroLength();
    EXPECT_EQ(Short->Position, 120);
    EXPECT_EQ(Short->TimePosition, 55);
    EXPECT_EQ(Inner(0)[0], Note);
    EXPECT_EQ(Inner(0)[1], At110);
    EXPECT_EQ(Inner(0)[2], At120);
    EXPECT_EQ(Inner(0)[3], Short);
    EXPECT_EQ(Inner(0)[4], At121);
    EXPECT_EQ(Unlinked->Position, 300);
    ExpectListIntact(0);
}

TEST_F(LoadChecks, ShortNoteAtTheSongEndStaysInFrontOfTheEnd)
{
    const PtrMidiEvent Note = On(0, 1910, 60);
    const PtrMidiEvent Short = Off(0, 1912, 60);
    Add(0, 1915, 0xB0, 7, 1);
    Short->NoteOnEvent = Note;
    Fn.CheckForZeroLength();
    EXPECT_EQ(Short->Position, 1920);
    EXPECT_EQ(Short->NextEvent, Song.MidiTrack[0].TrkLastEvent);
    ExpectListIntact(0);
}

// --- Data check ---

TEST_F(LoadChecks, CleanSongPassesTheDataCheck)
{
    On(0, 0, 60);
    Off(0, 100, 60);
    EXPECT_TRUE(Fn.CheckMidiData());
    EXPECT_TRUE(Dialogs->Shown.empty());
}

struct TDataFaultCase
{
    const char* Name;
    const char* Language;
    const char* Expected;
};

class DataFault : public LoadChecks, public ::testing::WithParamInterface<TDataFaultCase>
{
};

TEST_P(DataFault, FirstFaultIsShown)
{
    const TDataFaultCase& C = GetParam();
    Song.CurrLanguage = C.Language;
    const std::string Name = C.Name;
    const PtrMidiEvent E = On(1, 100, 60, 2);
    E->TimePosition = 104;
    if (Name.starts_with("Order")) {
        E->NextEvent->Position = 99;   // the End of Track one tick earlier
        if (Name.ends_with("Meta")) {
            E->Command = 0xFF;
            E->MType = 1;
        }
    } else if (Name.starts_with("Link")) {
        E->NextEvent->PrevEvent = nullptr;
    } else if (Name.starts_with("Value1")) {
        E->Value[1] = 128;
    } else {
        E->Value[2] = 200;
    }
    EXPECT_FALSE(Fn.CheckMidiData());
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, QString::fromUtf8(C.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    LoadChecks, DataFault,
    ::testing::Values(
        TDataFaultCase{"OrderChannel", "Deutsch",
                       "Position-Fehler beim Laden des Midifiles:\rSpur: 1 Midikanal: 3, Position: 100 / 104ms\r"
                       "Bitte schicken Sie dieses Midifiles an \"support@valdrenk.example\" mit einer kurzen "
                       "Beschreibung"},
        TDataFaultCase{"OrderMeta", "Deutsch",
                       "Position-Fehler beim Laden des Midifiles:\rSpur: 1 Midikanal: Meta-Event 1, Position: 100 / "
                       "104ms\rBitte schicken Sie dieses Midifiles an \"support@valdrenk.example\" mit einer kurzen "
                       "Beschreibung"},
        TDataFaultCase{"OrderEnglish", "Englisch",
                       "Position-Error opening the midifile!\rPlease send this midifile to "
                       "\"support@valdrenk.example\" stating Pointer-Error."},
        TDataFaultCase{"LinkGerman", "Deutsch",
                       "Pointer-Fehler auf Spur 1 bei Position 100 / 104\rBitte schicken Sie dieses Midifiles an "
                       "\"support@valdrenk.example\" mit einer kurzen Beschreibung"},
        TDataFaultCase{"LinkEnglish", "Englisch",
                       "Pointer-Error opening the midifile!\rPlease send this midifile to "
                       "\"support@valdrenk.example\" stating Pointer-Error."},
        TDataFaultCase{"Value1", "Englisch",
                       "Midi-Value-1 greater than 127 at 104ms!\rPlease send this midifile to "
                       "\"support@valdrenk.example\" stating Pointer-Error."},
        TDataFaultCase{"Value2", "Deutsch",
                       "Midi-Wert-2 grösser als 127 bei 104ms!\rBitte schicken Sie dieses Midifiles an "
                       "\"support@valdrenk.example\" mit einer kurzen Beschreibung"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// --- Load steps around the checks ---

TEST_F(LoadChecks, SongCheckEnablesTheRangeCommandsAndRemovesOverlaps)
{
    Song.PME_CopyRangeEnabled = false;
    Song.PME_RangeMessageVisible = true;
    On(0, 0, 60);
    On(0, 50, 60);
    const PtrMidiEvent Moved = Off(0, 100, 60);
    Off(0, 120, 60);
    Fn.CheckSongNotes();
    EXPECT_TRUE(Song.MultiFileFormNotVisible && Song.MultiConverterNotVisible);
    EXPECT_TRUE(AllRangeCommandsEnabled());
    EXPECT_FALSE(Song.PME_RangeMessageVisible);
    EXPECT_EQ(Moved->Position, 49);
}

// The check's walk tells the repair which tracks need it: a clean track is passed over, the next
// one still repaired.
TEST_F(LoadChecks, SongCheckRepairsTheTrackBehindACleanOne)
{
    const PtrMidiEvent Clean = On(0, 0, 60);
    Off(0, 100, 60);
    On(0, 100, 60);
    const PtrMidiEvent CleanEnd = Off(0, 200, 60);
    On(1, 0, 62);
    const PtrMidiEvent Doubled = On(1, 1, 62);
    Off(1, 100, 62);
    Off(1, 120, 62);
    On(1, 0, 64);
    On(1, 50, 64);
    const PtrMidiEvent Moved = Off(1, 100, 64);
    Off(1, 120, 64);
    Fn.CheckSongNotes();
    EXPECT_EQ(Inner(0).front(), Clean);
    EXPECT_EQ(Inner(0).back(), CleanEnd);
    EXPECT_FALSE(InList(1, Doubled));
    EXPECT_EQ(Moved->Position, 49);
    EXPECT_EQ(Fn.FoundOverlappedNotes, 1);
    ExpectListIntact(1);
}

TEST_F(LoadChecks, SongCheckRepairsWithoutAsking)
{
    const PtrMidiEvent Stray = Off(0, 10, 60);
    Fn.CheckSongNotes();
    EXPECT_TRUE(Dialogs->Shown.empty());   // the step sets both batch flags first
    EXPECT_TRUE(IsNeutralised(*Stray));
    EXPECT_TRUE(AllRangeCommandsEnabled());
}

TEST_F(LoadChecks, FailedSongCheckDisablesTheRangeCommands)
{
    // Early note-offs that still move in the last pass fail the check without a text.
    for (int K = 0; K < 21; ++K) {
        Off(0, 0, K);
        On(0, 10, K);
        On(0, 20, K);
        Off(0, 30, K);
    }
    Fn.CheckSongNotes();
    EXPECT_TRUE(Song.PME_RangeMessageVisible);
    EXPECT_TRUE(Song.PME_RangeMessageCaption.isEmpty());
    EXPECT_FALSE(Song.PME_CopyRangeEnabled || Song.PME_DeleteRangeEnabled || Song.PME_TransposeRangeEnabled
                 || Song.PMC_CopyStartPositionEnabled || Song.PMC_DeleteStartPositionEnabled);

    Song.GeneralMidiCheck = false;
    Fn.CheckSongNotes();
    EXPECT_EQ(Song.PME_RangeMessageCaption, "General MIDI check is disabled!");
    EXPECT_FALSE(Song.PME_CopyRangeEnabled);
}

TEST_F(LoadChecks, PairingFollowsTheFileFormat)
{
    const PtrMidiEvent On0 = On(0, 0, 60);
    const PtrMidiEvent Off0 = Off(0, 10, 60);
    const PtrMidiEvent On1 = On(1, 0, 60);
    const PtrMidiEvent Off1 = Off(1, 10, 60);
    Song.MultiConverterNotVisible = true;
    Song.MidiFileFormat = 1;
    Fn.PairSongNotes();
    EXPECT_EQ(Off0->NoteOnEvent, nullptr);   // track 0 of a format 1 song holds no notes of its own
    EXPECT_EQ(Off1->NoteOnEvent, On1);
    Song.MidiFileFormat = 0;
    Fn.PairSongNotes();
    EXPECT_EQ(Off0->NoteOnEvent, On0);
}

TEST_F(LoadChecks, PairingFailureNamesTheTrack)
{
    for (int I = 0; I < 33; ++I)
        On(1, I, 60);
    Song.MultiConverterNotVisible = true;
    Song.MidiFileFormat = 1;
    Fn.PairSongNotes();
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "Error processing the NoteOnOff pointers on track 1.");
}

TEST_F(LoadChecks, TooShortFileIsRefused)
{
    EXPECT_FALSE(Fn.ReadSourceData(AByte(23, 0)));
    ASSERT_EQ(Dialogs->Shown.size(), 1u);
    EXPECT_EQ(Dialogs->Shown[0].Text, "Error in midifile: file too short!");
    EXPECT_TRUE(Fn.SourceData.empty());
    EXPECT_TRUE(Fn.ReadSourceData(AByte(24, 0)));
    EXPECT_EQ(Fn.SourceSize, 24);
}
