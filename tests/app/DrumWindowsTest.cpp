#include "ChannelFixture.h"

#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {
// Parameter group on a track: NRPN (99, 98) or RPN (101, 100) number, then the data entry.
TTrackBytes& Group(TTrackBytes& T, std::uint32_t Delta, int Ch, int MsbController, int Msb, int Lsb, int Data)
{
    const auto S = static_cast<std::uint8_t>(0xB0 + Ch);
    return T.Ev(Delta, {S, static_cast<std::uint8_t>(MsbController), static_cast<std::uint8_t>(Msb)})
        .Ev(1, {S, static_cast<std::uint8_t>(MsbController - 1), static_cast<std::uint8_t>(Lsb)})
        .Ev(1, {S, 6, static_cast<std::uint8_t>(Data)});
}

// Every drum parameter and table value a drum window keeps for channel Ch.
struct TDrumSetUp
{
    std::vector<std::array<int, 5>> Notes;   // note, pitch, level, reverb, low-pass
    std::vector<std::array<int, 3>> Nrpn;
    std::vector<std::array<int, 3>> Rpn;
    bool operator==(const TDrumSetUp&) const = default;
};

TDrumSetUp SetUpOf(const TSongFields& S, int Ch)
{
    TDrumSetUp R;
    for (int N = 0; N < 128; ++N) {
        const TDrumsRec& D = S.MidiData[Ch].DrumArray[N];
        if (D.Pitch >= 0 || D.Level >= 0 || D.Reverb >= 0 || D.LowPass >= 0)
            R.Notes.push_back({N, D.Pitch, D.Level, D.Reverb, D.LowPass});
    }
    for (int M = 0; M < 127; ++M)
        for (int L = 0; L < 127; ++L) {
            if (S.NRPNArray[Ch](M, L) >= 0)
                R.Nrpn.push_back({M, L, S.NRPNArray[Ch](M, L)});
            if (S.RPNArray[Ch](M, L) >= 0)
                R.Rpn.push_back({M, L, S.RPNArray[Ch](M, L)});
        }
    return R;
}

// Ticks of the NRPN and RPN parameter events of channel Ch on a track.
std::vector<int> ParameterTicks(const TMyTrack& T, int Ch)
{
    std::vector<int> R;
    for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent)
        if (E->Command == 0xB0 + Ch && (E->Value[1] == 6 || (E->Value[1] >= 98 && E->Value[1] <= 101)))
            R.push_back(E->Position);
    return R;
}

class DrumWindows : public TChannelTest
{
protected:
    // A drum channel on a hand-built song: bank select and program (either may be left out) and
    // Notes drum notes from note 30 up.
    void DrumChannel(int Track, int Ch, int Notes, bool Bank = true, bool Program = true, bool Lsb = true)
    {
        if (Bank)
            Add(Track, 10, 0xB0 + Ch, 0, 127);
        if (Bank && Lsb)
            Add(Track, 12, 0xB0 + Ch, 32, 0);
        if (Program)
            Add(Track, 14, 0xC0 + Ch, 0);
        for (int N = 0; N < Notes; ++N)
            Add(Track, 100 + N, 0x90 + Ch, 30 + N, 100);
        F->MidiTrack[Track].TrkMidiIndex = static_cast<std::int8_t>(Ch);
        F->MidiData[Ch].Active = true;
    }
    void Prepare()
    {
        // The reader's count-in analysis sets the first note's tick; here it is the earliest note-on.
        F->TickPositionOfFirstNote = F->MaxSongPosition;
        for (const TMyTrack& T : F->MidiTrack)
            for (PtrMidiEvent E = T.TrkFirstEvent; E; E = E->NextEvent)
                if (E->IsNoteOn())
                    F->TickPositionOfFirstNote = std::min(F->TickPositionOfFirstNote, E->Position);
        F->BuildChannelState();
        F->PrepareDrumWindows();
    }
};
}

TEST_F(DrumWindows, DrumSetUpSurvivesSaveAndReload)
{
    F->MidiRouting[0].InstrumValue = 19;   // XG: MSB 127 is a drum kit
    TTrackBytes Ten;
    Ten.Ev(0, {0xB9, 0, 127}).Ev(2, {0xB9, 32, 0}).Ev(2, {0xC9, 0});
    Group(Ten, 6, 9, 99, 24, 36, 70);      // pitch of note 36
    Group(Ten, 1, 9, 99, 26, 38, 90);      // level of note 38
    Group(Ten, 1, 9, 99, 29, 36, 20);      // reverb
    Group(Ten, 1, 9, 99, 20, 42, 55);      // low-pass
    Group(Ten, 1, 9, 99, 1, 8, 77);        // another NRPN
    Group(Ten, 1, 9, 101, 0, 2, 64);       // an RPN
    Group(Ten, 1, 9, 99, 127, 5, 9);       // outside the tables: skipped, the load goes on
    Ten.Ev(440, {0x99, 36, 100}).Ev(240, {0x89, 36, 0}).Ev(0, {0x99, 38, 100}).Ev(240, {0x89, 38, 0});
    Ten.Ev(0, {0x99, 42, 90}).Ev(240, {0x89, 42, 0});
    Group(Ten, 1000, 9, 99, 24, 36, 50);   // a change in the middle of the song stays there
    Ten.Ev(480, {0x99, 36, 100}).Ev(240, {0x89, 36, 0}).End(0);
    TTrackBytes Eleven;
    Eleven.Ev(0, {0xBA, 0, 127}).Ev(2, {0xBA, 32, 0}).Ev(2, {0xCA, 0});
    Group(Eleven, 6, 10, 99, 24, 40, 80);
    Eleven.Ev(460, {0x9A, 40, 100}).Ev(240, {0x8A, 40, 0});
    Group(Eleven, 1200, 10, 99, 26, 40, 100);   // on the second window's channel: moved to the start
    Eleven.Ev(480, {0x9A, 40, 100}).Ev(240, {0x8A, 40, 0}).End(0);
    Load(TSmfBuilder(480).Track(TTrackBytes().Meta(0, 0x51, std::string("\x07\xA1\x20", 3)).End(0))
             .Track(Ten)
             .Track(Eleven)
             .Bytes());

    ASSERT_EQ(DrumsSecForm->DrumMidiChannel, 10);
    EXPECT_EQ(DrumsMainForm->DrumTrackNumber, 1);
    EXPECT_EQ(DrumsSecForm->DrumTrackNumber, 2);
    const TDrumSetUp Ten1 = SetUpOf(*F, 9);
    const TDrumSetUp Eleven1 = SetUpOf(*F, 10);
    const TDrumSetUp ExpectedTen = {{{36, 70, -1, 20, -1}, {38, -1, 90, -1, -1}, {42, -1, -1, -1, 55}},
                                    {{1, 8, 77}},
                                    {{0, 2, 64}}};
    EXPECT_EQ(Ten1, ExpectedTen);
    EXPECT_EQ(Eleven1, (TDrumSetUp{{{40, 80, 100, -1, -1}}, {}, {}}));
    // Channel 10: the block from tick 960 (groups 6 ticks apart, then the RPN null pair), the
    // skipped group where it was, and the change in the middle of the song.
    std::vector<int> Block;
    for (int J = 0; J < 6; ++J)
        for (const int D : {0, 2, 4})
            Block.push_back(960 + 6 * J + D);
    Block.insert(Block.end(), {996, 998});
    std::vector<int> ExpectedTicks = {28, 29, 30};
    ExpectedTicks.insert(ExpectedTicks.end(), Block.begin(), Block.end());
    ExpectedTicks.insert(ExpectedTicks.end(), {2190, 2191, 2192});
    EXPECT_EQ(ParameterTicks(F->MidiTrack[1], 9), ExpectedTicks);
    EXPECT_EQ(ParameterTicks(F->MidiTrack[2], 10), (std::vector<int>{960, 962, 964, 966, 968, 970, 972, 974}));
    for (const TMyTrack& T : F->MidiTrack)
        EXPECT_EQ(T.TrkEventCounter, CountEvents(T));

    // Saved and opened again, both windows read the same set-up.
    const QString Saved = Dir.filePath("again.mid");
    ASSERT_TRUE(MidiFunctions->SaveToFileFormat1(Saved, false));
    F->DoOpenMidifile(Saved);
    ASSERT_TRUE(F->MidiFileLoaded);
    EXPECT_EQ(SetUpOf(*F, 9), Ten1);
    EXPECT_EQ(SetUpOf(*F, 10), Eleven1);
    EXPECT_EQ(ParameterTicks(F->MidiTrack[1], 9), ExpectedTicks);
}

TEST_F(DrumWindows, DrumTrackOfTheChannel)
{
    struct TCase
    {
        const char* Name;
        int Tracks;
        std::vector<int> Channels;   // TrkMidiIndex per track
        std::vector<int> Counts;     // events per track (0: as built)
        int Format;
        int Expected;
    };
    const TCase Cases[] = {
        {"MostEvents", 4, {-1, 9, 9, 0}, {0, 30, 31, 40}, 1, 2},
        {"TieGoesToTheLowerIndex", 4, {-1, 9, 9, 0}, {0, 30, 30, 0}, 1, 1},
        {"NoTrackOfTheChannel", 3, {-1, 16, 0}, {0, 0, 0}, 1, 1},
        {"SingleTrack", 1, {16}, {0}, 1, 0},
        {"Format0", 3, {-1, 9, 9}, {0, 30, 40}, 0, 0},
        {"TrackPast127", 140, {}, {}, 1, 135},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Frame(C.Tracks, 5000);
        F->MidiRouting[0].InstrumValue = 19;
        DrumChannel(C.Tracks > 1 ? 1 : 0, 9, 2);
        for (std::size_t T = 0; T < C.Channels.size(); ++T)
            F->MidiTrack[T].TrkMidiIndex = static_cast<std::int8_t>(C.Channels[T]);
        if (C.Expected == 135) {
            for (TMyTrack& T : F->MidiTrack)
                T.TrkMidiIndex = 0;
            F->MidiTrack[135].TrkMidiIndex = 9;
        }
        F->MidiFileFormat = static_cast<std::uint8_t>(C.Format);
        F->BuildChannelState();
        for (std::size_t T = 0; T < C.Counts.size(); ++T)
            while (F->MidiTrack[T].TrkEventCounter < C.Counts[T])
                Add(static_cast<int>(T), 200, 0xB0 + C.Channels[T] % 16, 7, 100);
        F->PrepareDrumWindows();
        EXPECT_EQ(DrumsMainForm->DrumTrackNumber, C.Expected);
    }
}

TEST_F(DrumWindows, HeightAndPageFollowTheNumberOfDrumNotes)
{
    for (const int Notes : {19, 20, 21}) {
        SCOPED_TRACE(Notes);
        Frame(2, 5000);
        F->MidiRouting[0].InstrumValue = 19;
        DrumChannel(1, 9, Notes);
        DrumsMainForm->Switch->setProperty("Tag", 1);
        Prepare();
        EXPECT_EQ(DrumsMainForm->height(), DrumsMainForm->DPICalc(Notes >= 20 ? 558 : 96 + 23 * Notes));
        EXPECT_EQ(DrumsMainForm->Switch->isVisibleTo(DrumsMainForm), Notes > 20);
        EXPECT_EQ(DrumsMainForm->Switch->property("Tag").toInt(), 0);
        EXPECT_EQ(DrumsMainForm->Switch->toolTip(), "Next");
        EXPECT_EQ(DrumsMainForm->L_DrumName[19]->isVisibleTo(DrumsMainForm), Notes >= 20);
        EXPECT_EQ(DrumsMainForm->L_Velocities[0]->text(), "100");
        EXPECT_TRUE(F->PMED_ShowMainDrumEditor->isEnabled());
    }
}

TEST_F(DrumWindows, WindowsWithoutAChannelAreHiddenAndTheirItemsDisabled)
{
    Frame(4, 5000);
    F->MidiRouting[0].InstrumValue = 19;
    DrumChannel(1, 9, 0);                 // channel 10 without notes
    DrumChannel(2, 2, 3);                 // a drum kit on channel 3, named from the voice browser
    DrumsMainForm->show();
    Prepare();
    EXPECT_FALSE(DrumsMainForm->isVisible());
    EXPECT_EQ(F->PMED_ShowMainDrumEditor->text(), "show 1. Drum Editor");
    EXPECT_FALSE(F->PMED_ShowMainDrumEditor->isEnabled());
    EXPECT_EQ(F->PMD_ShowMainDrumEditor->text(), "show 1. Drum Editor");
    EXPECT_FALSE(F->PMD_ShowMainDrumEditor->isEnabled());
    EXPECT_EQ(DrumsSecForm->DrumMidiChannel, 2);
    EXPECT_EQ(F->PMED_ShowSecDrumEditor->text(), "show 2. Drum Editor - \"Standard\" on midi channel 3");
    EXPECT_TRUE(F->PMD_ShowSecDrumEditor->isEnabled());
    EXPECT_EQ(DrumsSecForm->L_MidiChannel->text(), "Ch 3");
    EXPECT_EQ(DrumsThirdForm->DrumMidiChannel, 16);
    EXPECT_FALSE(F->PMED_ShowThirdDrumEditor->isEnabled());

    // Channel 10 with notes but without a bank LSB: its set-up is still rewritten, the window hidden.
    Frame(2, 5000);
    DrumChannel(1, 9, 2, true, true, false);
    F->AutoProgChange = false;
    Add(1, 20, 0xB9, 99, 24);
    Add(1, 21, 0xB9, 98, 30);
    Add(1, 22, 0xB9, 6, 64);
    Prepare();
    EXPECT_EQ(F->MidiData[9].DrumArray[30].Pitch, 64);
    EXPECT_EQ(ParameterTicks(F->MidiTrack[1], 9).front(), 960);
    EXPECT_FALSE(F->PMED_ShowMainDrumEditor->isEnabled());

    // German captions, and with several ports the model in brackets.
    Frame(2, 5000);
    F->CurrLanguage = "Deutsch";
    F->MultiMidi = true;
    F->MidiRouteElements = 2;
    F->MidiRouting[0].Instrument = "XG Soundset";
    DrumChannel(1, 9, 2);
    Prepare();
    EXPECT_EQ(F->PMED_ShowMainDrumEditor->text(), "zeige 1. Drum Editor - (XG Soundset) \"Standard\" auf Midikanal 10");
    F->MultiMidi = false;
    F->CurrLanguage = "Englisch";
    Prepare();
    EXPECT_EQ(F->PMD_ShowMainDrumEditor->text(), "show 1. Drum Editor - \"Standard\" on midi channel 10");
}

TEST_F(DrumWindows, ModelsThatKeepTheirDrumParametersShowNoColumns)
{
    for (const int Model : {0, 19}) {
        SCOPED_TRACE(Model);
        Frame(2, 5000);
        F->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(Model);
        DrumChannel(1, 9, 2);
        Add(1, 20, 0xB9, 99, 24);
        Add(1, 21, 0xB9, 98, 30);
        Add(1, 22, 0xB9, 6, 64);
        Prepare();
        const bool Kept = Model == 0;
        EXPECT_EQ(ParameterTicks(F->MidiTrack[1], 9).front(), Kept ? 20 : 960);
        EXPECT_EQ(F->MidiData[9].DrumArray[30].Pitch, Kept ? -1 : 64);
        for (QLabel* L : {DrumsMainForm->L_Level, DrumsMainForm->L_LowPass, DrumsMainForm->L_Pitch,
                          DrumsMainForm->L_Reverb, DrumsMainForm->L_Velocity})
            EXPECT_EQ(L->isVisibleTo(DrumsMainForm), !Kept);
        if (!Kept)
            EXPECT_EQ(DrumsMainForm->L_Velocity->x(), 34);
    }
}

TEST_F(DrumWindows, SecondAndThirdWindowsChooseTheirChannels)
{
    // A second drum channel without a program change is refused; the third window takes the next.
    Frame(5, 5000);
    F->MidiRouting[0].InstrumValue = 19;
    DrumChannel(1, 9, 2);
    DrumChannel(2, 1, 2, true, false);
    DrumChannel(3, 4, 2);
    DrumChannel(4, 6, 2);
    DrumsSecForm->show();
    Prepare();
    EXPECT_EQ(DrumsSecForm->DrumMidiChannel, 16);
    EXPECT_FALSE(DrumsSecForm->isVisible());
    EXPECT_EQ(F->MidiData[1].DrumPart, 0);
    EXPECT_EQ(DrumsThirdForm->DrumMidiChannel, 4);

    // Tyros 4 with effect lists: a channel whose part mode says drum set-up 2 wins, and the part
    // modes of channels 10 and 11 become written messages.
    Frame(4, 5000);
    F->AutoSysex = true;
    F->YamahaDSPsEnabled = true;
    F->MidiRouting[0].InstrumValue = 62;
    DrumChannel(1, 9, 2);
    DrumChannel(2, 3, 2);
    DrumChannel(3, 10, 2);
    for (const int C : {3, 9, 10}) {
        const PtrMidiEvent Mode = NewSysexEvent(F->EventPool, 0, std::string("\x43\x10\x4C\x08\x00\x07\x01\xF7", 8));
        Mode->DLength = C == 10 ? 8 : 0;
        F->Tyros4MultiPart[C][MultiPartPartMode] = Mode;
    }
    F->Tyros4MultiPart[10][MultiPartPartMode]->Meta[6] = 3;
    MidiFunctions->DrumsSecForceToChannel10 = true;
    Prepare();
    EXPECT_EQ(F->MidiData[10].DrumPart, 3);
    EXPECT_EQ(DrumsSecForm->DrumMidiChannel, 10);
    EXPECT_EQ(DrumsThirdForm->DrumMidiChannel, 3);
    const auto Mode = [this](int C) { return F->Tyros4MultiPart[C][MultiPartPartMode]; };
    EXPECT_EQ(Mode(9)->DLength, 8);
    EXPECT_EQ(Mode(9)->Meta[6], 2);
    EXPECT_EQ(Mode(10)->Meta[6], 3);
    EXPECT_EQ(Mode(3)->DLength, 8);
    EXPECT_EQ(Mode(3)->Meta[6], 1);
    EXPECT_TRUE(DrumsSecForm->ForceToChannel10);
    EXPECT_EQ(DrumsSecForm->L_MidiChannel->text(), "Ch 10");
    EXPECT_TRUE(DrumsMainForm->L_MidiChannel->isVisibleTo(DrumsMainForm));
    EXPECT_TRUE(F->Btn_Drums->isEnabled());
    MidiFunctions->DrumsSecForceToChannel10 = false;
}

TEST_F(DrumWindows, BassDrumReverbIsResetWhenAsked)
{
    Frame(2, 5000);
    F->MidiRouting[0].InstrumValue = 19;
    F->ResetBassDrumReverb = true;
    DrumChannel(1, 9, 0);
    Add(1, 100, 0x99, 36, 100);
    Add(1, 101, 0x99, 38, 100);
    Prepare();
    EXPECT_EQ(F->MidiData[9].DrumArray[36].Reverb, 0);
    EXPECT_EQ(F->MidiData[9].DrumArray[35].Reverb, -1);   // not played
    EXPECT_EQ(F->MidiData[9].DrumArray[38].Reverb, -1);
    ASSERT_NE(F->MidiData[9].DrumArray[36].ReverbEvent, nullptr);
}
