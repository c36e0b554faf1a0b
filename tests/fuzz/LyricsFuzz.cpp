// Loads arbitrary bytes through the program's load chain and, when the song loads, reads its lyrics
// and XF chords and builds the display lines as the main window does after a load, then moves the
// chord lines of the lyrics by a few steps with English and German names. A load error and a
// lyrics error (std::exception: the program reports both) are answers; everything else that
// leaves, and every sanitizer report, is a fault.
#include "SilentDialogs.h"
#include "app/QV_LyricsSheet.h"
#include "app/QV_Settings.h"
#include "editors/QV_Lyrics.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_MidiFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {
void ShowLyricsOf(TSettingsFields& S, int SongLength)
{
    TLyricsForm::ReadXFChords(S);
    QStringList Lines;
    try {
        Lines = LyricsText(S, SongLength);
    } catch (const std::exception&) {
        S.HyphenArrayElements = 0;
        return;
    }
    if (S.HyphenArrayElements == 0)
        return;
    LyricsLineOffsets(Lines);
    for (const bool German : {false, true}) {
        S.UseGermanChords = German;
        for (const int Steps : {2, -1, 7, -12, 0}) {
            TransposeLyricsChordLines(S, Steps);
            LyricsLineOffsets(LyricsLines(S));
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
    // Settings go to a file of this process alone; JACK stays untouched.
    qputenv("TESSARINE_REGISTRY", (QDir::tempPath() + "/tessarine-fuzz-lyrics.json").toLocal8Bit());
    qputenv("TESSARINE_NO_JACK", "1");
    static QCoreApplication App(*Argc, *Argv);
    SetDialogs(std::make_unique<TSilentDialogs>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    auto S = std::make_unique<TSettingsFields>();
    S->CurrLanguage = "Englisch";
    S->ChordTextArray = {"*", "Instrumental:", "Intro:", "Refrain:", "Solo:"};
    S->ShowLyrics = S->ShowXFChords = true;
    TMidiFunctions Functions(*S);
    TMidiPlayer Player;
    MidiPlayer = &Player;
    bool Loaded = false;
    try {
        Loaded = Functions.LoadMidiFileData(AByte(Data, Data + Size));
    } catch (const std::exception&) {
        // The program's open reports these ("Error opening midifile!") and shows no song.
    }
    if (Loaded)
        ShowLyricsOf(*S, Player.SongLength);
    MidiPlayer = nullptr;
    return 0;
}
