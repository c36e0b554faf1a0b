#include "QV_NewMidiData.h"

#include "QV_MidiFunctions.h"
#include "QV_SongFields.h"
#include "QV_SongNotifier.h"
#include "platform/Checked.h"
#include "ui/QV_FormKit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

TNewMidiDataForm* NewMidiDataForm = nullptr;

namespace {
// What the dialog's controls ask for.
struct TNewSongChoice
{
    int ResolutionIndex = 0;
    int SignIndex = 2;
    QString SignText = "4/4";
    double Tempo = 120;
};

// Bank-select MSB of a new song's channels by the model on output port 0: Yamaha XG models want
// the drum bank on channel 10, Korg Pa and GM2-style models their own GM banks.
std::uint8_t BankMsb(int InstrumValue, int Channel)
{
    static constexpr int Yamaha[] = {5, 6, 7, 8, 9, 18, 19, 26, 31, 33, 34, 41, 51, 54, 59, 62, 69, 70, 74, 80, 87};
    static constexpr int Korg[] = {14, 16, 25, 36, 37, 42, 43, 48, 52, 61, 63, 64, 75, 82, 90, 91};
    const bool Drums = Channel == 9;
    if (std::find(std::begin(Yamaha), std::end(Yamaha), InstrumValue) != std::end(Yamaha))
        return Drums ? 127 : 0;
    if (std::find(std::begin(Korg), std::end(Korg), InstrumValue) != std::end(Korg))
        return Drums ? 120 : 121;
    return 0;
}

// Numerator or denominator text of "n/d"; 4 when it is not a number.
int SignPart(const QString& Text)
{
    bool Ok = false;
    const int Value = Text.trimmed().toInt(&Ok);
    return Ok ? Value : 4;
}

// The file's power of two for a note value; other values are written as they are.
std::uint8_t DenominatorPower(int Denominator)
{
    for (int P = 0; P <= 6; ++P)
        if (Denominator == 1 << P)
            return static_cast<std::uint8_t>(P);
    return static_cast<std::uint8_t>(Denominator);
}

std::string Bytes(std::initializer_list<int> Values)
{
    std::string S;
    for (int V : Values)
        S.push_back(static_cast<char>(V));
    return S;
}

class TNewSongBuilder
{
public:
    TNewSongBuilder(TSongFields& Song, const TNewSongChoice& Choice) : Song(Song), Choice(Choice) {}

    void Build()
    {
        Song.MidiFileOrgFormat = 1;
        Song.MidiFileFormat = 1;
        Song.NumberOfSourceTracks = 17;
        Song.MidiTrack.assign(17, TMyTrack{});

        Song.SourceTimeBase = Choice.ResolutionIndex == 0 ? 384 : 480;
        Song.CopyQuantWindow = Song.SourceTimeBase / 5;
        const int TB = Song.SourceTimeBase;
        static constexpr int QuartersPerMeasure[] = {2, 3, 4, 3};   // 2/4, 3/4, 4/4, 6/8
        static constexpr int BeatsPerMeasure[] = {2, 3, 4, 6};
        const bool KnownSign = Choice.SignIndex >= 0 && Choice.SignIndex <= 3;
        Measure = (KnownSign ? QuartersPerMeasure[Choice.SignIndex] : 4) * TB;
        Beats = KnownSign ? BeatsPerMeasure[Choice.SignIndex] : 4;
        BeatLength = Choice.SignIndex == 3 ? TB / 2 : TB;
        Song.MaxSongPosition = 999 * Measure - 1;

        ResetCountIns();
        for (int T = 0; T < 17; ++T)
            StartTrack(T);
        ResetTextState();
        BuildTempoAndMetre();
        AppendEvent(Song.MidiTrack[0], NewMetaEvent(Song.EventPool, Song.MaxSongPosition, 0x2F, {}));

        int Q = 280;
        int R = TB;
        for (int T = 1; T <= 16; ++T)
            BuildChannelTrack(T, Q, R);
    }

private:
    TSongFields& Song;
    const TNewSongChoice& Choice;
    int Measure = 0;
    int Beats = 0;
    int BeatLength = 0;

    void ResetCountIns()
    {
        for (TCountInRec& C : Song.CountInArray) {
            C.CountInClicks = 0;
            C.Notes.fill(nullptr);
            C.NoteCount = 0;
            C.FirstNotePos = Song.MaxSongPosition;
            C.FirstNoteTime = -1;
            C.FirstNoteKey = 0;
            C.ClickPos1 = Song.MaxSongPosition;
            C.ClickPos2 = Song.MaxSongPosition;
            C.FirstNoteTrack = -1;
        }
    }

    void StartTrack(int T)
    {
        TMyTrack& Track = Song.MidiTrack[T];
        Track.TrkDelay = Song.MidiRouting[0].Delay;
        Track.TrkMidiIndex = static_cast<std::int8_t>(T - 1);
        AppendEvent(Track, NewMetaEvent(Song.EventPool, 0, 0x21, std::string(1, '\0')));
        Track.TrkPlayEvent = Track.TrkFirstEvent;
    }

    void ResetTextState()
    {
        Song.WordBoxFormat = false;
        Song.HyphenArray.clear();
        Song.HyphenArrayElements = 0;
        Song.KaraokeArray.clear();
        Song.KaraokeArrayElements = 0;
        Song.SysexTrack = -1;
        Song.XF_ChordsArray.clear();
        Song.XF_ChordsArrayElements = 0;
        Song.XF_Format = false;
        Song.XF_Track = -1;
        Song.XGSystemOnPresentOnLoad = false;
        Song.MotifMartor = nullptr;
    }

    void BuildTempoAndMetre()
    {
        const int EndEntry = Song.MaxSongPosition + 100000;
        const auto Micros = RoundTo<std::int32_t>(60000000.0 / Choice.Tempo);
        const auto Bpm = RoundTo<std::uint16_t>(Choice.Tempo);
        Song.SourceTempoElements = 2;
        Song.SourceTempo.assign(2, TTempo{});
        for (int I = 0; I < 2; ++I) {
            TTempo& E = Song.SourceTempo[I];
            E.SongPosition = I == 0 ? 0 : EndEntry;
            E.TempoLongInt = E.OriginalTempoLongint = E.OldTempoLongInt = Micros;
            E.Tempo = Bpm;
        }
        AppendEvent(Song.MidiTrack[0], NewMetaEvent(Song.EventPool, 0, 0x51,
                                                    Bytes({(Micros >> 16) & 0xFF, (Micros >> 8) & 0xFF, Micros & 0xFF})));

        const int Slash = Choice.SignText.indexOf('/');
        int Numerator = SignPart(Slash < 0 ? QString() : Choice.SignText.left(Slash));
        int Denominator = SignPart(Choice.SignText.mid(Slash + 1));
        if (Numerator < 1 || Numerator > 64)
            Numerator = 4;
        if (Denominator < 0 || Denominator > 255)   // not a byte: no metre anyone could read
            Denominator = 4;
        Song.TimeSignElements = 2;
        Song.TimeSignature.assign(2, TTimeSign{});
        for (int I = 0; I < 2; ++I) {
            TTimeSign& E = Song.TimeSignature[I];
            E.Numerator = static_cast<std::uint8_t>(Numerator);
            E.Denominator = static_cast<std::uint8_t>(Denominator);
            E.TicksInMClick = 24;
            E._32NotesInQNote = 8;
            E.SongPosition = I == 0 ? 0 : EndEntry;
        }
        AppendEvent(Song.MidiTrack[0],
                    NewMetaEvent(Song.EventPool, 0, 0x58, Bytes({Numerator, DenominatorPower(Denominator), 24, 8})));
    }

    // A channel message appended to Track; Controller >= 0 records it as that controller's first value.
    PtrMidiEvent Add(TMyTrack& Track, int Position, std::uint8_t Command, std::uint8_t Data1, std::uint8_t Data2,
                     int Channel, int Controller = -1)
    {
        const PtrMidiEvent E = NewChannelEvent(Song.EventPool, Position, Command, Data1, Data2);
        AppendEvent(Track, E);
        if (Controller >= 0) {
            Song.FirstControllers[Channel][Controller] = E;
            Song.MidiData[Channel].CtrlArray[Controller] = TCtrlRec{E, Data2};
        }
        return E;
    }

    void BuildChannelTrack(int T, int& Q, int& R)
    {
        TMyTrack& Track = Song.MidiTrack[T];
        const int C = T - 1;
        const auto CC = static_cast<std::uint8_t>(0xB0 + C);
        Add(Track, 250 + 2 * T, CC, 121, 0, C, 121);
        R += 4;
        const std::uint8_t Msb = BankMsb(Song.MidiRouting[0].InstrumValue, C);
        Add(Track, Q, CC, 0, Msb, C, 0);
        Q += 2;
        Add(Track, Q, CC, 32, 0, C, 32);
        Q += 2;
        const PtrMidiEvent Program = Add(Track, Q, static_cast<std::uint8_t>(0xC0 + C), 0, 0, C);
        Q += 2;
        Song.FirstPatches[C] = Program;
        Song.MidiData[C].PatchEvent = Program;
        Song.MidiData[C].Patch = 0;

        struct TSetUp
        {
            std::uint8_t Kind;
            std::uint8_t Data1;
            std::uint8_t Data2;
        };
        static constexpr TSetUp SetUp[] = {{0xB0, 7, 100}, {0xB0, 10, 64}, {0xB0, 11, 127}, {0xB0, 91, 40},
                                           {0xB0, 93, 0},  {0xB0, 94, 0},  {0xB0, 1, 0},    {0xE0, 0, 64},
                                           {0xB0, 71, 64}, {0xB0, 72, 64}, {0xB0, 73, 64},  {0xB0, 74, 64}};
        for (const TSetUp& S : SetUp) {
            const bool Controller = S.Kind == 0xB0;
            Add(Track, R, static_cast<std::uint8_t>(S.Kind + C), S.Data1, S.Data2, C, Controller ? S.Data1 : -1);
            R += 4;
        }
        if (C == 9)
            BuildClick(Track);
        AppendEvent(Track, NewMetaEvent(Song.EventPool, Song.MaxSongPosition, 0x2F, {}));
    }

    // Closed hi-hat on every beat up to the last bar; accented on the first beat of each bar.
    void BuildClick(TMyTrack& Track)
    {
        const int FirstMeasure = Choice.SignIndex == 0 ? 3 : 2;
        const int First = (FirstMeasure - 1) * Measure;
        for (int Start = First; Start <= 998 * Measure; Start += Measure)
            for (int B = 0; B < Beats; ++B) {
                const int P = Start + B * BeatLength;
                AppendEvent(Track, NewChannelEvent(Song.EventPool, P, 0x99, 42, B == 0 ? 110 : 80));
                AppendEvent(Track, NewChannelEvent(Song.EventPool, P + 10, 0x89, 42, 64));
            }
        Song.TickPositionOfFirstNote = First;
        Song.TickOrgPosOfFirstNote = First;
    }
};
}

TNewMidiDataForm::TNewMidiDataForm(TSongFields* Song, QWidget* CentreOn)
    : QDialog(nullptr), FSong(Song), FCentreOn(CentreOn)
{
    setObjectName("NewMidiDataForm");
    setWindowTitle(" neues Midifile");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(250, 100);

    Panel = Named(new QFrame(this), "Panel");
    Panel->setFrameShape(QFrame::StyledPanel);
    Panel->setGeometry(0, 0, 250, 100);
    L_Resolution = Named(new QLabel(QString::fromUtf8("Auflösung"), Panel), "L_Resolution");
    L_Resolution->setGeometry(10, 8, 70, 16);
    CB_Resolution = Named(new QComboBox(Panel), "CB_Resolution");
    CB_Resolution->addItems({"384", "480"});
    CB_Resolution->setCurrentIndex(0);
    CB_Resolution->setGeometry(10, 26, 64, 24);
    L_Taktart = Named(new QLabel("Taktart", Panel), "L_Taktart");
    L_Taktart->setGeometry(84, 8, 90, 16);
    CB_TimeSignature = Named(new QComboBox(Panel), "CB_TimeSignature");
    CB_TimeSignature->addItems({"2/4", "3/4", "4/4", "6/8"});
    CB_TimeSignature->setCurrentIndex(2);
    CB_TimeSignature->setGeometry(84, 26, 64, 24);
    L_Tempo = Named(new QLabel("Tempo", Panel), "L_Tempo");
    L_Tempo->setGeometry(180, 8, 60, 16);
    E_Tempo = Named(new QDoubleSpinBox(Panel), "E_Tempo");
    E_Tempo->setDecimals(0);
    E_Tempo->setRange(30, 500);
    E_Tempo->setValue(120);
    E_Tempo->findChild<QLineEdit*>()->setMaxLength(3);
    E_Tempo->setGeometry(180, 26, 60, 24);
    Btn_Cancel = Named(new QPushButton("Abbrechen", Panel), "Btn_Cancel");
    Btn_Cancel->setGeometry(40, 64, 80, 26);
    Btn_OK = Named(new QPushButton("OK", Panel), "Btn_OK");
    Btn_OK->setGeometry(130, 64, 80, 26);
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);

    setTabOrder(E_Tempo, CB_TimeSignature);
    setTabOrder(CB_TimeSignature, CB_Resolution);
    setTabOrder(CB_Resolution, Btn_Cancel);
    setTabOrder(Btn_Cancel, Btn_OK);

    connect(Btn_Cancel, &QPushButton::clicked, this, &TNewMidiDataForm::Btn_CancelClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TNewMidiDataForm::Btn_OKClick);
    FormCreate();
}

void TNewMidiDataForm::FormCreate()
{
    const QString Language = FSong ? FSong->CurrLanguage : QStringLiteral("Englisch");
    if (Language == "Deutsch")
        return;
    setWindowTitle("New midi file");
    Btn_Cancel->setText("Cancel");
    L_Resolution->setText("Resolution");
    L_Taktart->setText("Time Signature");
}

void TNewMidiDataForm::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (FCentreOn && !Event->spontaneous())
        move(FCentreOn->frameGeometry().center() - rect().center());
}

void TNewMidiDataForm::Btn_CancelClick()
{
    hide();
}

void TNewMidiDataForm::Btn_OKClick()
{
    if (FSong)
        emit FSong->Notifier().NewSongRequested();
    hide();
}

void TNewMidiDataForm::CreateMidiData()
{
    Q_ASSERT(MidiFunctions);
    CreateMidiData(*MidiFunctions);
}

void TNewMidiDataForm::CreateMidiData(TMidiFunctions& Functions)
{
    TSongFields& Song = Functions.Song;
    const TNewSongChoice Choice{CB_Resolution->currentIndex(), CB_TimeSignature->currentIndex(),
                                CB_TimeSignature->currentText(), E_Tempo->value()};
    Functions.DrumsSecForceToChannel10 = false;
    Functions.DrumsThirdForceToChannel10 = false;
    {
        TSongLockGuard Lock(Song.SongLock);
        try {
            TNewSongBuilder(Song, Choice).Build();
        } catch (const EMidiError&) {
            // The pool only fails when memory runs out; the partly built song stays for the open
            // command to free.
            throw EMidiError(Song.Tr("Speicherzuordnungsfehler: Bitte mehr Speicher!", "Error allocating memory!"));
        }
    }
    // The instrument SysEx scan: with AutoSysex it adds the model's set-up.
    Functions.CheckSysexs();
}

#include "moc_QV_NewMidiData.cpp"
