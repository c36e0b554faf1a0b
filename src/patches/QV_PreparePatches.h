#pragma once
// Preparing a voice browser for a channel slot before the patch overview shows it: binds it to
// the slot, backs up the slot's voice for Cancel, sets the caption and the drum-kit or voice view
// with the slot's voice selected, and with AutoProgChange replaces a voice the lists do not hold
// by the model's fallback in the slot's state. One procedure; a record per instrument value.
#include <QString>

class TVoiceBrowser;

struct TPrepareSlot
{
    int MidiIndex = 0;     // slot 0-15
    QString ChannelText;   // the caption of the slot's channel label, "1" to "16"
    QString VoiceLabel;    // the voice name the overview shows for the slot
};

// B is the browser of the slot's instrument (the General MIDI browser for a value without one).
void PreparePatches(TVoiceBrowser& B, const TPrepareSlot& Slot);
