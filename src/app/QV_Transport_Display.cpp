// The display timer and the song-position bar: position, tempo and measure texts, the lyric
// cursor, the meters, the end of the song, locating and winding.
#include "QV_Transport.h"

#include "app/QV_Main.h"
#include "editors/QV_Lyrics.h"
#include "editors/QV_TracksEditor.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_PlayerViews.h"
#include "song/QV_EventAnchors.h"
#include "song/QV_SongFields.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {
bool IsLineBreak(const QString& Text)
{
    return Text == "\r";
}

int MemoLineCount(const QPlainTextEdit* Memo)
{
    return Memo ? Memo->document()->blockCount() : 0;
}

int MemoLineLength(const QPlainTextEdit* Memo, int Line)
{
    if (!Memo)
        return 0;
    const QTextBlock Block = Memo->document()->findBlockByNumber(Line);
    return Block.isValid() ? Block.length() - 1 : 0;
}

// Selects the first Length characters of line Line and scrolls line FirstVisible to the top.
void SelectMemoLine(QPlainTextEdit* Memo, int FirstVisible, int Line, int Length)
{
    if (!Memo)
        return;
    const QTextBlock Block = Memo->document()->findBlockByNumber(Line);
    if (!Block.isValid())
        return;
    QTextCursor Cursor(Block);
    Cursor.setPosition(Block.position() + std::clamp(Length, 0, Block.length() - 1), QTextCursor::KeepAnchor);
    Memo->setTextCursor(Cursor);
    // A plain-text memo scrolls by lines.
    if (Memo->document()->findBlockByNumber(FirstVisible).isValid())
        Memo->verticalScrollBar()->setValue(FirstVisible);
}
}

int TimeZoneIndexAt(const TSongFields& Song, int Pos)
{
    const int Last = std::min<int>(Song.TimeZoneElements, static_cast<int>(Song.TimeZone.size())) - 1;
    int I = 0;
    while (I < Last && !(Song.TimeZone[I].Time <= Pos && Pos < Song.TimeZone[I + 1].Time))
        ++I;
    return std::max(0, I);
}

std::optional<QString> MeasureBeatText(const TSongFields& Song, int Pos)
{
    // The range-marker commands' conversion gives up 2,147,483 ms into a zone (its product with
    // 1000 is 32-bit); the display counts in 64 bits so long songs keep their position.
    if (Song.TimeZoneElements <= 0 || Song.TimeZone.empty())
        return std::nullopt;
    const TTimeZone& Z = Song.TimeZone[static_cast<std::size_t>(TimeZoneIndexAt(Song, Pos))];
    const int BeatUnit = Z.TS_Denominator == 8 ? Song.SourceTimeBase / 2 : Song.SourceTimeBase;
    if (BeatUnit == 0 || Z.TS_Denominator == 0 || Z.TS_Numerator == 0 || Z.TempoLongInt <= 0)
        return std::nullopt;
    // Single-precision intermediates, as the position display has always counted.
    const float Offset = static_cast<float>(double(Z.Ticks) / BeatUnit);
    const float BeatLength = static_cast<float>(double(Z.TempoLongInt) * 4 / Z.TS_Denominator);
    const float Beats = static_cast<float>(double((std::int64_t(Pos) - Z.Time) * 1000) / BeatLength + Offset);
    std::int64_t Beat = Z.Beat + static_cast<std::int64_t>(Beats) % Z.TS_Numerator;
    std::int64_t Measure = Z.Measure + static_cast<std::int64_t>(double(Beats) / Z.TS_Numerator);
    if (Beat > Z.TS_Numerator) {
        Measure += Beat / Z.TS_Numerator;
        Beat %= Z.TS_Numerator;
    }
    return QString::number(Measure) + ":" + QString::number(Beat).rightJustified(2, '0');
}

bool SameMeasureAndBeat(const QString& A, const QString& B)
{
    const auto Parts = [](const QString& Text) {
        const int Colon = Text.indexOf(':');
        return std::pair(Text.left(Colon).toInt(), Colon < 0 ? 0 : Text.mid(Colon + 1).toInt());
    };
    return Parts(A) == Parts(B);
}

bool IsBlankLyric(const QString& Text)
{
    return Text.trimmed().isEmpty();
}

namespace {
struct TVocalSwitchList
{
    std::span<const PtrMidiEvent> Switches;
    int Count;          // entries in use, within the array
    std::int32_t& Index;
};

std::optional<TVocalSwitchList> VocalSwitchList(TSongFields& S, int InstrumValue)
{
    const std::optional<TVocalHarmonySwitches> V = VocalHarmonySwitches(S, InstrumValue);
    if (!V)
        return std::nullopt;
    return TVocalSwitchList{V->Switches, std::clamp<int>(V->Count, 0, static_cast<int>(V->Switches.size())), V->Index};
}
}

PtrMidiEvent DueVocalSwitch(TSongFields& Song, int InstrumValue, int Time)
{
    const std::optional<TVocalSwitchList> L = VocalSwitchList(Song, InstrumValue);
    if (!L)
        return nullptr;
    L->Index = std::max(L->Index, 0);
    while (L->Index < L->Count && !L->Switches[static_cast<std::size_t>(L->Index)])
        ++L->Index;
    if (L->Index >= L->Count)
        return nullptr;
    const PtrMidiEvent E = L->Switches[static_cast<std::size_t>(L->Index)];
    if (E->TimePosition >= Time)
        return nullptr;
    ++L->Index;
    return E;
}

PtrMidiEvent LocatedVocalSwitch(TSongFields& Song, int InstrumValue, int Time)
{
    const std::optional<TVocalSwitchList> L = VocalSwitchList(Song, InstrumValue);
    if (!L)
        return nullptr;
    // The last switch before Time holds there; the index goes behind it.
    int Next = 0;
    PtrMidiEvent Held = nullptr;
    for (; Next < L->Count; ++Next) {
        const PtrMidiEvent E = L->Switches[static_cast<std::size_t>(Next)];
        if (!E)
            continue;
        if (E->TimePosition >= Time)
            break;
        Held = E;
    }
    if (!Held || Next == L->Index)
        return nullptr;
    L->Index = Next;
    return Held;
}

void RewindVocalSwitches(TSongFields& Song, int InstrumValue)
{
    if (const std::optional<TVocalSwitchList> L = VocalSwitchList(Song, InstrumValue))
        L->Index = 0;
}

void TMainForm::ResetLyricCursor()
{
    CurrentHyphen = -1;
    CurrentLine = 0;
    FirstLine = true;
    FirstVisibleLine = 0;
    StopCol = 0;
}

void TMainForm::ShowLyricSelection(int FirstVisible, int Line, int Length)
{
    if (LyricsForm)
        SelectMemoLine(LyricsForm->MyMemo, FirstVisible, Line, Length);
    SelectMemoLine(MyMemo, FirstVisible, Line, Length);
}

void TMainForm::DisplayTimerTimer()
{
    if (DisplayTimerTag != 0)
        return;
    DisplayTimerTag = 1;
    if (MidiPlayer->State != stPlaying) {
        EndOfSong();
        DisplayTimerTag = 0;
        return;
    }
    const int Now = MidiPlayer->TimePosition;

    // Lyric cursor: at most one entry a tick, blank lines between two breaks stepped over.
    const int Hyphens = std::min<int>(HyphenArrayElements, static_cast<int>(HyphenArray.size()));
    const auto TextAt = [this](int I) { return HyphenArray[static_cast<std::size_t>(I)].Text; };
    if (Hyphens > 0 && CurrentHyphen < Hyphens && CurrentHyphen + 1 < static_cast<int>(HyphenArray.size())
        && HyphenArray[static_cast<std::size_t>(CurrentHyphen + 1)].TimePosition < Now + VirtualSynthDelay + 100) {
        ++CurrentHyphen;
        const QString Text = TextAt(CurrentHyphen);
        if (!IsLineBreak(Text)) {
            StopCol = std::min<int>(StopCol + static_cast<int>(Text.length()), MemoLineLength(MyMemo, CurrentLine));
            ShowLyricSelection(FirstVisibleLine, CurrentLine, StopCol);
        } else {
            ++CurrentLine;
            if (CurrentHyphen < Hyphens - 1 && IsLineBreak(TextAt(CurrentHyphen + 1))) {
                ++CurrentHyphen;
                ++CurrentLine;
            }
            // Blank lines, marker lines and chord lines between two breaks are not sung.
            const auto StepOverLine = [&](auto&& Skipped) {
                if (CurrentHyphen < Hyphens - 2 && IsLineBreak(TextAt(CurrentHyphen + 2))
                    && Skipped(TextAt(CurrentHyphen + 1))) {
                    CurrentHyphen += 2;
                    ++CurrentLine;
                }
            };
            const auto Played = [](const QString& Text) {
                const QString T = Text.trimmed();
                return !T.isEmpty() && !T.startsWith(u'*');
            };
            StepOverLine([](const QString& Text) { return IsBlankLyric(Text); });
            StepOverLine([&](const QString& Text) { return IsChordLineText(Text) && Played(Text); });
            StepOverLine([&](const QString& Text) { return IsExtChordLine(Text) > 0 && Played(Text); });
            CurrentLine = std::max(0, std::min(CurrentLine, MemoLineCount(MyMemo) - 1));
            FirstVisibleLine = CurrentLine >= 2 ? CurrentLine - 2 : 0;
            StopCol = 0;
        }
    }

    if (UseYamahaVocalHarmony)
        if (const PtrMidiEvent Switch = DueVocalSwitch(*this, MidiRouting[0].InstrumValue, Now))
            MidiPlayer->SendCustomSysex(0, Switch->Meta);

    // Position, tempo and measure; a time at or past the song's end leaves them.
    const int Pos = std::max(0, Now - VirtualSynthDelay);
    if (TrackBar->maximum() != MidiPlayer->SongLength)
        TrackBar->setMaximum(MidiPlayer->SongLength);   // the tick applied a tempo change
    if (Pos < MidiPlayer->SongLength) {
        const int Step = TrackBarStepOf(Pos, MidiPlayer->SongLength);
        if (Step != TrackBarPosition) {
            TrackBarPosition = Step;
            TrackBar->setValue(Pos);
            TrackBar->setToolTip(PositionHint(TrackBar->value()));
        }
        const int Zone = TimeZoneIndexAt(*this, Pos);
        if (Zone != CurrentTimeZone && Zone < static_cast<int>(TimeZone.size())) {
            CurrentTimeZone = Zone;
            CurrentTempo = TimeZone[static_cast<std::size_t>(Zone)].Tempo;
            BaseTempo->setText(QString::number(CurrentTempo));
        }
        if (const auto Text = MeasureBeatText(*this, Pos); Text && !SameMeasureAndBeat(*Text, BackupSongPosition)) {
            BackupSongPosition = *Text;
            if (!ShowLoopData) {
                SongPosition->setText(*Text);
                ++SPCnt;
            }
        }
    }
    MidiPlayer->DisplayMeters(true);
    DisplayTimerTag = 0;
}

void TMainForm::EndOfSong()
{
    DisplayTimer->stop();
    MidiPlayer->Stop(false);   // already stopped: rewinds the player to the start
    if (MidiPlayer->Views->EventListShowingTrack() > -1)
        MidiPlayer->Views->EventListShowRow(1, true);
    PlayButton->ShowBitmap(GUIBitmapList, 15);
    PlayButtonTag = 0;
    if (RecordingMidi)
        FinishRecording();
    SongPosition->setText("1:01");
    BackupSongPosition = "1:01";
    if (!SourceTempo.empty())
        BaseTempo->setText(QString::number(SourceTempo.front().Tempo));
    FTrackBarAttached = true;
    TrackBar->setValue(0);
    MidiPlayer->DisplayMeters(false);
    ResetLyricCursor();
    ShowLyricSelection(0, 0, 0);
    if (UseYamahaVocalHarmony)
        RewindVocalSwitches(*this, MidiRouting[0].InstrumValue);
    SetOutputControlsEnabled(true);
}

void TMainForm::TrackBarMouseDown(Qt::MouseButton Button, int X)
{
    if (Button == Qt::LeftButton) {
        SaveChannelValues();
        PlayingBeforeSeek = MidiPlayer && MidiPlayer->State == stPlaying;
        if (PlayingBeforeSeek)
            StopButtonClick();
    } else if (Button == Qt::RightButton && PopupMenu_Copy) {
        PopupMenu_Copy->popup(TrackBar->mapToGlobal(QPoint(X, TrackBar->height())));
    }
}

void TMainForm::TrackBarChange()
{
    if (!MidiFileLoaded || !MidiPlayer)
        return;
    const int Pos = TrackBar->value();
    TrackBar->setToolTip(PositionHint(Pos));
    if (MidiPlayer->State == stPlaying)
        StopButtonClick();
    MidiPlayer->MoveToTimePosition(Pos);
    const int Zone = TimeZoneIndexAt(*this, Pos);
    if (Zone != CurrentTimeZone && Zone < static_cast<int>(TimeZone.size())) {
        CurrentTimeZone = Zone;
        CurrentTempo = TimeZone[static_cast<std::size_t>(Zone)].Tempo;
        BaseTempo->setText(QString::number(CurrentTempo));
    }
    MidiPlayer->TimePosition = Pos;
    // Written even while the loop data shows: a locate always names where it went.
    if (const auto Text = MeasureBeatText(*this, Pos)) {
        SongPosition->setText(*Text);
        BackupSongPosition = *Text;
    }
    ShowTBLyrics();

    if (TracksEditorForm && TracksEditorForm->Initialized && Zone < static_cast<int>(TimeZone.size())) {
        const TTimeZone& Z = TimeZone[static_cast<std::size_t>(Zone)];
        // A damaged tempo map gives no tick: the editor goes to the start.
        const double Ticks = Z.TempoComp > 0 ? std::nearbyint((Pos - Z.Time) / Z.TempoComp) : 0.0;
        const int Tick = std::isfinite(Ticks) && std::abs(Ticks) < 1e9 ? Z.SongPosition + static_cast<int>(Ticks) : 0;
        if (Tick != TracksEditorForm->ActivePosition)
            TracksEditorForm->SetActivePosition(Tick);
    }
    if (UseYamahaVocalHarmony)
        if (const PtrMidiEvent Switch = LocatedVocalSwitch(*this, MidiRouting[0].InstrumValue, Pos))
            MidiPlayer->SendCustomSysex(0, Switch->Meta);
}

void TMainForm::TrackBarMouseUp(Qt::MouseButton Button)
{
    if (Button != Qt::LeftButton)
        return;
    if (!MidiFileLoaded) {
        TrackBar->setValue(0);
        return;
    }
    TrackBarChange();
    QueueChangedChannelValues();
    DummyTrackBar->setFocus();
    if (PlayingBeforeSeek) {
        PlayingBeforeSeek = false;
        PlayButtonClick();
    }
}

void TMainForm::TransportTimerTimer()
{
    if (TransportTimerTag != 0)
        return;
    TransportTimerTag = 1;
    // 6, 16 or 40 times the normal speed at 50 ms a tick.
    const int Step = CtrlKeyPressed ? 2000 : ShiftKeyPressed ? 800 : 300;
    const int SongLength = MidiPlayer ? MidiPlayer->SongLength : 0;
    const std::int64_t New = std::int64_t(TrackBar->value()) + std::int64_t(TransportDirection) * Step;
    TrackBar->setValue(static_cast<int>(std::clamp<std::int64_t>(New, 0, std::max(0, SongLength))));
    TransportTimerTag = 0;
}

void TMainForm::ShowTBLyrics()
{
    const int Hyphens = std::min<int>(HyphenArrayElements, static_cast<int>(HyphenArray.size()));
    if (Hyphens <= 0)
        return;
    ResetLyricCursor();
    const int Pos = TrackBar->value();
    if (Pos <= HyphenArray[0].TimePosition) {
        ShowLyricSelection(0, 0, 0);
        return;
    }
    int ShownFirst = 0, ShownLine = 0, ShownCol = 0;
    int I = 0;
    for (; I < Hyphens; ++I) {
        const THyphens& H = HyphenArray[static_cast<std::size_t>(I)];
        if (!IsLineBreak(H.Text)) {
            StopCol = std::min<int>(StopCol + static_cast<int>(H.Text.length()), MemoLineLength(MyMemo, CurrentLine));
            ShownFirst = FirstVisibleLine;
            ShownLine = CurrentLine;
            ShownCol = StopCol;
        } else {
            CurrentLine = std::max(0, std::min(CurrentLine + 1, MemoLineCount(MyMemo) - 1));
            FirstVisibleLine = CurrentLine >= 2 ? CurrentLine - 2 : 0;
            StopCol = 0;
        }
        const bool NextLater = I + 1 >= static_cast<int>(HyphenArray.size())
                               || Pos < HyphenArray[static_cast<std::size_t>(I + 1)].TimePosition;
        if (I == Hyphens - 1 || (H.TimePosition <= Pos && NextLater))
            break;
    }
    CurrentHyphen = std::min(I, Hyphens - 1);
    ShowLyricSelection(ShownFirst, ShownLine, ShownCol);
}
