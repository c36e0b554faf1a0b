// The lyrics displays: the main window's memo and the lyrics window show the song's syllables,
// with the XF chords written over them, and follow the song's transposition.
#include "app/QV_Main.h"

#include "app/QV_LyricsSheet.h"
#include "app/QV_Tag.h"
#include "editors/QV_Lyrics.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_ChordText.h"

#include <QTextEdit>

namespace {
void SetMemoText(QTextEdit* Memo, const QString& Text)
{
    if (Memo)
        Memo->setPlainText(Text);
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
    QTextEdit* WindowMemo = LyricsForm ? LyricsForm->MyMemo : nullptr;
    const int SongLength = MidiPlayer ? MidiPlayer->SongLength : 0;
    if (!ShowLyrics) {
        HyphenArrayElements = 0;
        DisplayPanel->hide();
        if (LyricsForm)
            LyricsForm->hide();
        MyMemo->hide();
        SetTag(MyMemo, 0);
        if (XF_Format)
            TLyricsForm::ReadXFChords(*this);
        return;
    }
    // Hidden while lyrics were switched off; shown again with them.
    MyMemo->show();
    TLyricsForm::ReadXFChords(*this);
    try {
        const QStringList Lines = LyricsText(*this, SongLength);
        if (HyphenArrayElements == 0) {
            const QString Text = Tr("Keine Lyrics gefunden ...", "No lyrics found ...");
            SetMemoText(WindowMemo, Text);
            SetMemoText(MyMemo, Text);
            LyricsLineLength = {0};
        } else {
            SetMemoText(WindowMemo, Lines.join(u'\n'));
            SetMemoText(MyMemo, Lines.join(u'\n'));
            LyricsLineLength = LyricsLineOffsets(Lines);
        }
    } catch (const std::exception&) {
        const QString Text = Tr("Fehler beim Importieren der Lyrics ...", "Error importing lyrics ...");
        SetMemoText(MyMemo, Text);
        SetMemoText(WindowMemo, Text);
        HyphenArrayElements = 0;
    }
    ResetLyricCursor();
    ShowLyricSelection(0, 0, 0);
}

void TMainForm::TextTransposeChange()
{
    if (!TransposeLyricsChordLines(*this, GetTag(Transpose_Null)))
        return;
    const QStringList Lines = LyricsLines(*this);
    if (LyricsForm)
        SetMemoText(LyricsForm->MyMemo, Lines.join(u'\n'));
    SetMemoText(MyMemo, Lines.join(u'\n'));
    LyricsLineLength = LyricsLineOffsets(Lines);
    if (StopCol != 0)
        ShowLyricSelection(FirstVisibleLine, CurrentLine, StopCol);
    else if (CurrentLine != 0)
        ShowLyricSelection(FirstVisibleLine, CurrentLine - 1, 0);
    else
        ShowLyricSelection(FirstVisibleLine, 0, 0);
    MyMemo->update();
}
