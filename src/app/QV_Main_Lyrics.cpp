// The lyrics displays: the main window's memo and the lyrics window show the song's syllables,
// with the XF chords written over them, and follow the song's transposition.
#include "app/QV_Main.h"

#include "app/QV_LyricsSheet.h"
#include "app/QV_Tag.h"
#include "editors/QV_Lyrics.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_ChordText.h"

#include <QPlainTextEdit>

namespace {
// Both lyrics displays show Text: the lyrics window's memo, when the window exists, and Main.
void SetLyricsMemos(QPlainTextEdit* Main, const TLyricsForm* Window, const QString& Text)
{
    if (Window)
        Window->MyMemo->setPlainText(Text);
    Main->setPlainText(Text);
}
}

int TMainForm::IsExtChordLine(const QString& TextString) const
{
    return ::IsExtChordLine(TextString, ChordTextArray, UseGermanChords);
}

bool TMainForm::IsChordLineText(const QString& TextString) const
{
    return ::IsChordLineText(TextString, ChordTextArray);
}

void TMainForm::ReadAndShowLyrics()
{
    const int SongLength = MidiPlayer ? MidiPlayer->SongLength : 0;
    if (!ShowLyrics) {
        {
            TSongLockGuard Lock(SongLock);
            HyphenArrayElements = 0;
            if (XF_Format)
                TLyricsForm::ReadXFChords(*this);
        }
        DisplayPanel->hide();
        if (LyricsForm)
            LyricsForm->hide();
        MyMemo->hide();
        SetTag(MyMemo, 0);
        return;
    }
    // Hidden while lyrics were switched off; shown again with them.
    MyMemo->show();
    QStringList Lines;
    bool Failed = false;
    {
        // The playback tick retimes the syllables on tempo changes: the list is replaced under the lock.
        TSongLockGuard Lock(SongLock);
        TLyricsForm::ReadXFChords(*this);
        try {
            Lines = LyricsText(*this, SongLength);
        } catch (const std::exception&) {
            Failed = true;
            HyphenArrayElements = 0;
        }
    }
    if (Failed) {
        SetLyricsMemos(MyMemo, LyricsForm, Tr("Fehler beim Importieren der Lyrics ...", "Error importing lyrics ..."));
    } else if (HyphenArrayElements == 0) {
        SetLyricsMemos(MyMemo, LyricsForm, Tr("Keine Lyrics gefunden ...", "No lyrics found ..."));
        LyricsLineLength = {0};
    } else {
        SetLyricsMemos(MyMemo, LyricsForm, Lines.join(u'\n'));
        LyricsLineLength = LyricsLineOffsets(Lines);
    }
    ResetLyricCursor();
    ShowLyricSelection(0, 0, 0);
}

void TMainForm::TextTransposeChange()
{
    QStringList Lines;
    {
        TSongLockGuard Lock(SongLock);
        if (!TransposeLyricsChordLines(*this, GetTag(Transpose_Null)))
            return;
        Lines = LyricsLines(*this);
    }
    SetLyricsMemos(MyMemo, LyricsForm, Lines.join(u'\n'));
    LyricsLineLength = LyricsLineOffsets(Lines);
    if (StopCol != 0)
        ShowLyricSelection(FirstVisibleLine, CurrentLine, StopCol);
    else if (CurrentLine != 0)
        ShowLyricSelection(FirstVisibleLine, CurrentLine - 1, 0);
    else
        ShowLyricSelection(FirstVisibleLine, 0, 0);
    MyMemo->update();
}
