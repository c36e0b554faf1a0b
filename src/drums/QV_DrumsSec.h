#pragma once
// The second drum-kit editor. Waiting for the drum-kit editor window: until it is built this holds
// only the binding the song writers save as an instrument-name tag.

class TDrumsSecForm
{
public:
    int DrumMidiChannel = 0;         // channel 0-15 the editor works on
    bool ForceToChannel10 = false;   // the editor's drum part is forced to MIDI channel 10
};

// The program's second drum-kit editor; nullptr until it is created.
extern TDrumsSecForm* DrumsSecForm;
