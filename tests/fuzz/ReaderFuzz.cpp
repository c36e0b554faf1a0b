// Feeds arbitrary bytes to the MIDI file reader, once with the default settings and once with the
// other branches' settings. A reader error (EMidiError) is an answer; anything else that leaves the
// reader, and every sanitizer report, is a fault.
#include "SilentDialogs.h"
#include "platform/Dialogs.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
void Decode(std::span<const std::uint8_t> Bytes, bool OtherSettings)
{
    TSongFields Song;
    TMidiFunctions Functions(Song);
    if (OtherSettings) {
        Song.PrevCommandMode = 1;
        Song.WordBoxSearch = true;
        Song.InsertSongName = true;
        Functions.UnmixFormat0 = false;
        Functions.MidiFile = "fuzz.mid";
    }
    try {
        Functions.DecodeMidiBuffer(Bytes);
    } catch (const EMidiError&) {
    }
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetDialogs(std::make_unique<TSilentDialogs>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::span<const std::uint8_t> Bytes(Data, Size);
    Decode(Bytes, false);
    Decode(Bytes, true);
    return 0;
}
