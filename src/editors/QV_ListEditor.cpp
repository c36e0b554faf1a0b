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

#include "playback/QV_MidiPlayer.h"
#include "platform/Dialogs.h"
#include "song/QV_ProgramTitle.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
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
    PlaceWindow();
}

// The stored place, or the design size when any of the four values was never stored.
void TEventListForm::PlaceWindow()
{
    const TSettingsFields& S = *FSettings;
    if (S.EventListFormHeight <= -9999 || S.EventListFormLeft <= -9999 || S.EventListFormTop <= -9999
        || S.EventListFormWidth <= -9999) {
        resize(DesignWidth, DesignHeight);
        return;
    }
    resize(std::max(S.EventListFormWidth, DesignWidth), std::max(S.EventListFormHeight, MinimumHeight));
    move(S.EventListFormLeft, S.EventListFormTop);
}

TEventListForm::~TEventListForm() = default;

void TEventListForm::FormCreate()
{
    setObjectName("EventListForm");
    setWindowFlags(Qt::Window);
    const bool German = FSong && FSong->IsGerman();
    setWindowTitle(German ? QStringLiteral("Event-Liste") : QStringLiteral("Event list"));
    resize(DesignWidth, DesignHeight);
    setMinimumSize(DesignWidth, MinimumHeight);

    CB_TrackList = Named(new QComboBox(this), "CB_TrackList");
    CB_TrackList->setMinimumWidth(180);
    CB_Filter = Named(new QComboBox(this), "CB_Filter");
    CB_Filter->setMinimumWidth(150);
    L_MidiChannel = Named(new QLabel(this), "L_MidiChannel");
    L_MidiChannel->setMinimumWidth(70);
    L_EventCounter = Named(new QLabel(this), "L_EventCounter");
    CB_Insert = Named(new QComboBox(this), "CB_Insert");
    CB_Insert->setMinimumWidth(130);
    L_Track = Named(new QLabel(German ? "Spuren" : "Tracks", this), "L_Track");
    L_Show = Named(new QLabel(German ? "Zeige" : "Show", this), "L_Show");
    L_Insert = Named(new QLabel(German ? QString::fromUtf8("Einfügen") : "Insert", this), "L_Insert");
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
    CB_Insert->addItems({NotesStr, ProgChangeStr, ControllerStr, KeyAfterTouchStr, ChAfterTouchStr, PitchBendStr,
                         SysexStr, MetaEventStr});
    CB_Insert->setCurrentIndex(0);

    PopupMenu_Functions = new QMenu(this);
    PM_InsertMidiEvent = PopupMenu_Functions->addAction(German ? QString::fromUtf8("Einfügen") : "Insert");
    PM_DeleteMidiEvent = PopupMenu_Functions->addAction(German ? QString::fromUtf8("Löschen") : "Delete");
    PM_Undo = PopupMenu_Functions->addAction(German ? QString::fromUtf8("Rückgängig") : "Undo");
    PM_Undo->setVisible(false);
    PM_Undo->setEnabled(false);
    PopupMenu_Functions->addSeparator();
    PM_LogicalEditor = PopupMenu_Functions->addAction("Logical Editor");

    const auto MakeTimer = [this](const char* Name, int Interval, bool Once) {
        auto* T = Named(new QTimer(this), Name);
        T->setInterval(Interval);
        T->setSingleShot(Once);
        return T;
    };
    EventListTimer = MakeTimer("EventListTimer", 30, false);
    MessageTimer = MakeTimer("MessageTimer", 100, true);
    UpdateTimer = MakeTimer("UpdateTimer", 100, true);
    UpdateFadersTimer = MakeTimer("UpdateFadersTimer", 100, true);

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
    ASG_EventList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ASG_EventList->setContextMenuPolicy(Qt::CustomContextMenu);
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
    Top->addWidget(L_Track);
    Top->addWidget(CB_TrackList);
    Top->addWidget(L_MidiChannel);
    Top->addWidget(L_Insert);
    Top->addWidget(CB_Insert);
    Top->addWidget(L_Show);
    Top->addWidget(CB_Filter);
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
    connect(CB_Filter, &QComboBox::activated, this, &TEventListForm::CB_FilterChange);
    ASG_EventList->installEventFilter(this);
    ASG_EventList->viewport()->installEventFilter(this);
    ConnectCellEditors();
    connect(EventListTimer, &QTimer::timeout, this, &TEventListForm::EventListTimerTimer);
    connect(MessageTimer, &QTimer::timeout, this, &TEventListForm::MessageTimerTimer);
    connect(UpdateTimer, &QTimer::timeout, this, &TEventListForm::UpdateTimerTimer);
    connect(UpdateFadersTimer, &QTimer::timeout, this, &TEventListForm::UpdateFadersTimerTimer);
    connect(PM_InsertMidiEvent, &QAction::triggered, this, &TEventListForm::PM_InsertMidiEventClick);
    connect(PM_DeleteMidiEvent, &QAction::triggered, this, &TEventListForm::PM_DeleteMidiEventClick);
    connect(PM_Undo, &QAction::triggered, this, &TEventListForm::PM_UndoClick);
    connect(ASG_EventList, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        PopupMenu_Functions->popup(ASG_EventList->viewport()->mapToGlobal(At));
    });
    FSaveWidths = new QTimer(this);
    FSaveWidths->setSingleShot(true);
    FSaveWidths->setInterval(500);
    connect(FSaveWidths, &QTimer::timeout, this, &TEventListForm::SaveColumnWidths);
    connect(ASG_EventList->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int Column) {
        if (Column < 7)
            ASG_EventListEndColumnSize();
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
    // Transposed notes or retimed events: the list shows them anew, kept at its row. Only a list
    // of the strip concerned: its format 0 entry, or a format 1 track of that strip.
    connect(&FSong->Notifier(), &TSongNotifier::EventsRewritten, this, [this](int MidiIndex) {
        if (ShowingTrack < 0)
            return;
        if (MidiIndex >= 0) {
            if (ShowingEffectList)
                return;
            const bool Format0 = FSong->MidiFileFormat == 0;
            const bool OfStrip = Format0 ? ShowingTrack == MidiIndex + 1
                                         : ShowingTrack < static_cast<int>(FSong->MidiTrack.size())
                                               && FSong->MidiTrack[static_cast<std::size_t>(ShowingTrack)].TrkMidiIndex == MidiIndex;
            if (!OfStrip)
                return;
        }
        TracePosition = Cell(CurrentRow(), 1);
        UpdateDisplayedEvents();
    });
    // The rows point into the song: they go with it.
    connect(&FSong->Notifier(), &TSongNotifier::SongCleared, this, [this] {
        Model->Clear();
        ShowingTrack = -1;
        if (MidiPlayer)
            MidiPlayer->EventListTrack = -1;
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
    if (MidiPlayer)
        MidiPlayer->EventListTrack = EffectList ? -1 : T;
}

void TEventListForm::SetCurrentRow(int Row)
{
    const QModelIndex Index = Model->index(Row - 1, 0);
    if (!Index.isValid())
        return;
    ASG_EventList->setCurrentIndex(Index);
    ASG_EventList->scrollTo(Index);
}

void TEventListForm::ShowPlayRow(int Row, bool Scroll)
{
    const QModelIndex Index = Model->index(Row - 1, 0);
    if (!Index.isValid())
        return;
    EventListPosition = Row;
    ASG_EventList->setCurrentIndex(Index);
    if (Scroll)
        ASG_EventList->scrollTo(Index, QAbstractItemView::PositionAtCenter);
}

void TEventListForm::UpdateDisplayedEvents()
{
    Showing = false;
    if (FSong && FSong->MidiFileFormat == 0)
        FillTrackList();
    const int Saved = EventListPosition;
    if (ShowingEffectList)
        ShowEffectSysexList();
    else
        ShowEventsOnTrack(ShowingTrack);
    if (EventListPosition != Saved) {
        EventListPosition = Saved;
        DisplayEventListPosition();
    }
    Showing = true;
}

void TEventListForm::CB_TrackListChange(int Index)
{
    if (Index < 0)
        return;
    FillInsertList(Index);
    const bool Format0 = FSong && FSong->MidiFileFormat == 0;
    const int Entries = Format0 ? 17 : (FSong ? FSong->NumberOfSourceTracks : 0);
    if (Index < Entries)
        ShowingTrack = Index;
    Showing = false;
    ShowEventsOnTrack(ShowingTrack);
    SyncDisplayToMidiPosition();
    Showing = true;
}

// The master entry shows all events and inserts meta events only; leaving it brings the user's
// filter back. Program code changes the lists with their change events blocked.
void TEventListForm::FillInsertList(int Entry)
{
    const QSignalBlocker BlockInsert(CB_Insert);
    const QSignalBlocker BlockFilter(CB_Filter);
    const QStringList All{NotesStr, ProgChangeStr, ControllerStr, KeyAfterTouchStr, ChAfterTouchStr, PitchBendStr,
                          SysexStr, MetaEventStr};
    if (Entry == 0) {
        CB_Insert->clear();
        CB_Insert->addItems(All);
        CB_Insert->setCurrentIndex(7);
        CB_Insert->setEnabled(false);
        PrevFilterIndex = CB_Filter->currentIndex();
        if (CB_Filter->currentIndex() != 0)
            CB_Filter->setCurrentIndex(0);
        return;
    }
    const QString Kept = CB_Insert->currentText();
    CB_Insert->setEnabled(true);
    CB_Insert->clear();
    if (FSong && FSong->MidiFileFormat == 0) {
        CB_Insert->addItems(All.mid(0, 6));
        if (Entry == 1)
            CB_Insert->addItem(MetaEventStr);
        else if (Entry == 10)
            CB_Insert->addItem(SysexStr);
    } else {
        CB_Insert->addItems(All);
    }
    CB_Insert->setCurrentIndex(std::max(0, CB_Insert->findText(Kept)));
    if (CB_Filter->currentIndex() != PrevFilterIndex)
        CB_Filter->setCurrentIndex(PrevFilterIndex);
}

void TEventListForm::CB_FilterChange(int Index)
{
    PrevFilterIndex = Index;
    const bool German = FSong && FSong->IsGerman();
    L_Show->setText(Index != 0 ? (German ? "Zeige nur" : "Show only") : (German ? "Zeige" : "Show"));
    SetCurrentRow(1);
    PostRefresh(Cell(1, 1));
}

int TEventListForm::CurrentRow() const
{
    const QModelIndex I = ASG_EventList->currentIndex();
    return I.isValid() ? I.row() + 1 : 0;
}

void TEventListForm::SelectedRows(int& Top, int& Bottom) const
{
    Top = Bottom = CurrentRow();
    const QModelIndexList Rows = ASG_EventList->selectionModel()->selectedRows();
    if (Rows.isEmpty())
        return;
    Top = Bottom = Rows.front().row() + 1;
    for (const QModelIndex& I : Rows) {
        Top = std::min(Top, I.row() + 1);
        Bottom = std::max(Bottom, I.row() + 1);
    }
}

QString TEventListForm::Cell(int Row, int Column) const
{
    return Model->CellText(Row - 1, Column);
}

// Grid rows count from 1 (row 0 is the header); the grid's row count is the rows plus the header.
void TEventListForm::DisplayEventListPosition()
{
    const int P = EventListPosition;
    const int R = CurrentRow();
    const int RowCount = Model->rowCount() + 1;
    const int RowHeight = std::max(1, ASG_EventList->verticalHeader()->defaultSectionSize());
    const int H = ASG_EventList->viewport()->height() / RowHeight / 2;
    if (P < R) {
        SetCurrentRow(P - H > 1 ? P - H : 1);
        SetCurrentRow(P);
    } else if (P + H < RowCount) {
        SetCurrentRow(P + H);
        SetCurrentRow(P);
    } else {
        SetCurrentRow(RowCount - 1);
        if (P < RowCount)
            SetCurrentRow(P);
    }
}

void TEventListForm::SyncDisplayToMidiPosition()
{
    const TMyTrack* Track = EditTrack();
    if (!Track || !Track->TrkFirstEvent)
        return;
    const int Now = MidiPlayer ? MidiPlayer->TimePosition.load() : 0;
    int Row = 0;
    bool Visited = false;
    for (PtrMidiEvent E = Track->TrkFirstEvent->NextEvent; E; E = E->NextEvent) {
        Visited = true;
        Row = E->ListPos;
        if (E->TimePosition >= Now)
            break;
    }
    if (!Visited) {
        SetCurrentRow(1);
        EventListPosition = 1;
    } else if (Row < Model->rowCount() + 1 && Row != CurrentRow()) {
        EventListPosition = Row;
        DisplayEventListPosition();
    }
}

void TEventListForm::FollowPlayback(bool On)
{
    if (!On) {
        EventListTimer->stop();
        return;
    }
    ASG_EventList->setSelectionBehavior(QAbstractItemView::SelectRows);
    EventListTimer->start();
}

// The tick reports the row of the last event it played from the shown track; rows outside the
// list (a refill is under way) are left alone.
void TEventListForm::EventListTimerTimer()
{
    const int Played = MidiPlayer ? MidiPlayer->EventListPlayRow.exchange(0) : 0;
    if (Played >= 1 && Played <= Model->rowCount())
        EventListPosition = Played;
    if (Showing && EventListPosition != CurrentRow())
        DisplayEventListPosition();
}

void TEventListForm::PostMessage(const QString& Text)
{
    MessageText = Text;
    MessageTimer->start();
}

// A running timer is not started again: two posts within its 100 ms give one refresh.
void TEventListForm::PostRefresh(const QString& Trace)
{
    TracePosition = Trace;
    if (!UpdateTimer->isActive())
        UpdateTimer->start();
}

void TEventListForm::MessageTimerTimer()
{
    MessageTimer->stop();
    if (MessageText.isEmpty())
        return;
    ShowMessage(this, MessageText, ApplicationTitle());
    MessageText.clear();
}

void TEventListForm::UpdateTimerTimer()
{
    UpdateTimer->stop();
    if (ShowingTrack < 0)
        return;
    UpdateDisplayedEvents();
    if (TracePosition.isEmpty())
        return;
    int Found = 1;
    const int Rows = Model->EventRows();
    for (int Row = 1; Row <= Rows; ++Row)
        if (Cell(Row, 1).compare(TracePosition) <= 0)
            Found = Row;
    if (Found == 1) {
        SetCurrentRow(1);
    } else {
        EventListPosition = Found;
        DisplayEventListPosition();
    }
}

// The tick writes the same channel state: the walk holds the song lock, so the two take turns.
void TEventListForm::UpdateFadersTimerTimer()
{
    UpdateFadersTimer->stop();
    if (!FSong)
        return;
    TSongFields& S = *FSong;
    const int Now = MidiPlayer ? MidiPlayer->TimePosition.load() : 0;
    const std::array<int, 3> Drums{DrumChannel(DrumsMainForm), DrumChannel(DrumsSecForm), DrumChannel(DrumsThirdForm)};
    TSongLockGuard Lock(S.SongLock);
    const int Tracks = std::min<int>(S.NumberOfSourceTracks, static_cast<int>(S.MidiTrack.size()));
    for (int T = 0; T < Tracks; ++T) {
        const TMyTrack& Track = S.MidiTrack[static_cast<std::size_t>(T)];
        for (PtrMidiEvent E = Track.TrkFirstEvent ? Track.TrkFirstEvent->NextEvent : nullptr; E; E = E->NextEvent) {
            const int C = E->Channel();
            TMidiChannelData& D = S.MidiData[static_cast<std::size_t>(C)];
            const int Kind = E->Command & 0xF0;
            if (Kind == 0xB0 && E != S.TellvoxRemoteCtrl00 && E != S.TellvoxRemoteCtrl32) {
                const int N = E->Value[1] & 0x7F;
                D.CtrlArray[static_cast<std::size_t>(N)] = {E, E->Value[2]};
                if (MidiPlayer) {
                    MidiPlayer->LastCtrl[static_cast<std::size_t>(C)][static_cast<std::size_t>(N)] = E->Value[2];
                    MidiPlayer->UpdateSliders = true;
                }
            } else if (Kind == 0xC0 && E != S.TellvoxRemotePatch) {
                D.Patch = static_cast<std::int8_t>(E->Value[1] & 0x7F);
                D.PatchEvent = E;
                if (MidiPlayer) {
                    MidiPlayer->LastPatch[static_cast<std::size_t>(C)] = E->Value[1];
                    MidiPlayer->UpdatePatches = true;
                    if (Drums[0] == C)
                        MidiPlayer->UpdateDrumsMainForm = true;
                    if (Drums[1] == C)
                        MidiPlayer->UpdateDrumsSecForm = true;
                    if (Drums[2] == C)
                        MidiPlayer->UpdateDrumsThirdForm = true;
                }
            }
            if (E->TimePosition >= Now)
                break;
        }
    }
}

TMyTrack* TEventListForm::EditTrack() const
{
    if (!FSong || ShowingEffectList)
        return nullptr;
    const int Index = FSong->MidiFileFormat == 0 ? 0 : CB_TrackList->currentIndex();
    const int Tracks = std::min<int>(FSong->NumberOfSourceTracks, static_cast<int>(FSong->MidiTrack.size()));
    return Index >= 0 && Index < Tracks ? &FSong->MidiTrack[static_cast<std::size_t>(Index)] : nullptr;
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

// The last column takes the grid's width that the others leave; a little of it stays when they
// take all of it.
void TEventListForm::ASG_EventListEndColumnSize()
{
    int Used = 0;
    for (int C = 0; C < 7; ++C)
        Used += ASG_EventList->columnWidth(C);
    const int Width = ASG_EventList->viewport()->width() - Used;
    ASG_EventList->setColumnWidth(7, std::max(Width, 40));
}

void TEventListForm::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    ASG_EventListEndColumnSize();
}

// Widths the user set are kept when the window closes, even within the save delay.
void TEventListForm::hideEvent(QHideEvent* Event)
{
    EventListTimer->stop();
    Showing = false;
    if (FSettings) {
        FSettings->EventListFormHeight = height();
        FSettings->EventListFormLeft = x();
        FSettings->EventListFormTop = y();
        FSettings->EventListFormWidth = width();
    }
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
