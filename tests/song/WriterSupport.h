#pragma once
// Shared set-up of the writer tests: a song built directly in the data model, saved into a
// temporary folder, and a small reader of the written bytes.
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "playback/QV_MidiPlayer.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_EventList.h"
#include "song/QV_MidiFunctions.h"
#include "song/QV_SongFields.h"
#include "support/SmfBuilder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// One event of a written file: its track, absolute tick and bytes (status included, also when
// the file left it out under running status; meta: FF, type, data; SysEx: F0 and its data).
struct TFileEvent
{
    int Track = 0;
    int Tick = 0;
    TBytes Bytes;
};

struct TParsedFile
{
    int Format = -1;
    int TrackCount = -1;
    int Division = 0;
    std::vector<std::vector<TFileEvent>> Tracks;
    TBytes After;   // bytes after the last chunk

    // Every event of every track whose bytes begin with Prefix.
    std::vector<TFileEvent> Find(const TBytes& Prefix) const;
};

// Reads the bytes the writers produce; fails the test on anything malformed.
TParsedFile ParseSmf(const TBytes& File);

// A format 1 file of three tracks (metre and tempo, a piano part, a drum part) with every kind of
// event a song holds: names, copyright, tempo, marker, lyric, SysEx, running status, a silent
// note-on, pitch bend, pressure and a long pause.
TBytes SampleFormat1Song();

TBytes Bytes(const std::string& S);

// The tracks editor layout of Actual (name, MIDI index, row height, clips) is Expected's.
void ExpectSameLayout(const TMyTrack& Expected, const TMyTrack& Actual);
std::string Text(const TBytes& B);

class WriterFixture : public ::testing::Test
{
protected:
    WriterFixture();
    ~WriterFixture() override;

    std::unique_ptr<TSongFields> Song = std::make_unique<TSongFields>();
    std::unique_ptr<TMidiFunctions> Functions = std::make_unique<TMidiFunctions>(*Song);
    std::unique_ptr<TMidiPlayer> Player = std::make_unique<TMidiPlayer>();
    TDrumsSecForm DrumsSec;
    TDrumsThirdForm DrumsThird;
    QTemporaryDir Dir;
    TScriptedDialogsGuard Dialogs;

    // A track as a loaded song has it: port anchor, Events, End of Track at MaxSongPosition.
    TMyTrack& AddTrack(std::initializer_list<PtrMidiEvent> Events, int MidiIndex = -1);
    PtrMidiEvent Ch(int Position, std::uint8_t Command, std::uint8_t Data1, std::uint8_t Data2 = 0);
    PtrMidiEvent Meta(int Position, std::int8_t Type, const std::string& Data);
    PtrMidiEvent Sysex(int Position, const std::string& Data);

    QString Path(const QString& Name = "song.mid") const { return Dir.filePath(Name); }
    TBytes Save1(const QString& Name = "song.mid", bool Project = false);
    TBytes Save0(const QString& Name = "song.mid");
    static TBytes ReadFile(const QString& Path);
    static void WriteFile(const QString& Path, const TBytes& Data);
};
