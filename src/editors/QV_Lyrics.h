#pragma once
// The lyrics window: one read-only text view that the main window fills and highlights, and the
// readers of the song's syllables and XF chords. The readers work on the song alone, without the
// window.
#include <QWidget>
#include <cstdint>

class QPlainTextEdit;
struct TSettingsFields;

class TLyricsForm : public QWidget
{
    Q_OBJECT
public:
    // With Settings the view takes the stored lyrics font and colour at once.
    explicit TLyricsForm(const TSettingsFields* Settings = nullptr, QWidget* Parent = nullptr);
    void FormCreate();
    QPlainTextEdit* MyMemo = nullptr;
    // The lyrics font (always bold) and the colour of the sung part, shown on black.
    void ApplyLyricsFont(const TSettingsFields& S);

    // Rebuilds HyphenArray (syllables and "\r" line ends, closed by an end mark past the song
    // end), BackupHyphenArray, LyricsMetaType, LyricsTrack and ChordsFoundInLyrics from the
    // song's lyric events (more than 4), else its text events (at least 5). SongLength in ms.
    static void ReadHyphens(TSettingsFields& S, int SongLength);
    // Fills XF_ChordsArray from the XF chord events of XF_Track, names included; does nothing
    // while the reader counted no chords or no chord track is set.
    static void ReadXFChords(TSettingsFields& S);
    // Writes the roots and basses as read back into the chord events (undoing a transposition
    // of the events); chord events past the table's count keep theirs.
    static void ResetXFChords(TSettingsFields& S);
    // Lines later than this after their last syllable turn up early by so much (ms).
    static constexpr int NextLineDelayCompensation = 60;
};

// Display name of an XF chord from its root, type, bass note and bass type bytes.
QString XFChordDisplayName(std::uint8_t Root, std::uint8_t Type, std::uint8_t Bass, std::uint8_t BassType,
                           bool German);

extern TLyricsForm* LyricsForm;
