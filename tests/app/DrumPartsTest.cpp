#include "ChannelFixture.h"

namespace {
struct TPartCase
{
    const char* Name;
    int Model;
    int Channel;
    int Msb, Lsb, Program;   // -1: no such event
    int Expected;
    bool Notes = true;
};

const TPartCase PartCases[] = {
    {"XGDrumChannel", 19, 9, 127, -1, 0, 2},
    {"XGMelodicChannel", 19, 0, 0, -1, 0, 0},
    {"GM2Channel10KeepsItsMark", 16, 9, 0, -1, 0, 1},
    {"GM2Msb120", 16, 3, 120, -1, 0, 1},
    {"Pa4XStyleDrums", 82, 4, 99, -1, 126, 1},
    {"Pa4XMsb99OtherProgram", 82, 4, 99, -1, 5, 0},
    {"DeebachWithoutLsb", 102, 2, 111, -1, 0, 0},
    {"DeebachWithLsb112", 102, 2, 111, 112, 0, 1},
    {"I30LsbAlone", 24, 2, -1, 4, 0, 1},
    {"MotifKit", 26, 2, 63, 40, 0, 2},
    {"MotifMsb63OtherLsb", 26, 2, 63, 3, 0, 0},
    {"Channel10WithoutNotes", 19, 9, 127, -1, 0, 0, false},
};

// The table of models shares one set of windows; the cases below build richer songs on their own.
class DrumParts : public TSharedChannelTest, public ::testing::WithParamInterface<TPartCase>
{
};
class DrumPartsSong : public TChannelTest
{
};
}

TEST_P(DrumParts, FromTheBankSelectOnTheChannelsModel)
{
    const TPartCase& C = GetParam();
    Frame(2, 5000);
    F->AutoProgChange = false;
    F->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Model);
    F->MidiData[9].DrumPart = 1;   // as the per-channel reset leaves it
    const int Status = 0xB0 + C.Channel;
    if (C.Msb >= 0)
        Add(1, 10, Status, 0, C.Msb);
    if (C.Lsb >= 0)
        Add(1, 12, Status, 32, C.Lsb);
    if (C.Program >= 0)
        Add(1, 14, 0xC0 + C.Channel, C.Program);
    if (C.Notes)
        Add(1, 100, 0x90 + C.Channel, 36, 100);
    F->MidiData[C.Channel].Active = true;
    F->BuildChannelState();
    EXPECT_EQ(F->MidiData[C.Channel].DrumPart, C.Expected);
}

INSTANTIATE_TEST_SUITE_P(Models, DrumParts, ::testing::ValuesIn(PartCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DrumPartsSong, InstrumentSysexRefinesTheMark)
{
    Frame(2, 5000);
    F->AutoProgChange = false;
    F->AutoSysex = true;
    F->YamahaDSPsEnabled = true;
    F->MidiRouting[0].InstrumValue = 62;   // Tyros 4
    for (const int C : {1, 2, 9}) {
        Add(1, 10, 0xB0 + C, 0, C == 2 ? 0 : 127);   // channels 2 and 10 drum kits, 3 melodic
        Add(1, 100, 0x90 + C, 36, 100);
        F->MidiData[C].Active = true;
        // Part mode 43 1n 4C 08 pp 07 vv F7: drum set-up 1 (2) for every part, also the melodic one.
        const PtrMidiEvent Mode = NewSysexEvent(F->EventPool, 0, std::string("\x43\x10\x4C\x08\x00\x07\x02\xF7", 8));
        Mode->Meta[4] = static_cast<char>(C);
        F->Tyros4MultiPart[C][MultiPartPartMode] = Mode;
    }
    F->Tyros4MultiPart[1][MultiPartPartMode]->DLength = 0;   // not written: not read
    F->BuildChannelState();
    EXPECT_EQ(F->MidiData[9].DrumPart, 2);
    EXPECT_EQ(F->MidiData[1].DrumPart, 2);   // from the bank select
    EXPECT_EQ(F->MidiData[2].DrumPart, 0);
    F->Tyros4MultiPart[9][MultiPartPartMode]->Meta[6] = 3;
    F->BuildChannelState();
    EXPECT_EQ(F->MidiData[9].DrumPart, 3);

    // Ketron and Limex take the drum byte of their own messages on port 0's model.
    struct TSysexCase
    {
        const char* Name;
        int Model;
        bool Ketron;
        std::string Message;
        int DLength;
        int Expected;
    };
    const TSysexCase Cases[] = {
        {"Ketron", 40, true, std::string("\x26\x7B\x05\x00\x01\x03\xF7", 7), 7, 3},
        {"KetronNotWritten", 73, true, std::string("\x26\x7B\x05\x00\x01\x03\xF7", 7), 0, 0},
        {"KetronTooShort", 104, true, std::string("\x26\x7B\x05", 3), 3, 0},
        {"Limex", 107, false, std::string("\x00\x20\x3C\x01\x02\x03\x04\x05\xF7", 9), 9, 5},
    };
    for (const TSysexCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Frame(2, 5000);
        F->MidiRouting[0].InstrumValue = static_cast<std::uint8_t>(C.Model);
        Add(1, 100, 0x92, 36, 100);
        F->MidiData[2].Active = true;
        const PtrMidiEvent E = NewSysexEvent(F->EventPool, 0, C.Message);
        E->DLength = C.DLength;
        F->KetronDrumsSysexArray[2] = C.Ketron ? E : nullptr;
        F->LimexDrumsSysexArray[2] = C.Ketron ? nullptr : E;
        F->BuildChannelState();
        EXPECT_EQ(F->MidiData[2].DrumPart, C.Expected);
    }
    F->KetronDrumsSysexArray.fill(nullptr);
    F->LimexDrumsSysexArray.fill(nullptr);
}

TEST_F(DrumPartsSong, NotesInUseWithTheirCountsAndMeanVelocities)
{
    Frame(3, 5000);
    const PtrMidiEvent First = Add(1, 10, 0x99, 36, 100);
    Add(1, 20, 0x99, 36, 101);
    Add(2, 30, 0x99, 36, 101);
    Add(1, 40, 0x99, 38, 0);                 // velocity 0: a note-off
    const PtrMidiEvent Off = Add(1, 50, 0x99, 42, 80);
    Off->DLength = 0;                        // switched off
    Add(1, 60, 0x99, 46, 1);
    Add(2, 70, 0x93, 46, 1);
    F->MidiData[9].Active = F->MidiData[3].Active = true;
    F->MidiData[3].DrumPart = 1;
    F->CountDrumNotes();

    const TMidiChannelData& D = F->MidiData[9];
    EXPECT_EQ(D.ActiveNotes, 2);
    EXPECT_EQ(D.DrumArray[36].NotesCnt, 3);
    EXPECT_EQ(D.DrumArray[36].MeanVelocity, 100);
    EXPECT_EQ(D.DrumArray[36].FirstEvent, First);
    EXPECT_FALSE(D.DrumArray[38].Active);
    EXPECT_FALSE(D.DrumArray[42].Active);
    EXPECT_EQ(D.DrumArray[46].MeanVelocity, 1);
    EXPECT_EQ(F->MidiData[3].ActiveNotes, 1);
    EXPECT_EQ(F->MidiData[3].DrumPart, 1);
    EXPECT_EQ(F->MidiData[5].DrumPart, 0);
}
