#include "QV_ListEditor.h"

#include "app/QV_Settings.h"
#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "editors/QV_EventListModel.h"
#include "editors/QV_EventListTexts.h"
#include "editors/QV_EventListVoices.h"
#include "editors/QV_TrackList.h"
#include "song/QV_SongFields.h"
#include "song/QV_SongNotifier.h"
#include "ui/QV_FormKit.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TEventListForm* EventListForm = nullptr;

namespace {
const QString ColumnWidthsKey = QStringLiteral("EventEditor");

// The wait cursor for the time of a fill, taken back however the fill ends.
struct TWaitCursor
{
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

template <class TForm>
int DrumChannel(const TForm* Form)
{
    return Form ? Form->DrumMidiChannel : 16;
}
}

TEventListForm::TEventListForm(TSongFields* Song, QWidget* Parent) : QWidget(Parent), FSong(Song)
{
    FormCreate();
    Connect();
}

TEventListForm::TEventListForm(TSettingsFields* Settings, QWidget* Parent)
    : QWidget(Parent), FSong(Settings), FSettings(Settings)
{
    FormCreate();
    LoadColumnWidths();
    Connect();
}

TEventListForm::~TEventListForm() = default;

void TEventListForm::FormCreate()
{
    setObjectName("EventListForm");
    setWindowFlags(Qt::Window);
    const bool German = FSong && FSong->IsGerman();
    setWindowTitle(German ? QStringLiteral("Event-Liste") : QStringLiteral("Event list"));
    resize(880, 520);

    CB_TrackList = Named(new QComboBox(this), "CB_TrackList");
    CB_TrackList->setMinimumWidth(220);
    CB_Filter = Named(new QComboBox(this), "CB_Filter");
    CB_Filter->setMinimumWidth(150);
    L_MidiChannel = Named(new QLabel(this), "L_MidiChannel");
    L_MidiChannel->setMinimumWidth(70);
    L_EventCounter = Named(new QLabel(this), "L_EventCounter");
    L_EventCounter->setMinimumWidth(60);
    ASG_EventList = Named(new QTableView(this), "ASG_EventList");

    NotesStr = "Note";
    KeyAfterTouchStr = "Key after-touch";
    ControllerStr = "Controller";
    ProgChangeStr = "Program change";
    ChAfterTouchStr = "Ch. after-touch";
    PitchBendStr = German ? "Pitch Bend" : "Pitch bend";
    SysexStr = "Sysex";
    MetaEventStr = German ? "Meta Event" : "Meta event";
    const QString Plural = German ? "n" : "s";
    CB_Filter->addItems({German ? "Alles" : "All events", NotesStr + Plural, ProgChangeStr + (German ? "" : "s"),
                         ControllerStr, KeyAfterTouchStr, ChAfterTouchStr, PitchBendStr, SysexStr,
                         MetaEventStr + "s"});
    CB_Filter->setCurrentIndex(0);

    Model = new TEventListModel(FSong, this);
    Model->Headers = German ? QStringList{" Sp", " Position", " Zeit", " Ka", " Typ", " Wert 1",
                                          QString::fromUtf8(" Länge / Erklärung"), " Wert 2"}
                            : QStringList{" Trk", " Position", " Time", " Chn", " Type", " Value 1",
                                          " Length / Expl.", " Value 2"};
    Model->TypeNames = {NotesStr, KeyAfterTouchStr, ControllerStr, ProgChangeStr, ChAfterTouchStr, PitchBendStr,
                        SysexStr, MetaEventStr};
    Model->EmptyMessages =
        German ? std::array<QString, 9>{"keine Events vorhanden", "keine Noten gefunden",
                                        "keine Programm-Wechsel gefunden", "keine Controller gefunden",
                                        "keine Noten After-touch gefunden", "keine Kanal After-touch gefunden",
                                        "keine Pitch-Bend gefunden", "keine Sysex gefunden", "keine Metas gefunden"}
               : std::array<QString, 9>{"No events found", "No notes found", "No program changes found",
                                        "No controllers found", "No key after-toouch found",
                                        "No channel after-touch found", "No pitch bend found", "No sysex found",
                                        "No meta found"};
    ASG_EventList->setModel(Model);
    ASG_EventList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ASG_EventList->setSelectionMode(QAbstractItemView::SingleSelection);
    ASG_EventList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ASG_EventList->setWordWrap(false);
    ASG_EventList->verticalHeader()->hide();
    // Every row one line high: the view then never measures rows, however long the list.
    ASG_EventList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ASG_EventList->verticalHeader()->setDefaultSectionSize(ASG_EventList->fontMetrics().height() + 4);
    ASG_EventList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ASG_EventList->horizontalHeader()->setStretchLastSection(false);
    for (int C = 0; C < 8; ++C)
        ASG_EventList->setColumnWidth(C, DefaultColumnWidths[C]);

    auto* Top = new QHBoxLayout;
    Top->addWidget(CB_TrackList);
    Top->addWidget(CB_Filter);
    Top->addWidget(L_MidiChannel);
    Top->addStretch(1);
    Top->addWidget(L_EventCounter);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(6, 6, 6, 6);
    Layout->addLayout(Top);
    Layout->addWidget(ASG_EventList, 1);
}

void TEventListForm::Connect()
{
    connect(CB_TrackList, &QComboBox::activated, this, &TEventListForm::CB_TrackListChange);
    connect(CB_Filter, &QComboBox::activated, this, [this] { UpdateDisplayedEvents(); });
    FSaveWidths = new QTimer(this);
    FSaveWidths->setSingleShot(true);
    FSaveWidths->setInterval(500);
    connect(FSaveWidths, &QTimer::timeout, this, &TEventListForm::SaveColumnWidths);
    connect(ASG_EventList->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (FSettings && !FRestoringWidths)
            FSaveWidths->start();
    });
    if (!FSong)
        return;
    // Entry 0 of a format 0 song's list is the song's own track; channel c's is entry c + 1.
    connect(&FSong->Notifier(), &TSongNotifier::TrackListChanged, this, [this](int MidiIndex, int Track) {
        if (ShowingTrack != -1)
            ShowNewChannelTrack(CB_TrackList, *FSong, MidiIndex, Track, MidiIndex + 1);
    });
    // The rows point into the song: they go with it.
    connect(&FSong->Notifier(), &TSongNotifier::SongCleared, this, [this] {
        Model->Clear();
        ShowingTrack = -1;
        ShowingEffectList = false;
        L_EventCounter->clear();
    });
}

void TEventListForm::ShowEventsOnTrack(int TrackNumber)
{
    ShowList(TrackNumber, false);
}

void TEventListForm::ShowEffectSysexList()
{
    ShowList(0, true);
}

void TEventListForm::ShowList(int TrackNumber, bool EffectList)
{
    const int Filter = CB_Filter->currentIndex();
    if (Filter < 0)
        return;
    ShowingTrack = -1;
    const TWaitCursor Wait;
    const bool German = FSong && FSong->IsGerman();
    const QString Ch = German ? QStringLiteral("K: ") : QStringLiteral("Ch: ");
    TEventListRequest R;
    R.Filter = Filter;
    R.EffectList = EffectList;
    int T = TrackNumber;
    QString Caption;
    const auto SongTrack = [this](int Index) -> const TMyTrack* {
        return Index >= 0 && Index < static_cast<int>(FSong->MidiTrack.size())
                   ? &FSong->MidiTrack[static_cast<std::size_t>(Index)]
                   : nullptr;
    };
    if (!FSong) {
        Caption = Ch + "-";
    } else if (EffectList) {
        Caption = QStringLiteral("Sysexs");
        R.List = SongTrack(0);
        if (FSong->AutoSysex && FSong->YamahaDSPsEnabled) {
            switch (FSong->MidiRouting[0].InstrumValue) {
            case 62: R.List = &FSong->Tyros4DSPTrack; break;
            case 74: R.List = &FSong->Tyros5DSPTrack; break;
            case 87: R.List = &FSong->GenosDSPTrack; break;
            case 97: R.List = &FSong->PSRSX900DSPTrack; break;
            case 106: R.List = &FSong->Genos2DSPTrack; break;
            case 108: R.List = &FSong->PSRSX920DSPTrack; break;
            default: break;
            }
        }
    } else if (FSong->MidiFileFormat != 0) {
        R.List = SongTrack(T);
        const int Index = R.List ? R.List->TrkMidiIndex : -1;
        if (T == 0 || !R.List)
            Caption = Ch + "-";
        else if (Index >= 0 && Index <= 15)
            Caption = Ch + QString::number(FSong->MidiData[static_cast<std::size_t>(Index)].MidiChannel + 1);
        else
            Caption = Ch + (German ? "Alle" : "All");
    } else {
        T = CB_TrackList->currentIndex();
        R.ChannelEntries = true;
        // Without a chosen entry there is nothing to list.
        R.List = T >= 0 ? SongTrack(0) : nullptr;
        if (T >= 1 && T <= 16)
            Caption = Ch + QString::number(FSong->MidiData[static_cast<std::size_t>(T - 1)].MidiChannel + 1);
        else
            Caption = Ch + "-";
    }
    R.Number = T;
    L_MidiChannel->setText(Caption);

    Model->German = German;
    Model->Describe.German = German;
    Model->Describe.GermanChords = FSettings && FSettings->UseGermanChords;
    Model->Describe.FirstPortModel = FSong ? FSong->MidiRouting[0].InstrumValue : 0;
    Model->Channel.GermanChords = Model->Describe.GermanChords;
    Model->Channel.DrumChannels = {DrumChannel(DrumsMainForm), DrumChannel(DrumsSecForm), DrumChannel(DrumsThirdForm)};
    const int Rows = FSong ? Model->Fill(R) : 0;
    L_EventCounter->setText(QString::number(Rows));
    EventListPosition = 1;
    SetCurrentRow(1);
    ShowingEffectList = EffectList;
    ShowingTrack = T;
}

void TEventListForm::SetCurrentRow(int Row)
{
    const QModelIndex Index = Model->index(Row - 1, 0);
    if (!Index.isValid())
        return;
    ASG_EventList->setCurrentIndex(Index);
    ASG_EventList->scrollTo(Index);
}

void TEventListForm::UpdateDisplayedEvents()
{
    if (FSong && FSong->MidiFileFormat == 0)
        FillTrackList();
    const int Saved = EventListPosition;
    if (ShowingEffectList)
        ShowEffectSysexList();
    else
        ShowEventsOnTrack(ShowingTrack);
    if (EventListPosition != Saved) {
        EventListPosition = Saved;
        SetCurrentRow(Saved);
    }
}

void TEventListForm::CB_TrackListChange(int Index)
{
    if (Index < 0)
        return;
    ShowingTrack = Index;
    ShowEventsOnTrack(ShowingTrack);
}

void TEventListForm::FillTrackList()
{
    if (!FSong)
        return;
    const QSignalBlocker Block(CB_TrackList);
    const int Current = CB_TrackList->currentIndex();
    CB_TrackList->clear();
    if (FSong->MidiFileFormat == 0) {
        CB_TrackList->addItem(QStringLiteral("Master"));
        for (int C = 0; C < 16; ++C)
            CB_TrackList->addItem(ChannelEntryText(*FSong, C));
    } else {
        const int Tracks = std::min<int>(FSong->NumberOfSourceTracks, static_cast<int>(FSong->MidiTrack.size()));
        for (int T = 0; T < Tracks; ++T)
            CB_TrackList->addItem(FSong->MidiTrack[static_cast<std::size_t>(T)].TrkName);
    }
    CB_TrackList->setCurrentIndex(Current >= 0 && Current < CB_TrackList->count() ? Current
                                                                                   : (CB_TrackList->count() ? 0 : -1));
}

QString TEventListForm::TicksToStr(int TicksValue) const
{
    return FSong ? ::TicksToStr(*FSong, TicksValue) : QString();
}

QString TEventListForm::TimeToStr(int TimeValue) const
{
    return ::TimeToStr(TimeValue, FSong && FSong->IsGerman());
}

QString TEventListForm::EventPatchName(std::int8_t Msb, std::int8_t Lsb, const TypMidiEvent* Event) const
{
    return FSong && Event ? ::EventPatchName(*FSong, Msb, Lsb, *Event) : QString();
}

// Widths the user set are kept when the window closes, even within the save delay.
void TEventListForm::hideEvent(QHideEvent* Event)
{
    if (FSaveWidths && FSaveWidths->isActive()) {
        FSaveWidths->stop();
        SaveColumnWidths();
    }
    QWidget::hideEvent(Event);
}

void TEventListForm::LoadColumnWidths()
{
    if (!FSettings)
        return;
    FRestoringWidths = true;
    for (int C = 0; C < 8; ++C) {
        const int W = FSettings->ReadIntFromUserRegistrySubdir(ColumnWidthsKey, "ColWidth" + QString::number(C),
                                                               DefaultColumnWidths[C]);
        ASG_EventList->setColumnWidth(C, W > 0 && W < 5000 ? W : DefaultColumnWidths[C]);
    }
    FRestoringWidths = false;
}

void TEventListForm::SaveColumnWidths()
{
    if (!FSettings)
        return;
    for (int C = 0; C < 8; ++C)
        FSettings->WriteIntToUserRegistrySubdir(ColumnWidthsKey, "ColWidth" + QString::number(C),
                                                ASG_EventList->columnWidth(C));
}

#include "moc_QV_ListEditor.cpp"
