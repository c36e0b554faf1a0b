#pragma once
// A small song whose slots the voice browsers and the patch overview serve: slot 0 with bank
// selects and program 19, slot 1 with program 33 alone, drums on slot 9 with kit 25, each with a
// note; with BareSlot also slot 4 with a note and no program change.
#include "support/SmfBuilder.h"

inline TBytes VoicesFixtureSong(bool BareSlot = false)
{
    TSmfBuilder Song(480);
    Song.Track(TTrackBytes().End(0))
        .Track(TTrackBytes().Ev(0, {0xB0, 0, 0}).Ev(0, {0xB0, 32, 0}).Ev(0, {0xC0, 19}).Ev(10, {0x90, 60, 90}).Ev(480, {0x80, 60, 0}).End(0))
        .Track(TTrackBytes().Ev(0, {0xC1, 33}).Ev(10, {0x91, 40, 90}).Ev(480, {0x81, 40, 0}).End(0));
    if (BareSlot)
        Song.Track(TTrackBytes().Ev(10, {0x94, 50, 90}).Ev(480, {0x84, 50, 0}).End(0));
    Song.Track(TTrackBytes().Ev(0, {0xC9, 25}).Ev(10, {0x99, 36, 90}).Ev(480, {0x89, 36, 0}).End(0));
    return Song.Bytes();
}
