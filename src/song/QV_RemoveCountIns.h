#pragma once
// Removes the count-in of a freshly read song: the count-in notes found by the reader, optionally
// every side stick and closed hi-hat of the first two bars, then the leading bars left empty.
// Works on the song it is given (the main window's in the program, a bare TSongFields in tests).
#include "QV_SongFwd.h"

class TRemoveCountIns
{
public:
    explicit TRemoveCountIns(TSongFields& Song);

    TSongFields& Song;

    // One member per numerator of the first time signature (2, 3, 4, 6); a 6/4 or 3/8 song goes to
    // the member of its numerator with its own bar length. They examine the channel CountInIdx.
    // With RemoveEmptyMeasure bar 1 is removed while it is empty; without it bar 1 (the set-up
    // bar) stays and bar 2 is removed while empty. Removed events are unlinked, never freed.
    void Measure24(bool RemoveEmptyMeasure);
    void Measure34(bool RemoveEmptyMeasure);
    void Measure44(bool RemoveEmptyMeasure);
    void Measure68(bool RemoveEmptyMeasure);

    // The open command's count-in step for a song read from a file, after the first note check and
    // before the tempo map: keeps the decoded first-note tick in TickOrgPosOfFirstNote, then with
    // RemoveCountIn on runs the member of the first numerator and rebuilds the tempo and metre
    // arrays from the moved meta events; with it off only counts the count-in as the first notes.
    // HostMode keeps bar 1 and leaves the arrays to the host.
    void RemoveCountInOnLoad(TMidiFunctions& Functions, bool HostMode);

private:
    // What the four members differ in.
    struct TMemberRule
    {
        int MinBeats;
        int MaxBeats;
        bool WalkToChannelFirstNote;   // else to the song's first note
        int IntervalDivisor;           // shortest count-in interval: 3 x SourceTimeBase div this + 5
    };
    void RemoveCountIn(const TMemberRule& Rule, bool RemoveEmptyMeasure);
    // Removes the bar [From, From + M) while it is empty and the song's first note lies behind From.
    void RemoveEmptyMeasures(int From, int M);
    // SourceTimeBase x Factor x numerator div denominator of the first time signature: one bar for
    // Factor 4, two for 8. 0 when there is no time signature or its denominator is 0.
    int FirstSignTicks(int Factor) const;
};

extern TRemoveCountIns* RemoveCountIns;
