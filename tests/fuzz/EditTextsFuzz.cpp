// Feeds arbitrary bytes to the event list's edit readers: as a stored SysEx message to the label
// chain (for a few main instruments), as typed text to every cell text reader, and as lines of
// lyrics to the chord-line recogniser and transposer. Besides the sanitizer reports, an answer
// outside the range a reader promises is a fault.
#include "editors/QV_CellEditTexts.h"
#include "editors/QV_Lyrics.h"
#include "editors/QV_SysexEditLabels.h"
#include "song/QV_ChordText.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
void Check(bool Holds)
{
    if (!Holds)
        std::abort();
}

void ReadCells(const QString& Text)
{
    if (Text.size() >= 2)
        HexPairToByte(Text.left(2));
    IsHexText(Text);
    HexGroups(Text);
    HexTextToBytes(Text);
    QString Sysex = Text;
    const std::string Message = SysexTextToBytes(Sysex);
    if (IsHexText(Text))
        Check(!Message.empty() && static_cast<std::uint8_t>(Message.back()) == 0xF7);
    QString Sequencer = Text;
    SequencerTextToBytes(Sequencer);
    for (const bool German : {false, true}) {
        const int Note = NoteNumberOfName(Text, German);
        Check(Note >= -1 && Note <= 127);
        if (const auto Chord = XFChordBytes(Text, German))
            Check(Chord->size() == 7 && Chord->starts_with("\x43\x7B\x01"));
    }
    const TPositionParts P = ParsePositionText(Text);
    Check(P.Measure >= 0 && P.Measure <= 65535 && P.Beat >= 0 && P.Beat <= 255 && P.Tick >= 0 && P.Tick <= 65535);
    if (const auto Tempo = TempoBytes(Text.toFloat()))
        Check(Tempo->size() == 3);
    const TTimeSignature Time = ReadTimeSignatureText(Text);
    Check(Time.Error >= 0 && Time.Error <= 5 && (Time.Error != 0 || Time.Data.size() == 4));
    Check(KeySignatureBytes(Text).size() == 2);
    LyricBytes(Text);
}

// Each line as a chord line of the lyrics: recognised, then moved both ways with both name sets.
void MoveChordLines(const QString& Text)
{
    const QStringList Markers = {"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"};
    for (const QString& Line : Text.split(u'\r'))
        for (const bool German : {false, true}) {
            if (IsExtChordLine(Line, Markers, German) < 1)
                continue;
            for (const int Steps : {1, -1, 6, -13}) {
                QString Moved = Line;
                German ? HyphenTransposeDE(Moved, Steps, Markers) : HyphenTranspose(Moved, Steps, Markers);
            }
        }
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    for (const int Instrument : {0, 87, 97, 106, 108})
        SysexEditLabel(Bytes, Instrument, QStringLiteral("Sysex"));
    ReadCells(QString::fromUtf8(Bytes));
    ReadCells(QString::fromLatin1(Bytes));
    MoveChordLines(QString::fromLatin1(Bytes));
    // Any float a tempo cell could be given, NaN and the infinities included.
    if (Size >= 4) {
        float Bpm = 0;
        std::memcpy(&Bpm, Data, sizeof Bpm);
        if (const auto Tempo = TempoBytes(Bpm))
            Check(Tempo->size() == 3);
    }
    if (Size >= 4)
        for (const bool German : {false, true})
            XFChordDisplayName(Data[0], Data[1], Data[2], Data[3], German);
    return 0;
}
