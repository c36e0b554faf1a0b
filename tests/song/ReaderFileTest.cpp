// A file read from disk gives one event of each kind with exactly the fields the reader sets.
#include "ReaderSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct TExpectedEvent
{
    int Position;
    std::uint8_t Command;
    int DLength;
    std::uint8_t DType;
    int MType;
    std::string Meta;
    std::uint8_t Value1;
    std::uint8_t Value2;
};

TEST(ReaderFile, EventsReadFromDiskMatchTheEventTable)
{
    const TBytes File = TSmfBuilder(480)
                            .Track(TTrackBytes()
                                       .Ev(0, {0x81, 60, 64})                       // note off
                                       .Ev(0, {0x91, 61, 100})                      // note on
                                       .Ev(0, {0x92, 62, 0})                        // note on, velocity 0
                                       .Ev(10, {0xA3, 63, 20})                      // poly pressure
                                       .Ev(0, {0xB4, 7, 100})                       // control change
                                       .Ev(0, {0xE5, 0x00, 0x40})                   // pitch bend
                                       .Ev(0, {0xC6, 5})                            // program change
                                       .Ev(0, {0xD7, 33})                           // channel pressure
                                       .Sysex(20, {0x41, 0x10, 0x42, 0xF7})         // SysEx
                                       .Meta(0, 0x01, "Hi")                         // meta event
                                       .Sysex(0, {0x43, 0x7E, 0x02, 0x31, 0x00, 0x34, 0x00, 0xF7})   // XF chord
                                       .End())
                            .Track(TTrackBytes().End())
                            .Bytes();
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const QString Name = Dir.filePath("table.mid");
    {
        QFile Out(Name);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
        Out.write(reinterpret_cast<const char*>(File.data()), static_cast<qint64>(File.size()));
    }
    QFile In(Name);
    ASSERT_TRUE(In.open(QIODevice::ReadOnly));
    const QByteArray Read = In.readAll();

    TReaderRig Rig;
    Rig.Functions.MidiFile = Name;
    Rig.Load(TBytes(Read.begin(), Read.end()));

    const std::vector<TExpectedEvent> Expected = {
        {0, 0xFF, 1, 2, 33, Str("\0", 1), 0, 0},               // port event at the head
        {0, 0x81, 3, 1, -1, "", 60, 64},
        {0, 0x91, 3, 1, -1, "", 61, 100},
        {0, 0x82, 3, 1, -1, "", 62, 0},
        {10, 0xA3, 3, 1, -1, "", 63, 20},
        {10, 0xB4, 3, 1, -1, "", 7, 100},
        {10, 0xE5, 3, 1, -1, "", 0x00, 0x40},
        {10, 0xC6, 2, 1, -1, "", 5, 0},
        {10, 0xD7, 2, 1, -1, "", 33, 0},
        {30, 0xF0, 4, 2, -1, Str("\x41\x10\x42\xF7", 4), 0, 0},
        {30, 0xFF, 2, 2, 1, "Hi", 0, 0},
        {30, 0xFF, 7, 2, 127, Str("\x43\x7B\x01\x31\x00\x34\x00", 7), 0, 0},
        {999, 0xFF, 0, 2, 47, "", 0, 0},                         // End of Track at the song's end
    };
    std::size_t I = 0;
    for (PtrMidiEvent E = Rig.Track(0).TrkFirstEvent; E; E = E->NextEvent, ++I) {
        ASSERT_LT(I, Expected.size());
        const TExpectedEvent& X = Expected[I];
        SCOPED_TRACE(Describe(*E));
        EXPECT_EQ(E->Position, X.Position);
        EXPECT_EQ(E->Command, X.Command);
        EXPECT_EQ(E->DLength, X.DLength);
        EXPECT_EQ(E->DType, X.DType);
        EXPECT_EQ(E->MType, X.MType);
        EXPECT_EQ(E->Meta, X.Meta);
        EXPECT_EQ(E->Value[1], X.Value1);
        EXPECT_EQ(E->Value[2], X.Value2);
        EXPECT_EQ(E->ValueOrg, E->Value);
        EXPECT_EQ(E->TimePosition, 0);
        EXPECT_FALSE(E->Muted || E->Selected || E->SelectedCopy || E->PosOverflow);
        EXPECT_EQ(E->NoteOnEvent, nullptr);
        EXPECT_EQ(E->NoteOffEvent, nullptr);
    }
    EXPECT_EQ(I, Expected.size());
    EXPECT_EQ(Rig.Track(0).TrkEventCounter, static_cast<int>(Expected.size()));
    EXPECT_EQ(Rig.Track(0).TrkMidiIndex, 16);
    EXPECT_EQ(Rig.Track(1).TrkMidiIndex, -1);
}
}
