// Damaged files: every fault ends the load with the reader's message box and EMidiError, and never
// reads past the data.
#include "ReaderSupport.h"

#include "song/QV_ProgramTitle.h"

#include <gtest/gtest.h>

namespace {
TTrackBytes NoteTrack()
{
    return TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}).End();
}

TBytes WithTrack(const TTrackBytes& Track)
{
    return TSmfBuilder(480).Track(NoteTrack()).Track(Track).Bytes();
}

// Offset of the first event byte of the second track built by WithTrack.
int SecondTrackEvents()
{
    return 14 + 8 + static_cast<int>(NoteTrack().Data().size()) + 8;
}

// A first track holding one meta event, then a track of notes.
TBytes WithConductorMeta(std::uint8_t Type, const std::string& Data)
{
    return TSmfBuilder(480).Track(TTrackBytes().Meta(0, Type, Data).End()).Track(NoteTrack()).Bytes();
}

TBytes Patched(TBytes Bytes, std::size_t At, std::initializer_list<std::uint8_t> New)
{
    for (const std::uint8_t B : New)
        Bytes.at(At++) = B;
    return Bytes;
}

TBytes ProjectData(const std::string& Text)
{
    TBytes Data = VarLen(static_cast<std::uint32_t>(Text.size()));
    Data.insert(Data.end(), Text.begin(), Text.end());
    return Data;
}

struct TErrorCase
{
    std::string Name;
    TBytes Bytes;
    QString English;
    QString German;        // empty: the same text in both languages
    bool Structural;       // found before any event is made
};

QString Pos(int Pointer, int Tick)
{
    return QString("\rSource pointer: %1\rSong position:  %2").arg(Pointer).arg(Tick);
}

std::vector<TErrorCase> ErrorCases()
{
    const int E = SecondTrackEvents();
    const TBytes Good = WithTrack(NoteTrack());
    const QString InvalidEn = "Error in midifile: \"invalid offset\"!";
    const QString InvalidDe = QString::fromUtf8("Fehler in der MidiDatei: \"ungültiger Offset\"!");
    const QString RangeEn = "Error in midifile: value out of range!";
    const QString RangeDe = QString::fromUtf8("Fehler in der MidiDatei: Wert außerhalb des gültigen Bereichs!");
    const int ChunkId2 = 14 + 8 + static_cast<int>(NoteTrack().Data().size()) + 4;
    const TBytes Project = ProjectData("Sonavira Project Data v1.0\r\n");
    // The second track ends early: no End of Track, and its length runs one byte past the file.
    TBytes EndsEarly = WithTrack(TTrackBytes().Ev(0, {0x90, 60, 100}).Ev(480, {0x80, 60, 0}));
    EndsEarly.at(static_cast<std::size_t>(ChunkId2 + 3)) += 1;
    const int FileEnd = static_cast<int>(EndsEarly.size());

    return {
        {"NoHeader", Patched(Good, 3, {'x'}), "Error in midi file header - 1!", {}, true},
        {"RiffWithoutRmid", Patched(TSmfBuilder(480).Track(NoteTrack()).RmidBytes(), 8, {'X'}),
         "Error in midi file header - 1!", {}, true},
        {"RiffWithoutHeaderAt20", Patched(TSmfBuilder(480).Track(NoteTrack()).RmidBytes(), 20, {'X'}),
         "Error in midi file header - 1!", {}, true},
        {"TooShortForAHeader", TBytes{'M', 'T', 'h'}, "Error in midi file header - 1!", {}, true},
        {"HeaderLengthSeven", Patched(Good, 7, {7}), "Error in midi file header - 2!", {}, true},
        {"HeaderCutInTrackCount", TBytes(Good.begin(), Good.begin() + 11), InvalidEn + Pos(10, 0),
         InvalidDe + Pos(10, 0), true},
        {"FormatAbove255", Patched(Good, 8, {1, 0}), "Error in midi file header - format above 255!", {}, true},
        {"DivisionZero", Patched(Good, 12, {0, 0}), "Error in midi file header - division 0!", {}, true},
        {"UnknownChunk", Patched(Good, static_cast<std::size_t>(ChunkId2 - 1), {'X'}),
         QString("Error in track header 1 at %1!").arg(ChunkId2),
         QString("Fehler im TrackHeader 1 bei %1!").arg(ChunkId2),
         true},
        {"ProjectChunkNotLast",
         TSmfBuilder(480).Chunk("MPrj", Project).Chunk("MTrk", NoteTrack().Data()).TrackCount(2).Bytes(),
         "Error in track header 1 at 22!", "Fehler im TrackHeader 1 bei 22!", true},
        {"RunningStatusAtChunkStart", WithTrack(TTrackBytes().Raw({0x00, 0x3C, 0x40}).End()),
         "Error in midifile: \"PrevCommand < $80\"!",
         QString("Fehler in der MidiDatei: \"PrevCommand < $80\"!\rSource pointer: %1\rData byte:        60"
                 "\rSong position:  0")
             .arg(E + 2),
         true},
        {"RunningStatusAfterMeta",
         WithTrack(TTrackBytes().Ev(0, {0x90, 60, 100}).Meta(5, 0x01, "x").Ev(5, {62, 100}).End()),
         "Error in midifile: \"PrevCommand < $80\"!",
         QString("Fehler in der MidiDatei: \"PrevCommand < $80\"!\rSource pointer: %1\rData byte:        62"
                 "\rSong position:  10")
             .arg(E + 4 + 5 + 2),
         true},
        {"RunningStatusAfterSysex",
         WithTrack(TTrackBytes().Ev(0, {0x90, 60, 100}).Sysex(0, {0x7E, 0xF7}).Ev(0, {62, 100}).End()),
         "Error in midifile: \"PrevCommand < $80\"!",
         QString("Fehler in der MidiDatei: \"PrevCommand < $80\"!\rSource pointer: %1\rData byte:        62"
                 "\rSong position:  0")
             .arg(E + 11),
         true},
        {"StatusF1", WithTrack(TTrackBytes().Ev(0, {0xF1, 0x00}).End()), "Error in midifile - Command is $F1 to $F6!",
         {}, true},
        {"StatusF6", WithTrack(TTrackBytes().Ev(0, {0xF6}).End()), "Error in midifile - Command is $F1 to $F6!", {},
         true},
        {"StatusFD", WithTrack(TTrackBytes().Ev(0, {0xFD}).End()), "Error in midifile - Command = $FE!", {}, true},
        {"StatusFE", WithTrack(TTrackBytes().Ev(0, {0xFE}).End()), "Error in midifile - Command = $FE!", {}, true},
        {"EndOfTrackWithData", WithTrack(TTrackBytes().Meta(0, 0x2F, "x")),
         "Error in midifile - Cmd $2F with length <> 0!", {}, true},
        {"DeltaTimeCutByTheEnd", WithTrack(TTrackBytes().Raw({0x81})), InvalidEn + Pos(E + 1, 0),
         InvalidDe + Pos(E + 1, 0), true},
        {"SysexCountPastTheEnd", WithTrack(TTrackBytes().Raw({0x00, 0xF0, 0x05, 0x43})), InvalidEn + Pos(E + 3, 0),
         InvalidDe + Pos(E + 3, 0), true},
        {"MetaCountPastTheEnd", WithTrack(TTrackBytes().Raw({0x00, 0xFF, 0x01, 0x10, 'a'})), InvalidEn + Pos(E + 4, 0),
         InvalidDe + Pos(E + 4, 0), true},
        {"HugeMetaCount", WithTrack(TTrackBytes().Raw({0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F})),
         InvalidEn + Pos(E + 8, 0), InvalidDe + Pos(E + 8, 0), true},
        {"DataBytesCutByTheEnd", WithTrack(TTrackBytes().Raw({0x00, 0x90, 0x3C})), InvalidEn + Pos(E + 3, 0),
         InvalidDe + Pos(E + 3, 0), true},
        {"TrackEndsEarlyBehindALengthPastTheEnd", EndsEarly, InvalidEn + Pos(FileEnd, 480),
         InvalidDe + Pos(FileEnd, 480), true},
        {"MissingChunk", TSmfBuilder(480).Track(NoteTrack()).TrackCount(2).Bytes(), InvalidEn + Pos(ChunkId2 - 4, 0),
         InvalidDe + Pos(ChunkId2 - 4, 0), true},
        {"ProjectLengthPastTheEnd",
         Patched(TSmfBuilder(480).Track(NoteTrack()).Chunk("MPrj", Project).TrackCount(2).Bytes(),
                 static_cast<std::size_t>(ChunkId2 + 3), {0x7F}),
         InvalidEn + Pos(ChunkId2, 0), InvalidDe + Pos(ChunkId2, 0), true},
        {"DeltaBeyondSignedRange", WithTrack(TTrackBytes().Raw({0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100}).End()),
         RangeEn + Pos(E + 5, 0), RangeDe + Pos(E + 5, 0), true},
        {"FirstDataByteAbove127", WithTrack(TTrackBytes().Ev(0, {0x90, 0x80, 0x40}).End()),
         QString("Error in Midifile at position: %1\rValue1 = 128\rshouldn't be greater than 127!").arg(E + 4),
         QString::fromUtf8("Fehler im Midifile bei Position: %1\rWert1 = 128\rEs dürfte nicht größer als 127 sein!")
             .arg(E + 4),
         false},
        {"TempoTooFast", WithConductorMeta(0x51, Str("\x00\x00\x01", 3)),
         RangeEn + Pos(22 + 7, 0), RangeDe + Pos(22 + 7, 0), false},
        {"TimeSignatureExponent8", WithConductorMeta(0x58, Str("\x04\x08\x18\x08", 4)),
         RangeEn + Pos(22 + 8, 0), RangeDe + Pos(22 + 8, 0), false},
        {"TimeSignatureNumerator0", WithConductorMeta(0x58, Str("\x00\x02\x18\x08", 4)),
         "Error in midifile: time signature with numerator 0!" + Pos(22 + 8, 0),
         QString::fromUtf8("Fehler in der MidiDatei: Taktart mit Zähler 0!") + Pos(22 + 8, 0), false},
    };
}

TEST(ReaderErrors, EachFaultShowsItsMessageAndRaisesEMidiError)
{
    for (const TErrorCase& Case : ErrorCases()) {
        for (const bool German : {false, true}) {
            SCOPED_TRACE(Case.Name + (German ? " (Deutsch)" : " (English)"));
            TReaderRig Rig;
            Rig.Song.CurrLanguage = German ? "Deutsch" : "English";
            const QString Expected = German && !Case.German.isEmpty() ? Case.German : Case.English;
            const auto Error = Rig.LoadError(Case.Bytes);
            ASSERT_TRUE(Error.has_value());
            EXPECT_EQ(Error->toStdString(), Expected.toStdString());
            ASSERT_EQ(Rig.Dialogs->Shown.size(), 1u);
            EXPECT_EQ(Rig.Dialogs->Shown[0].Text, Expected);
            EXPECT_EQ(Rig.Dialogs->Shown[0].Caption, ProgramTitle);
            EXPECT_EQ(Rig.Dialogs->Shown[0].Buttons, TMsgButtons::OK);
            if (Case.Structural) {
                EXPECT_EQ(Rig.Song.EventPool.Count(), 0u);
            }
            EXPECT_TRUE(Rig.Functions.SourceData.empty());
            EXPECT_EQ(Rig.Functions.SourceSize, 0);
        }
    }
}

TEST(ReaderErrors, RunningStatusAcrossMetaAndSysexWhenTheSettingKeepsIt)
{
    TReaderRig Rig;
    Rig.Song.PrevCommandMode = 1;
    Rig.Load(WithTrack(TTrackBytes()
                           .Ev(0, {0x90, 60, 100})
                           .Meta(5, 0x01, "x")
                           .Ev(5, {62, 100})
                           .Sysex(0, {0x7E, 0xF7})
                           .Ev(0, {64, 100})
                           .Ev(0, {0xF8})
                           .Ev(1, {65, 100})
                           .End()));
    EXPECT_EQ(Inner(Rig.Track(1)), (std::vector<std::string>{"0 90 3C 64", "5 FF01 78", "10 90 3E 64",
                                                              "10 F0 7E F7", "10 90 40 64", "11 90 41 64"}));
}
}

TEST(ReaderErrors, LengthPastTheEndIsReadUpToTheEndOfTrack)
{
    // Tools that write a wrong length make such files; the End of Track inside ends the track.
    const int ChunkId2 = 14 + 8 + static_cast<int>(NoteTrack().Data().size()) + 4;
    for (const std::uint32_t Extra : {1u, 100u, 0x10000u}) {
        SCOPED_TRACE(Extra);
        TBytes Bytes = WithTrack(TTrackBytes().Ev(0, {0x90, 62, 90}).Ev(240, {0x80, 62, 0}).End());
        const std::size_t At = static_cast<std::size_t>(ChunkId2);
        const std::uint32_t Length = (std::uint32_t(Bytes[At]) << 24 | std::uint32_t(Bytes[At + 1]) << 16
                                      | std::uint32_t(Bytes[At + 2]) << 8 | Bytes[At + 3]) + Extra;
        Bytes = Patched(Bytes, At, {std::uint8_t(Length >> 24), std::uint8_t(Length >> 16), std::uint8_t(Length >> 8),
                                    std::uint8_t(Length)});
        TReaderRig Rig;
        ASSERT_FALSE(Rig.LoadError(Bytes).has_value());
        EXPECT_TRUE(Rig.Dialogs->Shown.empty());
        ASSERT_EQ(Rig.Song.NumberOfSourceTracks, 2);
        int Notes = 0;
        for (PtrMidiEvent E = Rig.Track(1).TrkFirstEvent; E; E = E->NextEvent)
            Notes += E->Command == 0x90 && E->Value[1] == 62;
        EXPECT_EQ(Notes, 1);
    }
}
