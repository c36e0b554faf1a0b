#pragma once
// Loading test files through the reader and describing what it built.
#include "platform/ScriptedDialogs.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"
#include "support/SmfBuilder.h"

#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// Bytes of a string literal with embedded zeros: Str("\x00\x01", 2) or Str("abc").
inline std::string Str(const char* Data, std::size_t Size) { return std::string(Data, Size); }

// One line per event, compact enough to compare whole tracks:
//   channel "480 90 3C 64", SysEx "10 F0 43 10 F7", meta "0 FF03 41 42" (type and data in hex);
// " /L<n>" is added when DLength differs from what the kind's data gives.
inline std::string Describe(const TypMidiEvent& E)
{
    char Head[32];
    std::string Text;
    if (E.DType == 1) {
        std::snprintf(Head, sizeof Head, "%d %02X %02X", E.Position, E.Command, E.Value[1]);
        Text = Head;
        if (E.DLength == 3) {
            std::snprintf(Head, sizeof Head, " %02X", E.Value[2]);
            Text += Head;
        }
        return Text;
    }
    if (E.Command == 0xFF)
        std::snprintf(Head, sizeof Head, "%d FF%02X", E.Position, static_cast<std::uint8_t>(E.MType));
    else
        std::snprintf(Head, sizeof Head, "%d %02X", E.Position, E.Command);
    Text = Head;
    for (const char C : E.Meta) {
        std::snprintf(Head, sizeof Head, " %02X", static_cast<std::uint8_t>(C));
        Text += Head;
    }
    if (E.DLength != static_cast<int>(E.Meta.size()))
        Text += " /L" + std::to_string(E.DLength);
    return Text;
}

// The events between a track's head port event and its closing End of Track.
inline std::vector<std::string> Inner(const TMyTrack& Track)
{
    std::vector<std::string> Lines;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
        if (E != Track.TrkFirstEvent && E != Track.TrkLastEvent)
            Lines.push_back(Describe(*E));
    return Lines;
}

inline int CountEvents(const TMyTrack& Track)
{
    int N = 0;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent)
        ++N;
    return N;
}

// A song, its data module and scripted dialogs that record the reader's message boxes.
struct TReaderRig
{
    TSongFields Song;
    TMidiFunctions Functions{Song};
    TScriptedDialogsGuard Dialogs;

    void Load(const TBytes& Bytes)
    {
        Song.ClearMidiMemory();
        Functions.ForgetSongEvents();
        Functions.DecodeMidiBuffer(Bytes);
    }

    // The reader's error text, or nothing when the file loaded.
    std::optional<QString> LoadError(const TBytes& Bytes)
    {
        try {
            Load(Bytes);
        } catch (const EMidiError& E) {
            return E.Message();
        }
        return std::nullopt;
    }

    TMyTrack& Track(int I) { return Song.MidiTrack.at(static_cast<std::size_t>(I)); }
};
