#include "CommandsFixture.h"

#include "editors/QV_ListEditor.h"
#include "playback/QV_Controllers.h"
#include "song/QV_EventList.h"

namespace {
struct TEv
{
    int Position;
    std::uint8_t Command, Data1, Data2;
};

std::vector<int> Positions(const TMyTrack& Track)
{
    std::vector<int> P;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
        P.push_back(E->Position);
    return P;
}

// Both directions of every link, the ends and the count.
void ExpectListIntact(const TMyTrack& Track)
{
    int Count = 0;
    PtrMidiEvent Prev = nullptr;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent) {
        EXPECT_EQ(E->PrevEvent, Prev);
        Prev = E;
        ++Count;
    }
    EXPECT_EQ(Track.TrkLastEvent, Prev);
    EXPECT_EQ(Track.TrkEventCounter, Count);
    int Backwards = 0;
    for (PtrMidiEvent E = Track.TrkLastEvent; E; E = E->PrevEvent)
        ++Backwards;
    EXPECT_EQ(Backwards, Count);
}
}

class InsertPatch : public TCommandsFixture
{
protected:
    // Adds a track of the given channel: the head event at 0 when Head, the events, and an End of
    // Track at EndTick when it is not negative.
    TMyTrack& AddTrack(int Channel, std::vector<TEv> Events, int EndTick = 1920, bool Head = true)
    {
        TMyTrack T;
        T.TrkMidiIndex = static_cast<std::int8_t>(Channel);
        if (Head)
            AppendEvent(T, NewMetaEvent(Form->EventPool, 0, 33, std::string(1, '\0')));
        for (const TEv& E : Events)
            AppendEvent(T, NewChannelEvent(Form->EventPool, E.Position, E.Command, E.Data1, E.Data2));
        if (EndTick >= 0)
            AppendEvent(T, NewMetaEvent(Form->EventPool, EndTick, 47, {}));
        Form->MidiTrack.push_back(T);
        Form->NumberOfSourceTracks = static_cast<int>(Form->MidiTrack.size());
        return Form->MidiTrack.back();
    }

    void SetUp() override
    {
        TCommandsFixture::SetUp();
        Form->MidiFileFormat = 1;
        Form->MidiTrack.reserve(20);   // references to tracks stay valid while a test adds more
    }
};

TEST_F(InsertPatch, BankSelectsAndProgramLandFourTicksApartPerChannel)
{
    const struct { int Channel, Msb, Lsb, Program; } Cases[] = {
        {0, 296, 298, 300}, {1, 300, 302, 304}, {9, 332, 334, 336}, {15, 356, 358, 360}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Channel);
        TMyTrack& T = AddTrack(C.Channel, {{0, std::uint8_t(0x90 | C.Channel), 60, 100}});
        Form->InsertPatch(C.Channel, 300);
        ExpectListIntact(T);
        EXPECT_EQ(Positions(T), (std::vector<int>{0, 0, C.Msb, C.Lsb, C.Program, 1920}));
        PtrMidiEvent Msb = T.TrkFirstEvent->NextEvent->NextEvent;
        PtrMidiEvent Lsb = Msb->NextEvent;
        PtrMidiEvent Program = Lsb->NextEvent;
        EXPECT_EQ(Msb->Command, 0xB0 | C.Channel);
        EXPECT_EQ(Msb->Value, (TDataBytes{{0, 0}}));
        EXPECT_EQ(Lsb->Command, 0xB0 | C.Channel);
        EXPECT_EQ(Lsb->Value, (TDataBytes{{32, 0}}));
        EXPECT_EQ(Program->Command, 0xC0 | C.Channel);
        EXPECT_EQ(Program->DLength, 2);
        EXPECT_EQ(Msb->DLength, 3);
        EXPECT_EQ(Program->DType, 1);
        EXPECT_EQ(Program->MType, -1);

        const TMidiChannelData& D = Form->MidiData[C.Channel];
        EXPECT_EQ(D.Patch, 0);
        EXPECT_EQ(D.PatchEvent, Program);
        EXPECT_EQ(D.CtrlArray[0].Event, Msb);
        EXPECT_EQ(D.CtrlArray[0].Value, 0);
        EXPECT_EQ(D.CtrlArray[32].Event, Lsb);
        EXPECT_EQ(Form->FirstPatches[C.Channel], Program);
        EXPECT_EQ(Form->FirstControllers[C.Channel][0], Msb);
        EXPECT_EQ(Form->FirstControllers[C.Channel][32], Lsb);
    }
    // Each inserted slot's name is shown again; the others keep their labels.
    ASSERT_TRUE(ControllerForm);
    EXPECT_TRUE(ControllerForm->L_MidiIndex[0]->text().startsWith("01 "));
    EXPECT_TRUE(ControllerForm->L_MidiIndex[15]->text().startsWith("16 "));
    EXPECT_EQ(ControllerForm->L_MidiIndex[5]->text(), "MIDI Kanal 06");
}

TEST_F(InsertPatch, ProgramComesAfterEveryEventOnItsTick)
{
    TMyTrack& T = AddTrack(2, {{308, 0x92, 60, 100}, {308, 0xB2, 7, 90}, {400, 0x82, 60, 0}});
    Form->InsertPatch(2, 300);
    PtrMidiEvent E = T.TrkFirstEvent;
    std::vector<std::uint8_t> Commands;
    for (; E; E = E->NextEvent)
        Commands.push_back(E->Command);
    EXPECT_EQ(Commands, (std::vector<std::uint8_t>{0xFF, 0xB2, 0xB2, 0x92, 0xB2, 0xC2, 0x82, 0xFF}));
    EXPECT_EQ(Positions(T), (std::vector<int>{0, 304, 306, 308, 308, 308, 400, 1920}));
}

TEST_F(InsertPatch, TrackStartingAfterTheBaseTickGetsNothing)
{
    TMyTrack& T = AddTrack(0, {{1920, 0x90, 60, 100}}, 3840, false);   // starts at bar 2
    Form->InsertPatch(0, 300);
    EXPECT_EQ(Positions(T), (std::vector<int>{1920, 3840}));
    EXPECT_EQ(T.TrkEventCounter, 2);
    EXPECT_EQ(Form->FirstPatches[0], nullptr);
    EXPECT_EQ(Form->MidiData[0].CtrlArray[0].Event, nullptr);
    EXPECT_EQ(Form->MidiData[0].Patch, -1);
}

TEST_F(InsertPatch, EventsWithoutALaterNeighbourAreKeptAndStayBeforeTheEnd)
{
    // Only a head event: before, the events found no place and were lost.
    TMyTrack& Bare = AddTrack(3, {}, -1);
    Form->InsertPatch(3, 300);
    EXPECT_EQ(Positions(Bare), (std::vector<int>{0, 308, 310, 312}));
    ExpectListIntact(Bare);
    EXPECT_EQ(Form->MidiData[3].PatchEvent, Bare.TrkLastEvent);

    // A song shorter than the insertion ticks: the End of Track stays last.
    TMyTrack& Short = AddTrack(4, {{0, 0x94, 60, 100}}, 200);
    Form->InsertPatch(4, 300);
    ExpectListIntact(Short);
    EXPECT_TRUE(IsEndOfTrack(*Short.TrkLastEvent));
    EXPECT_EQ(Short.TrkEventCounter, 6);
}

TEST_F(InsertPatch, SecondInsertionBecomesCurrentWhileTheFirstStaysFirst)
{
    TMyTrack& T = AddTrack(5, {});
    Form->InsertPatch(5, 300);
    const PtrMidiEvent FirstProgram = Form->MidiData[5].PatchEvent;
    const PtrMidiEvent FirstMsb = Form->MidiData[5].CtrlArray[0].Event;
    Form->InsertPatch(5, 300);
    EXPECT_EQ(Positions(T), (std::vector<int>{0, 316, 316, 318, 318, 320, 320, 1920}));
    EXPECT_NE(Form->MidiData[5].PatchEvent, FirstProgram);
    EXPECT_EQ(Form->MidiData[5].PatchEvent->Position, 320);
    EXPECT_EQ(Form->FirstPatches[5], FirstProgram);
    EXPECT_EQ(Form->FirstControllers[5][0], FirstMsb);
    EXPECT_NE(Form->MidiData[5].CtrlArray[0].Event, FirstMsb);
    ExpectListIntact(T);
}

TEST_F(InsertPatch, TargetTrackByFormat)
{
    TMyTrack& Tempo = AddTrack(-1, {});
    TMyTrack& Other = AddTrack(1, {});
    TMyTrack& Mine = AddTrack(6, {});
    Form->InsertPatch(6, 300);
    EXPECT_EQ(Mine.TrkEventCounter, 5);
    EXPECT_EQ(Tempo.TrkEventCounter + Other.TrkEventCounter, 4);

    Form->InsertPatch(7, 300);   // no track of channel 8: nothing, no message
    EXPECT_EQ(Tempo.TrkEventCounter + Other.TrkEventCounter + Mine.TrkEventCounter, 9);
    EXPECT_TRUE(Messages().isEmpty());

    Form->MidiFileFormat = 0;   // format 0: always the first track
    Form->InsertPatch(7, 300);
    EXPECT_EQ(Tempo.TrkEventCounter, 5);
}

TEST_F(InsertPatch, NewEventsGetTheirTimesFromTheTempoMap)
{
    TTimeZone Start;
    Start.TempoComp = 0.5;   // milliseconds per tick
    TTimeZone Later;
    Later.SongPosition = 298;
    Later.Time = 1000;
    Later.TimeVST = 2000;
    Later.TempoComp = 1.25;
    Form->TimeZone = {Start, Later};
    Form->TimeZoneElements = 2;
    AddTrack(0, {});
    Form->InsertPatch(0, 300);
    const PtrMidiEvent Program = Form->MidiData[0].PatchEvent;
    const PtrMidiEvent Lsb = Form->MidiData[0].CtrlArray[32].Event;
    const PtrMidiEvent Msb = Form->MidiData[0].CtrlArray[0].Event;
    EXPECT_EQ(Msb->TimePosition, 148);            // 296 x 0.5
    EXPECT_EQ(Msb->TimeVSTPosition, 296);
    EXPECT_EQ(Lsb->TimePosition, 1000);           // the second zone starts on its tick
    EXPECT_EQ(Program->TimePosition, 1002);       // 1000 + 2 x 1.25 = 1002.5, to even
    EXPECT_EQ(Program->TimeVSTPosition, 2005);
}

TEST_F(InsertPatch, EventListIsRebuiltOnlyWhenItShowsTheTrack)
{
    AddTrack(-1, {});
    AddTrack(8, {});
    const struct { int Format, Shows, Active; bool Rebuilt; } Cases[] = {
        {1, 1, 0, true}, {1, 0, 0, false}, {0, 4, 3, true}, {0, 1, 3, false}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(QString("format %1 shows %2").arg(C.Format).arg(C.Shows).toStdString());
        Form->MidiFileFormat = static_cast<std::uint8_t>(C.Format);
        Form->ActiveMidiIndex = C.Active;
        EventListForm->ShowingTrack = C.Shows;
        EventListForm->Showing = false;
        Form->InsertPatch(8, 300);
        EXPECT_EQ(EventListForm->Showing, C.Rebuilt);
    }
}
