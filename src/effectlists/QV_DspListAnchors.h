#pragma once
// Anchors into the Motif XF and XS effect SysEx lists: the events of one insertion block. The lists
// themselves are TMyTrack fields of the main window; these records only point into them.
#include "song/QV_SongFwd.h"

class TEffectForm;

#include <array>
#include <cstdint>

struct TMotifXSInsertData
{
    PtrMidiEvent FxType = nullptr;
    PtrMidiEvent Preset = nullptr;
    std::array<PtrMidiEvent, 17> Parameter{};   // 1..16 used
};

// One insertion block; entry 2p of a model's array is insertion A of part p, 2p+1 insertion B.
// ConnectType and PartSetControl are per part and set in the insertion A entry only. The block's
// editor window keeps its saved place here (-9999 = never placed).
struct TMotifXSDSPArray
{
    PtrMidiEvent ConnectType = nullptr;
    TMotifXSInsertData DSPData;
    PtrMidiEvent PartSetControl = nullptr;   // active with DLength 9
    TEffectForm* DSPForm = nullptr;          // the block's editor window, once made
    std::int32_t FormLeft = -9999;
    std::int32_t FormTop = -9999;
    bool FormVis = false;
};
using TMotifXFDSPArray = TMotifXSDSPArray;

// Song events that switch the vocal harmony on or off; entries 1 to Elm - 1 are in use, at most 20.
using TVocalHarmonySwitchArray = std::array<PtrMidiEvent, 21>;

// Per part 0-15 the six anchored events of a Yamaha model's multi-part block. Entry
// MultiPartPartMode is the XG part-mode message 43 1n 4C 08 pp 07 vv F7 (stored without F0, vv the
// seventh stored byte); its data length is 0 while it is not written and 8 when it is.
constexpr int MultiPartPartMode = 4;
using TMultiPartAnchors = std::array<std::array<PtrMidiEvent, 6>, 16>;
