#include "QV_Lyrics.h"

#include "app/QV_LyricsSheet.h"
#include "app/QV_Settings.h"
#include "editors/QV_EventDescribe.h"
#include "platform/CodePage.h"
#include "platform/WindowUnits.h"
#include "song/QV_ChordText.h"
#include "song/QV_EventList.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TLyricsForm* LyricsForm = nullptr;

namespace {
const QString CR = QStringLiteral("\r");

struct TOrgArray
{
    int KaraokeEventCnt = 0, KaraokeNewLineCnt = 0, KaraokeSlashCnt = 0;
    int LyricsEventCnt = 0, LyricsNewLineCnt = 0, LyricsSlashCnt = 0;
};

TOrgArray CountTrack(const TMyTrack& Track)
{
    TOrgArray C;
    for (PtrMidiEvent E = Track.TrkFirstEvent; E; E = E->NextEvent) {
        if (E->Command != 0xFF || E->DType != 2)
            continue;
        const bool HasCR = E->Meta.find('\r') != std::string::npos;
        const bool HasSlash = E->Meta.find('/') != std::string::npos;
        if (E->MType == 1) {
            ++C.KaraokeEventCnt;
            C.KaraokeNewLineCnt += HasCR;
            C.KaraokeSlashCnt += (E->Meta.find('\\') != std::string::npos) + HasSlash;
        } else if (E->MType == 5) {
            ++C.LyricsEventCnt;
            C.LyricsNewLineCnt += HasCR;
            C.LyricsSlashCnt += HasSlash;
        }
    }
    return C;
}

// The sung part of a line is the selection: in Colour on black, also without focus.
void SetSungColour(QPlainTextEdit* Memo, const QColor& Colour)
{
    QPalette P = Memo->palette();
    for (const auto Group : {QPalette::Active, QPalette::Inactive}) {
        P.setColor(Group, QPalette::Highlight, Qt::black);
        P.setColor(Group, QPalette::HighlightedText, Colour);
    }
    Memo->setPalette(P);
}

bool StartsWith(const std::string& Data, const char* Prefix)
{
    return Data.rfind(Prefix, 0) == 0;
}

THyphens Entry(PtrMidiEvent E, const QString& Text, int Tick, int Time)
{
    THyphens H;
    H.MidiEvent = E;
    H.Text = Text;
    H.TickPosition = Tick;
    H.TimePosition = Time;
    return H;
}

// A line of the lyrics counts as a chord line when it, or its rest after a first word of at least
// three characters or after a marker, is a chord line that is not a lone "-", "/" or marker.
bool IsLyricsChordLine(const QString& Line, const QStringList& Markers, bool German)
{
    const QString T = Line.trimmed();
    const auto Passes = [&](const QString& X) {
        return X != u"-" && X != u"/" && !IsChordLineText(X, Markers);
    };
    if (IsExtChordLine(T, Markers, German) >= 1)
        return Passes(T);
    const int Blank = static_cast<int>(T.indexOf(u' '));
    if (Blank < 3)
        return false;
    const QString U = T.mid(Blank + 1);
    if (IsExtChordLine(U, Markers, German) >= 1)
        return Passes(U);
    for (const QString& M : Markers)
        if (!M.isEmpty() && T.startsWith(M)) {
            const QString V = T.mid(M.size());
            return IsExtChordLine(V, Markers, German) >= 1 && Passes(V);
        }
    return false;
}
}

TLyricsForm::TLyricsForm(const TSettingsFields* Settings, QWidget* Parent) : QWidget(Parent)
{
    setObjectName("LyricsForm");
    setWindowFlags(Qt::Window);
    FormCreate();
    if (Settings)
        ApplyLyricsFont(*Settings);
}

void TLyricsForm::ApplyLyricsFont(const TSettingsFields& S)
{
    QFont Font(S.LyricsFontName);
    Font.setPointSize(std::max(1, S.LyricsFontSize));
    Font.setStyleHint(QFont::Monospace);
    Font.setBold(true);
    setFont(Font);
    MyMemo->setFont(Font);
    SetSungColour(MyMemo, BgrColor(static_cast<unsigned>(S.LyricsFontColor)));
}

void TLyricsForm::FormCreate()
{
    setWindowTitle(" Lyrics");
    resize(613, 451);
    MyMemo = new QPlainTextEdit(this);
    MyMemo->setObjectName("MyMemo");
    MyMemo->setReadOnly(true);
    MyMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MyMemo->setFrameShape(QFrame::NoFrame);
    MyMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MyMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont Font(QStringLiteral("Courier New"), 17);
    Font.setStyleHint(QFont::Monospace);
    Font.setBold(true);
    MyMemo->setFont(Font);
    SetSungColour(MyMemo, Qt::white);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(MyMemo);
}

QString XFChordDisplayName(std::uint8_t Root, std::uint8_t Type, std::uint8_t Bass, std::uint8_t BassType,
                           bool German)
{
    const auto IsLetter = [](std::uint8_t Note) { return (Note & 0x0F) >= 1 && (Note & 0x0F) <= 7; };
    if (!IsLetter(Root))
        return {};
    QString Name = XFNoteName(Root, German);
    if (Type == 34)
        Name = QStringLiteral("cc");
    else if (Type == 127)
        Name.clear();
    else if (const char* Suffix = XFChordTypeSuffix(Type))
        Name += QLatin1String(Suffix);
    else
        Name += QStringLiteral("???");
    if ((Bass == Root && BassType == Type) || Name == u"cc" || !IsLetter(Bass))
        return Name;
    QString BassName = XFNoteName(Bass, German);
    if (BassType == 34)
        BassName = QStringLiteral("cc");
    else if (BassType != 0 && BassType != 127) {
        const char* Suffix = XFChordTypeSuffix(BassType);
        BassName = Suffix ? BassName + QLatin1String(Suffix) : QStringLiteral("???");
    }
    return Name + u'/' + BassName;
}

void TLyricsForm::ReadXFChords(TSettingsFields& S)
{
    if (S.XF_ChordsArrayElements <= 0 || S.XF_Track < 0 || S.XF_Track >= static_cast<int>(S.MidiTrack.size()))
        return;
    S.XF_ChordsArray.clear();
    // The list's last event (its end of track) is never a chord.
    for (PtrMidiEvent E = S.MidiTrack[static_cast<std::size_t>(S.XF_Track)].TrkFirstEvent; E && E->NextEvent;
         E = E->NextEvent) {
        if (!IsXfChordEvent(*E))
            continue;
        const auto Byte = [E](int I) { return static_cast<std::uint8_t>(E->Meta[static_cast<std::size_t>(I)]); };
        TXF_Chords C;
        C.MidiEvent = E;
        C.SongPosition = E->Position;
        C.ChordBytes = {Byte(3), Byte(4), Byte(5), Byte(6)};
        C.ChordOrgValue = Byte(3);
        C.BassOrgValue = Byte(5);
        C.ChordName = XFChordDisplayName(Byte(3), Byte(4), Byte(5), Byte(6), S.UseGermanChords);
        S.XF_ChordsArray.push_back(std::move(C));
    }
    S.XF_ChordsArrayElements = static_cast<std::int32_t>(S.XF_ChordsArray.size());
}

void TLyricsForm::ResetXFChords(TSettingsFields& S)
{
    if (S.XF_ChordsArrayElements <= 0 || S.XF_Track < 0 || S.XF_Track >= static_cast<int>(S.MidiTrack.size()))
        return;
    std::size_t K = 0;
    for (PtrMidiEvent E = S.MidiTrack[static_cast<std::size_t>(S.XF_Track)].TrkFirstEvent;
         E && E->NextEvent && K < S.XF_ChordsArray.size(); E = E->NextEvent) {
        if (!IsXfChordEvent(*E))
            continue;
        E->Meta[3] = static_cast<char>(S.XF_ChordsArray[K].ChordOrgValue);
        E->Meta[5] = static_cast<char>(S.XF_ChordsArray[K].BassOrgValue);
        ++K;
    }
}

void TLyricsForm::ReadHyphens(TSettingsFields& S, int SongLength)
{
    // Step A: the track with the most lyric events, else the one with the most text events.
    int LyricsBest = -1, TextBest = -1;
    TOrgArray LyricsCounts, TextCounts;
    const int Tracks = std::min<int>(S.NumberOfSourceTracks, static_cast<int>(S.MidiTrack.size()));
    // While a load shows its song, the reader's note of the tracks without lyric or text events
    // spares walking them: they count nothing and the first track holding the most still wins.
    const bool Hinted = static_cast<int>(S.TracksWithTexts.size()) >= Tracks;
    for (int T = 0; T < Tracks; ++T) {
        if (Hinted && !S.TracksWithTexts[static_cast<std::size_t>(T)])
            continue;
        const TOrgArray C = CountTrack(S.MidiTrack[static_cast<std::size_t>(T)]);
        if (LyricsBest < 0 || C.LyricsEventCnt > LyricsCounts.LyricsEventCnt) {
            LyricsBest = T;
            LyricsCounts = C;
        }
        if (TextBest < 0 || C.KaraokeEventCnt > TextCounts.KaraokeEventCnt) {
            TextBest = T;
            TextCounts = C;
        }
    }
    S.HyphenArray.clear();
    QChar Separator = u'\r';
    if (LyricsBest >= 0 && LyricsCounts.LyricsEventCnt >= 5) {
        S.LyricsMetaType = 5;
        S.LyricsTrack = LyricsBest;
        if (LyricsCounts.LyricsNewLineCnt == 0 && LyricsCounts.LyricsSlashCnt > 0)
            Separator = u'/';
    } else if (TextBest >= 0 && TextCounts.KaraokeEventCnt >= 5) {
        S.LyricsMetaType = 1;
        S.LyricsTrack = TextBest;
        if (TextCounts.KaraokeNewLineCnt == 0 && TextCounts.KaraokeSlashCnt > 0)
            Separator = u'/';
    } else {
        S.HyphenArrayElements = 0;
        S.LyricsMetaType = 5;
        S.LyricsTrack = 0;
        return;
    }
    const bool Karaoke = S.LyricsMetaType == 1;

    // Step B: the entries of the chosen events, split into lines. Empty and blank events are
    // passed over (they stay in the song).
    AHyphens& H = S.HyphenArray;
    bool Header = false;
    const TMyTrack& Track = S.MidiTrack[static_cast<std::size_t>(S.LyricsTrack)];
    for (PtrMidiEvent E = Track.TrkFirstEvent ? Track.TrkFirstEvent->NextEvent : nullptr; E; E = E->NextEvent) {
        if (E->Command != 0xFF || E->MType != S.LyricsMetaType || E->DType != 2)
            continue;
        const std::string& Data = E->Meta;
        if (StartsWith(Data, "%"))
            continue;
        if (Karaoke) {
            if (Data.size() >= 2 && (StartsWith(Data, "@I") || StartsWith(Data, "@L") || StartsWith(Data, "@V")))
                continue;
            if (Data.size() >= 2 && StartsWith(Data, "@K")) {
                Header = true;
                continue;
            }
            if (Data == "@T")
                continue;
            if (Header && Data.size() >= 2 && Data[0] != '@') {
                if (Data[0] != '\\')
                    continue;
                Header = false;
            }
        }
        if (E->DLength == 0)
            continue;
        QString Text = DecodeCp1252(Data);
        Text.replace(u'\n', u'\r');
        if (const qsizetype Nul = Text.indexOf(QChar(0)); Nul >= 0)
            Text.truncate(Nul);
        if (IsBlankText(Text))
            continue;
        if (Karaoke) {
            if (Text.size() > 2 && Text.startsWith(u"@T")) {
                Text[0] = u'/';
                Text.remove(1, 1);
                while (Text.size() > 1 && Text[1] == u' ')
                    Text.remove(1, 1);
                if (Text == u"/")
                    continue;
            }
            if (Text.size() > 1 && Text.startsWith(u" \\"))
                Text.remove(0, 1);
        }
        if (Text == u"/" || Text == u"\\")
            Text = CR;
        if (Karaoke && (Text.startsWith(u'/') || Text.startsWith(u'\\') || Text.startsWith(u'<'))) {
            Text.remove(0, 1);
            if (Text.isEmpty()) {
                H.push_back(Entry(E, CR, E->Position, E->TimePosition));
            } else {
                if (!H.empty())
                    H.push_back(Entry(nullptr, CR, E->Position - 4, E->TimePosition - 4));
                H.push_back(Entry(E, Text, E->Position, E->TimePosition));
            }
            continue;
        }
        if (!Text.contains(Separator)) {
            H.push_back(Entry(E, Text, E->Position, E->TimePosition));
            continue;
        }
        if (Text.size() == 1) {
            H.push_back(Entry(E, CR, E->Position, E->TimePosition));
            continue;
        }
        while (Text.contains(Separator)) {
            const qsizetype At = Text.indexOf(Separator);
            if (At == 0) {
                H.push_back(Entry(E, CR, E->Position, E->TimePosition));
                Text.remove(0, 1);
            } else if (At < Text.size() - 1) {
                H.push_back(Entry(E, Text.left(At), E->Position, E->TimePosition));
                H.push_back(Entry(nullptr, CR, E->Position, E->TimePosition));
                Text.remove(0, At + 1);
            } else {
                Text.chop(1);
                H.push_back(Entry(E, Text, E->Position, E->TimePosition));
                H.push_back(Entry(nullptr, CR, E->Position, E->TimePosition));
                Text.clear();
                break;
            }
        }
        if (!Text.isEmpty())
            H.push_back(Entry(E, Text, E->Position, E->TimePosition));
    }

    // Step C: finish the table.
    if (H.size() < 5) {
        H.clear();
        S.HyphenArrayElements = 0;
        return;
    }
    while (!H.empty() && H.front().Text == CR)
        H.erase(H.begin());
    const int N = static_cast<int>(H.size());
    if (Karaoke)
        for (int I = 2; I < N; ++I) {
            QString& Prev = H[static_cast<std::size_t>(I - 1)].Text;
            QString& Cur = H[static_cast<std::size_t>(I)].Text;
            if (Prev != CR && !Prev.isEmpty() && !Cur.isEmpty() && Cur.startsWith(u' ') && !Prev.endsWith(u' ')) {
                Prev += u' ';
                Cur.remove(0, 1);
            }
        }
    for (int I = 1; I < N - 1; ++I) {
        THyphens& Cur = H[static_cast<std::size_t>(I)];
        if (Cur.Text == CR && Cur.TimePosition > H[static_cast<std::size_t>(I - 1)].TimePosition + NextLineDelayCompensation) {
            Cur.TimePosition -= NextLineDelayCompensation;
            H[static_cast<std::size_t>(I + 1)].TimePosition -= NextLineDelayCompensation / 2;
        }
    }
    // At least 4 ms between two entries, so the display timer can step through them one by one.
    for (int I = 1; I < N; ++I) {
        THyphens& Cur = H[static_cast<std::size_t>(I)];
        const THyphens& Prev = H[static_cast<std::size_t>(I - 1)];
        if (Cur.TimePosition == Prev.TimePosition) {
            Cur.TickPosition += 4;
            Cur.TimePosition += 4;
        } else if (Cur.TimePosition < Prev.TimePosition + 4) {
            Cur.TickPosition = Prev.TickPosition + 4;
            Cur.TimePosition = Prev.TimePosition + 4;
        }
    }
    for (int I = 1; I < N; ++I) {
        THyphens& Prev = H[static_cast<std::size_t>(I - 1)];
        if (H[static_cast<std::size_t>(I)].Text != CR || Prev.Text.isEmpty())
            continue;
        if (S.LyricsInsertSpaceAtEOL) {
            if (Prev.Text != CR && !Prev.Text.endsWith(u' ')) {
                Prev.Text += u' ';
                if (Prev.MidiEvent) {
                    Prev.MidiEvent->Meta += ' ';
                    ++Prev.MidiEvent->DLength;
                }
            }
        } else if (Prev.Text.endsWith(u' ')) {
            Prev.Text.chop(1);
        }
    }
    std::erase_if(H, [](const THyphens& E) { return E.Text.isEmpty(); });
    S.HyphenArrayElements = static_cast<std::int32_t>(H.size());
    S.HyphenArrayElmOriginal = S.HyphenArrayElements;
    H.push_back(Entry(nullptr, CR, S.MaxSongPosition + 50000, SongLength + 50000));
    S.BackupHyphenArray = H;

    // Lyrics that bring chord lines of their own get no XF chords written over them.
    const QStringList Lines = LyricsLines(S);
    int ChordLines = 0;
    for (const QString& L : Lines)
        ChordLines += IsLyricsChordLine(L, S.ChordTextArray, S.UseGermanChords);
    S.ChordsFoundInLyrics = ChordLines > static_cast<int>(Lines.size()) / 5;
}

#include "moc_QV_Lyrics.cpp"
