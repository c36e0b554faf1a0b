#pragma once
// The text of the lyrics displays: XF chord symbols set above the lyric lines, the beat sheet of a
// song with chords and no lyrics, the display lines, and the chord lines moved with the song's
// transposition. Works on the song alone; the main window puts the lines into its memos.
#include <QStringList>
#include <vector>

struct TSongFields;
struct TSettingsFields;

// The syllables read again and, unless the lyrics bring chord lines of their own or XF chords are
// not shown, the XF chords written over them (over a beat sheet when there are no lyrics): the
// display lines. HyphenArrayElements 0 and no lines when the song has no lyrics. Errors are raised.
QStringList LyricsText(TSettingsFields& S, int SongLength);
// Rebuilds HyphenArray so that a chord line stands over every lyric line, with "**** " beat
// placeholders in long pauses. Needs HyphenArrayElements >= 1, ChordsArrayElements >= 1 and
// ChordsArray prepared ("yyyy" texts, ChordsOffset). SongLength in ms. Errors are raised.
void ImportChords(TSongFields& S, int SongLength);
// Beat sheet for a song with XF chords and no lyrics: the file name, an empty line, then from
// measure 3 one line of "**** " per measure. Leaves HyphenArrayElements 0 when measure 3 lies at
// or past the song end.
void BuildBeatSheet(TSongFields& S, int SongLength);
// Syllables that chords may stand over: 0 for lyrics holding one whole line per entry.
int LyricsSyllableCount(const TSongFields& S);
// Times of entries 0 to HyphenArrayElements (the end mark included) from their ticks, and the
// backup copy of the whole array.
void SetHyphenTimesAndBackup(TSongFields& S);

// The display lines of entries 0 to Count - 1: a "\r" entry ends a line (also an empty one); a
// non-empty rest is a last line.
QStringList LyricsLines(const TSongFields& S);
// Character offset of each line (lines joined by two characters), one more entry, 0, at the end.
std::vector<int> LyricsLineOffsets(const QStringList& Lines);
// Rewrites the chord lines of HyphenArray from BackupHyphenArray moved by HalbTon semitones;
// answers whether any text changed.
bool TransposeLyricsChordLines(TSettingsFields& S, int HalbTon);
