#include "QV_VoiceBrowser.h"

#include "QV_BrowserHost.h"
#include "app/QV_Settings.h"
#include "drums/QV_DrumKitForm.h"
#include "platform/WindowUnits.h"
#include "playback/QV_MidiPlayer.h"
#include "revoicer/QV_Revoicer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {
TBrowserHost& NoHost()
{
    static TBrowserHost Host;
    return Host;
}

bool IsDataByte(int Value)
{
    return Value >= 0 && Value <= 127;
}

// Keys that move a list's selection; every other key typed into a list goes to the keyboard window.
bool IsNavigationKey(int Key)
{
    switch (Key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}
}

int SlotCtrlValue(const TMidiChannelData& D, int Controller)
{
    const std::uint8_t V = D.CtrlArray[static_cast<std::size_t>(Controller)].Value;
    return V == 255 ? -1 : V;
}

TVoiceBrowser::TVoiceBrowser(const TVoiceBrowserProfile& Profile, TSettingsFields& Song, TMidiPlayer* Player,
                             TBrowserHost* Host, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Profile(Profile), Song(Song),
      Player(Player), FHost(Host)
{
    setObjectName(Profile.ObjectName);
    setWindowTitle(Profile.Caption);
    setModal(false);
    setFixedSize(Profile.ClientSize);
    QFont Font("Tahoma");
    Font.setPointSize(8);
    setFont(Font);

    const int W = Profile.ClientSize.width();
    const int ListTop = 24, ListHeight = Profile.ClientSize.height() - 68;
    auto MakeList = [this](const char* Name) {
        auto* L = new QListWidget(this);
        L->setObjectName(Name);
        L->installEventFilter(this);
        return L;
    };
    auto MakeLabel = [this](const char* Name, const QString& Caption, int X) {
        auto* L = new QLabel(Caption, this);
        L->setObjectName(Name);
        L->move(X, 8);
        return L;
    };
    L_Categories = MakeLabel("L_Categories", "Kategorien:", 8);
    LB_Categories = MakeList("LB_Categories");
    if (!Profile.CategoryLists)
        for (const char* C : {"Piano", "Chromatic Perc.", "Organ", "Guitar", "Bass", "Strings", "Ensemble", "Brass",
                              "Reed", "Pipe", "Synth lead", "Synth Pad", "Synth SFX", "Ethnic", "Percussive", "SFX"})
            LB_Categories->addItem(C);
    if (Profile.CategoryLists) {
        LB_Categories->setGeometry(8, ListTop, 110, ListHeight);
        L_Tones = MakeLabel("L_Tones", "Sounds:", 132);
        LB_Variations = MakeList("LB_Variations");
        LB_Variations->setGeometry(126, ListTop, W - 134, ListHeight);
    } else if (Profile.GMOnly) {
        const int Half = (W - 24) / 2;
        LB_Categories->setGeometry(8, ListTop, Half, ListHeight);
        L_Tones = MakeLabel("L_Tones", "Sounds:", 16 + Half);
        LB_Tones = MakeList("LB_Tones");
        LB_Tones->setGeometry(16 + Half, ListTop, Half, ListHeight);
    } else {
        const int Third = (W - 32) / 3;
        LB_Categories->setGeometry(8, ListTop, Third, ListHeight);
        L_CapitalTones = MakeLabel("L_CapitalTones", "Grund-Sounds:", 16 + Third);
        LB_CapitalTones = MakeList("LB_CapitalTones");
        LB_CapitalTones->setGeometry(16 + Third, ListTop, Third, ListHeight);
        L_Tones = MakeLabel("L_Tones", "Variationen:", 24 + 2 * Third);
        LB_Variations = MakeList("LB_Variations");
        LB_Variations->setGeometry(24 + 2 * Third, ListTop, Third, ListHeight);
    }
    LB_Drums = MakeList("LB_Drums");
    LB_Drums->setGeometry(8, ListTop, W - 16, ListHeight);
    LB_Drums->hide();

    CB_Solo = new QCheckBox("Solo", this);
    CB_Solo->setObjectName("CB_Solo");
    CB_Solo->move(W - 56, 4);
    const int ButtonTop = Profile.ClientSize.height() - 34;
    Btn_OK = new QPushButton("OK", this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setGeometry(W - 164, ButtonTop, 75, 25);
    Btn_Cancel = new QPushButton("Abbrechen", this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setGeometry(W - 83, ButtonTop, 75, 25);
    if (!Profile.GMOnly) {
        Btn_SaveToRevoicer = new QPushButton("in Revoicer speichern", this);
        Btn_SaveToRevoicer->setObjectName("Btn_SaveToRevoicer");
        Btn_SaveToRevoicer->setGeometry(8, ButtonTop, 130, 25);
        Btn_SaveToRevoicer->setEnabled(false);
        Btn_SaveToRevoicer->hide();
        Btn_GoToFirstNote = new QPushButton("<|>", this);
        Btn_GoToFirstNote->setObjectName("Btn_GoToFirstNote");
        Btn_GoToFirstNote->setToolTip("zur ersten Note");
        Btn_GoToFirstNote->setGeometry(W - 200, ButtonTop, 30, 25);
        Btn_GoToFirstNote->installEventFilter(this);
        connect(Btn_SaveToRevoicer, &QPushButton::clicked, this, &TVoiceBrowser::Btn_SaveToRevoicerClick);
    }
    installEventFilter(this);

    connect(Btn_OK, &QPushButton::clicked, this, &TVoiceBrowser::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TVoiceBrowser::Btn_CancelClick);
    connect(CB_Solo, &QCheckBox::clicked, this, &TVoiceBrowser::CB_SoloClick);
    FormCreate();
    SetVoiceBrowserInstance(Profile.InstrumValue, this);
}

TVoiceBrowser::~TVoiceBrowser()
{
    if (VoiceBrowserInstance(Profile.InstrumValue) == this)
        SetVoiceBrowserInstance(Profile.InstrumValue, nullptr);
}

TBrowserHost& TVoiceBrowser::Host() const
{
    return FHost ? *FHost : NoHost();
}

void TVoiceBrowser::FormCreate()
{
    if (Song.IsGerman())
        return;
    Btn_Cancel->setText("Cancel");
    L_Categories->setText("Categories:");
    if (Btn_SaveToRevoicer)
        Btn_SaveToRevoicer->setText("save to Revoicer");
    if (L_CapitalTones) {
        L_CapitalTones->setText("Capital tones:");
        L_Tones->setText("Variations:");
    }
    if (!Profile.EnglishCaption.isEmpty())
        setWindowTitle(Profile.EnglishCaption);
}

QString TVoiceBrowser::Text(const QString& German, const QString& English) const
{
    return Song.Tr(German, English);
}

void TVoiceBrowser::SelectRow(QListWidget* List, int Row)
{
    const QSignalBlocker Block(List);
    List->setCurrentRow(Row);
    if (Row < 0)
        List->clearSelection();
}

void TVoiceBrowser::SetSoloBox(bool Checked)
{
    const QSignalBlocker Block(CB_Solo);
    CB_Solo->setChecked(Checked);
}

int TVoiceBrowser::SlotPort() const
{
    return Player ? Player->Realtime[MidiIndex].Port : 0;
}

// --- Writing the slot -------------------------------------------------------------------------

void TVoiceBrowser::SetBankMSB(TMidiChannelData& D, int Value)
{
    TCtrlRec& R = D.CtrlArray[0];
    R.Value = IsDataByte(Value) ? static_cast<std::uint8_t>(Value) : 255;
    if (R.Event && IsDataByte(Value))
        R.Event->Value[2] = static_cast<std::uint8_t>(Value);
}

void TVoiceBrowser::SetBankLSB(TMidiChannelData& D, int Value)
{
    TCtrlRec& R = D.CtrlArray[32];
    R.Value = IsDataByte(Value) ? static_cast<std::uint8_t>(Value) : 255;
    if (R.Event && IsDataByte(Value))
        R.Event->Value[2] = static_cast<std::uint8_t>(Value);
}

void TVoiceBrowser::SetProgram(TMidiChannelData& D, int Value)
{
    D.Patch = static_cast<std::int8_t>(IsDataByte(Value) ? Value : -1);
    if (D.PatchEvent && IsDataByte(Value))
        D.PatchEvent->Value[1] = static_cast<std::uint8_t>(Value);
}

void TVoiceBrowser::SwitchBankOff(TMidiChannelData& D, int Controller)
{
    TCtrlRec& R = D.CtrlArray[static_cast<std::size_t>(Controller)];
    if (!R.Event)
        return;
    R.Event->DLength = 0;
    R.Event->Value[2] = 0;
    R.Value = 0;
}

void TVoiceBrowser::UpdateMSB_LSB_PC()
{
    TSongLockGuard Lock(Song.SongLock);
    TMidiChannelData& D = Song.MidiData[MidiIndex];
    // A slot without a bank-select event keeps only the value; nothing is created.
    for (auto [Controller, Value] : {std::pair{0, int(CC00)}, std::pair{32, int(CC32)}}) {
        TCtrlRec& R = D.CtrlArray[static_cast<std::size_t>(Controller)];
        Controller == 0 ? SetBankMSB(D, Value) : SetBankLSB(D, Value);
        if (R.Event && IsDataByte(Value))
            R.Event->DLength = 3;
    }
    SetProgram(D, Patch);
}

// --- Sending ----------------------------------------------------------------------------------

void TVoiceBrowser::SendVoice(TBrowserSend Kind, int Msb, int Lsb, int Program)
{
    const int Port = SlotPort();
    const auto Channel = static_cast<std::uint8_t>(MidiChannel & 0x0F);
    const bool WithMsb = Kind != TBrowserSend::ProgramOnly;
    const bool WithLsb = Kind == TBrowserSend::Full;
    if (Player && Player->CanSendNow(Port)) {
        if (WithMsb && IsDataByte(Msb))
            Player->SendChannelMessage(Port, std::uint8_t(0xB0 | Channel), 0, std::uint8_t(Msb));
        if (WithLsb && IsDataByte(Lsb))
            Player->SendChannelMessage(Port, std::uint8_t(0xB0 | Channel), 32, std::uint8_t(Lsb));
        if (IsDataByte(Program))
            Player->SendChannelMessage(Port, std::uint8_t(0xC0 | Channel), std::uint8_t(Program), 0);
        return;
    }
    if (!Player)
        return;
    RealtimeChannel& R = Player->Realtime[MidiIndex];
    if (WithMsb)
        R.PendingCtrl[0] = IsDataByte(Msb) ? Msb : -1;
    if (WithLsb)
        R.PendingCtrl[32] = IsDataByte(Lsb) ? Lsb : -1;
    R.PendingPatch = static_cast<std::int8_t>(IsDataByte(Program) ? Program : -1);
}

void TVoiceBrowser::PreviewSend()
{
    SendVoice(Profile.Send, CC00, CC32, Patch);
}

void TVoiceBrowser::OnRowChosen(QListWidget* List, std::function<void()> Handler)
{
    connect(List, &QListWidget::currentRowChanged, this, [Handler = std::move(Handler)](int Row) {
        if (Row >= 0)
            Handler();
    });
}

void TVoiceBrowser::PreviewKit()
{
    SendVoice(TBrowserSend::ProgramOnly, CC00, CC32, Patch);
}

void TVoiceBrowser::ForEachDrumEditorOnSlot(bool SwitchEnabled, const std::function<void(TDrumKitForm&, int)>& Then)
{
    const int Channel = Player ? Player->Realtime[MidiIndex].OutChannel : MidiIndex;
    const auto Editors = Host().DrumEditors();
    for (std::size_t I = 0; I < Editors.size(); ++I) {
        TDrumKitForm* E = Editors[I];
        if (!E || E->DrumMidiChannel != Channel)
            continue;
        E->ForceUpdate = true;
        if (E->Switch)
            E->Switch->setEnabled(SwitchEnabled);
        Then(*E, static_cast<int>(I));
    }
}

void TVoiceBrowser::TellDrumEditorsOfKit()
{
    ForEachDrumEditorOnSlot(false, [this](TDrumKitForm& E, int Index) {
        if (Profile.GMOnly)
            E.UpdateDrumsNames(0, 0, Patch);
        else
            E.UpdateDrumsNames(CC00, CC32, Patch);
        if (Index == 0 || !E.ForceToChannel10 || !Player || !Player->CanSendNow(SlotPort()))
            return;
        // Nothing is left pending for channel 10: the editor sends its kit itself at the start.
        const int Port = SlotPort();
        if (!Profile.GMOnly && IsDataByte(CC00))
            Player->SendChannelMessage(Port, 0xB9, 0, std::uint8_t(CC00));
        if (!Profile.GMOnly && IsDataByte(CC32))
            Player->SendChannelMessage(Port, 0xB9, 32, std::uint8_t(CC32));
        if (IsDataByte(Patch))
            Player->SendChannelMessage(Port, 0xC9, std::uint8_t(Patch), 0);
    });
}

void TVoiceBrowser::UpdateRevoicerButton()
{
    if (!Btn_SaveToRevoicer)
        return;
    const bool Changed = CC00 != BackupCC00 || CC32 != BackupCC32 || Patch != BackupPatch;
    Btn_SaveToRevoicer->setEnabled(SlotPort() == 0 && Changed);
}

// --- OK, Cancel, close ------------------------------------------------------------------------

void TVoiceBrowser::Btn_OKClick()
{
    close();
    const bool Changed = Profile.GMOnly ? Patch != BackupPatch
                                        : CC00 != BackupCC00 || CC32 != BackupCC32 || Patch != BackupPatch;
    Host().SetAutoBackupChanged(Changed);
    {
        TSongLockGuard Lock(Song.SongLock);
        TMidiChannelData& D = Song.MidiData[MidiIndex];
        if (!Profile.GMOnly) {
            SetBankMSB(D, CC00);
            if (D.CtrlArray[0].Event && IsDataByte(CC00))
                D.CtrlArray[0].Event->DLength = 3;
            SetBankLSB(D, CC32);
            if (D.CtrlArray[32].Event && IsDataByte(CC32))
                D.CtrlArray[32].Event->DLength = Profile.OkSwitchesLsbOff ? 0 : 3;
        }
        SetProgram(D, Patch);
    }
    Host().DisplayPatchName(MidiIndex);
    ForEachDrumEditorOnSlot(true, [this](TDrumKitForm&, int Index) { Host().UpdateDrumEditorMenu(Index); });
    Host().UpdateDisplayedEvents();
}

void TVoiceBrowser::Btn_CancelClick()
{
    {
        TSongLockGuard Lock(Song.SongLock);
        TMidiChannelData& D = Song.MidiData[MidiIndex];
        // The untransposed copy follows, so live transposition does not bring the old value back.
        if (!Profile.GMOnly) {
            SetBankMSB(D, BackupCC00);
            if (D.CtrlArray[0].Event && IsDataByte(BackupCC00))
                D.CtrlArray[0].Event->ValueOrg[2] = std::uint8_t(BackupCC00);
            SetBankLSB(D, BackupCC32);
            if (D.CtrlArray[32].Event && IsDataByte(BackupCC32))
                D.CtrlArray[32].Event->ValueOrg[2] = std::uint8_t(BackupCC32);
        }
        SetProgram(D, BackupPatch);
        if (!Profile.GMOnly && D.PatchEvent && IsDataByte(BackupPatch))
            D.PatchEvent->ValueOrg[1] = std::uint8_t(BackupPatch);
    }
    SendVoice(Profile.Send, BackupCC00, BackupCC32, BackupPatch);

    ForEachDrumEditorOnSlot(true, [this](TDrumKitForm& E, int) {
        if (Profile.GMOnly)
            E.UpdateDrumsNames(0, 0, BackupPatch);
        else
            E.UpdateDrumsNames(BackupCC00, BackupCC32, BackupPatch);
    });
    close();
    Host().UpdateDisplayedEvents();
}

void TVoiceBrowser::reject()
{
    Btn_CancelClick();
}

void TVoiceBrowser::closeEvent(QCloseEvent* Event)
{
    // Not QDialog's: that would reject, and rejecting here is Cancel, which closes first itself.
    Host().BrowserClosed();
    Event->accept();
}

// The voice the slot had when the browser opened is to be replaced by the one chosen now: the rule
// of that old voice is replaced, or a rule is added, in the revoicer's table, grid and registry.
void TVoiceBrowser::Btn_SaveToRevoicerClick()
{
    TRevoicerForm* R = Host().Revoicer();
    if (!R)
        return;
    int Row = 0;
    while (Row < R->RevoicerArrayElm
           && !(R->RevoicerArray[Row].SourceVoiceCC00 == BackupCC00 && R->RevoicerArray[Row].SourceVoiceCC32 == BackupCC32
                && R->RevoicerArray[Row].SourceVoicePatch == BackupPatch))
        ++Row;
    if (Row == R->RevoicerArrayElm) {
        ++R->RevoicerArrayElm;
        R->RevoicerArray.resize(static_cast<std::size_t>(R->RevoicerArrayElm));
    }
    TRevoicerRec& Rule = R->RevoicerArray[static_cast<std::size_t>(Row)];
    Rule.DestVoiceCC00 = CC00;
    Rule.DestVoiceCC32 = CC32;
    Rule.DestVoicePatch = Patch;
    Rule.DestVoiceName = ProgramChangeName(CC00, CC32, Patch);
    Rule.SourceVoiceCC00 = BackupCC00;
    Rule.SourceVoiceCC32 = BackupCC32;
    Rule.SourceVoicePatch = BackupPatch;
    Rule.SourceVoiceName = ProgramChangeName(BackupCC00, BackupCC32, BackupPatch);

    auto Triple = [](int Msb, int Lsb, int Program) { return QString("%1/%2/%3").arg(Msb).arg(Lsb).arg(Program); };
    // The grid starts with 128 rows and grows with the table, so every rule is shown.
    if (Row >= R->ASG_Revoicer->rowCount())
        R->ASG_Revoicer->setRowCount(Row + 1);
    {
        const QStringList Cells{QString::number(Row + 1), Rule.SourceVoiceName, Triple(BackupCC00, BackupCC32, BackupPatch),
                                Rule.DestVoiceName, Triple(CC00, CC32, Patch)};
        for (int C = 0; C < Cells.size(); ++C)
            R->ASG_Revoicer->setItem(Row, C, new QTableWidgetItem(Cells[C]));
    }
    const QStringList Fields{Rule.SourceVoiceName, QString::number(BackupCC00), QString::number(BackupCC32),
                             QString::number(BackupPatch), Rule.DestVoiceName, QString::number(CC00),
                             QString::number(CC32), QString::number(Patch)};
    R->WriteStrToRegistry("Pos" + QString::number(Row).rightJustified(3, '0'), Fields.join('\t'));
    R->WriteIntToRegistry("RevoicerArrayElm", R->RevoicerArrayElm);
}

// --- Solo ---------------------------------------------------------------------------------------

void TVoiceBrowser::Silence(int Slot)
{
    if (Player)
        Player->RMSValue[static_cast<std::size_t>(Slot)].NotesOn = 0;
    const int Port = Player ? Player->Realtime[static_cast<std::size_t>(Slot)].Port : 0;
    if (Player && Player->CanSendNow(Port)) {
        // The slot's own MIDI channel: after a channel swap the slot index names another channel,
        // which would silence the wrong instrument part and leave this one sounding.
        const auto Status = std::uint8_t(0xB0 | (Player->Realtime[static_cast<std::size_t>(Slot)].OutChannel & 0x0F));
        Player->SendChannelMessage(Port, Status, 120, 0);
        Player->SendChannelMessage(Port, Status, 123, 0);
    } else if (Player) {
        Player->Realtime[static_cast<std::size_t>(Slot)].SoundOffCache = 1;
    }
}

void TVoiceBrowser::CB_SoloClick()
{
    auto& Data = Song.MidiData;
    if (!Data[MidiIndex].Active) {
        // Nothing to solo: the box keeps showing the slot's flag.
        SetSoloBox(Data[MidiIndex].Solo);
        return;
    }
    auto AnySolo = [&Data] { return std::any_of(Data.begin(), Data.end(), [](const auto& D) { return D.Solo; }); };
    if (!AnySolo())
        for (auto& D : Data)
            D.MuteBeforeFirstSolo = D.Mute;
    Host().SetMidiChannel(MidiIndex);
    Data[MidiIndex].Solo = !Data[MidiIndex].Solo;

    const int Channel = Player ? Player->Realtime[MidiIndex].OutChannel : MidiIndex;
    for (TDrumKitForm* E : Host().DrumEditors())
        if (E && E->DrumMidiChannel == Channel && E->L_Solo)
            SetFontColor(E->L_Solo, Data[MidiIndex].Solo ? QColor(Qt::yellow) : QColor(192, 192, 192));

    for (int S = 0; S < 16; ++S) {
        Data[S].Mute = !Data[S].Solo;
        if (Data[S].Mute)
            Silence(S);
    }
    const bool SoloMode = AnySolo();
    if (!SoloMode)
        for (int S = 0; S < 16; ++S) {
            Data[S].Mute = Data[S].MuteBeforeFirstSolo;
            if (Data[S].Mute)
                Silence(S);
        }
    Host().EnableMuteButtons(!SoloMode);
    Host().UpdateSoloButtons(MidiIndex);
    Host().UpdateMuteButtons();
}

// --- Keys and the first-note button ---------------------------------------------------------

void TVoiceBrowser::GoToFirstNote(Qt::MouseButton Button)
{
    int Time = -1;
    if (Button == Qt::LeftButton || (Profile.FirstNoteOnClick && Button != Qt::NoButton)) {
        Time = Song.CountInArray[MidiIndex].FirstNoteTime;
    } else if (Button == Qt::RightButton) {
        Time = Host().NextNoteTime(MidiIndex);
        if (!Player || Time >= Player->SongLength)
            Time = -1;
    }
    if (Time >= 0)
        Host().MoveSongPosition(Time);
}

bool TVoiceBrowser::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Btn_GoToFirstNote && Event->type() == QEvent::MouseButtonPress) {
        GoToFirstNote(static_cast<QMouseEvent*>(Event)->button());
        return true;
    }
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        if (Key->key() == Qt::Key_Escape) {
            Btn_CancelClick();
            return true;
        }
        if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
            // A focused push button handles Enter itself, as dialog buttons do.
            if (qobject_cast<QPushButton*>(Watched))
                return false;
            Btn_OKClick();
            return true;
        }
        Host().ForwardKey(Watched, Key, true);
        // Typed characters never move a list's selection; navigation keys still do.
        return qobject_cast<QListWidget*>(Watched) && !IsNavigationKey(Key->key());
    }
    if (Event->type() == QEvent::KeyRelease) {
        Host().ForwardKey(Watched, static_cast<QKeyEvent*>(Event), false);
        return qobject_cast<QListWidget*>(Watched) != nullptr;
    }
    return QDialog::eventFilter(Watched, Event);
}

TDrumSetNames TVoiceBrowser::DrumSetNames(int Ctrl00, int Ctrl32, int Patch) const
{
    return DrumSetNamesByProgram(DrumSet, Patch, !Profile.GMOnly, Song.IsGerman());
}

#include "moc_QV_VoiceBrowser.cpp"
