#include "QV_VirtualKeys.h"

#include "app/QV_Settings.h"
#include "app/QV_Tag.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "platform/Dialogs.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_ProgramTitle.h"
#include "ui/QV_FormKit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <algorithm>

TVirtualKeysForm* VirtualKeysForm = nullptr;
TKeyTarget KeyTarget;

namespace {
// The 18 notes from C, by offset: the note's name, its computer key and that key's caption.
struct TNoteKey
{
    const char* Name;
    int Code;
    const char* Caption;
    const char* CaptionName;
};
const TNoteKey NoteKeys[18] = {
    {"C", 65, "A", "A"},       {"Cis", 87, "W", "W"},  {"D", 83, "S", "S"},     {"Dis", 69, "E", "E"},
    {"E", 68, "D", "D"},       {"F", 70, "F", "F"},    {"Fis", 84, "T", "T"},   {"G", 71, "G", "G"},
    {"Gis", 90, "Z", "Z"},     {"A", 72, "H", "H"},    {"Ais", 85, "U", "U"},   {"B", 74, "J", "J"},
    {"C1", 75, "K", "K"},      {"Cis1", 79, "O", "O"}, {"D1", 76, "L", "L"},    {"Dis1", 80, "P", "P"},
    {"E1", 192, "\xC3\x96", "OE"}, {"F1", 222, "\xC3\x84", "AE"},
};
constexpr int WhiteOffsets[11] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17};
bool IsBlack(int Offset)
{
    return std::find(std::begin(WhiteOffsets), std::end(WhiteOffsets), Offset) == std::end(WhiteOffsets);
}

// Offset 0-17 of the note a computer key plays, or -1.
int NoteOffsetOfKey(int Key)
{
    for (int I = 0; I < 18; ++I)
        if (NoteKeys[I].Code == Key)
            return I;
    return -1;
}

constexpr int KeyWidth = 30, KeyTop = 8, KeyHeight = 112, UpperHeight = 66, BlackWidth = 20;
} // namespace

int VirtualKeyOf(const QKeyEvent& Event)
{
    const int K = Event.key();
    const bool Keypad = Event.modifiers() & Qt::KeypadModifier;
    if (K >= Qt::Key_A && K <= Qt::Key_Z)
        return K;   // Qt's letter codes are the capitals', as the virtual keys
    if (K >= Qt::Key_0 && K <= Qt::Key_9)
        return Keypad ? 96 + (K - Qt::Key_0) : K;
    if (K >= Qt::Key_F1 && K <= Qt::Key_F12)
        return VK::F1 + (K - Qt::Key_F1);
    switch (K) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK::Return;
    case Qt::Key_Shift: return VK::Shift;
    case Qt::Key_Control: return VK::Control;
    case Qt::Key_Alt: return VK::Menu;
    case Qt::Key_Escape: return VK::Escape;
    case Qt::Key_Space: return VK::Space;
    case Qt::Key_PageUp: return VK::Prior;
    case Qt::Key_PageDown: return VK::Next;
    case Qt::Key_Left: return VK::Left;
    case Qt::Key_Up: return VK::Up;
    case Qt::Key_Right: return VK::Right;
    case Qt::Key_Down: return VK::Down;
    case Qt::Key_Insert: return VK::Insert;
    case Qt::Key_Plus: return Keypad ? VK::Add : 187;
    case Qt::Key_Minus: return Keypad ? VK::Subtract : 189;
    case Qt::Key_Asterisk: return Keypad ? 106 : 0;
    // Layout keys as Windows numbers them: German Ö and Ä, US ` and ' in other places of the board.
    case Qt::Key_Odiaeresis: case Qt::Key_QuoteLeft: return VK::OemUmlautO;
    case Qt::Key_Adiaeresis: case Qt::Key_Apostrophe: return VK::OemUmlautA;
    case Qt::Key_Udiaeresis: case Qt::Key_Semicolon: return 186;
    default: return 0;
    }
}

TVirtualKeysForm::TVirtualKeysForm(TSettingsFields* Song, QWidget* Parent) : QWidget(Parent), FSong(Song)
{
    setObjectName("VirtualKeysForm");
    setWindowFlags(Qt::Tool);
    setWindowTitle(" Virtual Keyboard");
    setFixedSize(2 * 8 + 11 * KeyWidth, 168);
    setFocusPolicy(Qt::StrongFocus);

    // White keys: an upper part for every white key, a lower part for all but the last F.
    int Label = 0;
    for (int W = 0; W < 11; ++W) {
        const int Offset = WhiteOffsets[W];
        const QString Name = NoteKeys[Offset].Name;
        const int X = 8 + W * KeyWidth;
        const bool Whole = Offset == 17;
        QLabel* Upper = NewLabel(this, "KeyT_" + Name, "", X, KeyTop, KeyWidth, Whole ? KeyHeight : UpperHeight);
        Upper->setStyleSheet(Whole ? "background: white; border: 1px solid #444;"
                                   : "background: white; border: 1px solid #444; border-bottom: none;");
        SetTag(Upper, 60 + Offset);
        KeyLabels[static_cast<std::size_t>(Label++)] = Upper;
        if (Whole)
            continue;
        QLabel* Lower = NewLabel(this, "KeyB_" + Name, "", X, KeyTop + UpperHeight, KeyWidth, KeyHeight - UpperHeight);
        Lower->setStyleSheet("background: white; border: 1px solid #444; border-top: none;");
        SetTag(Lower, 60 + Offset);
        KeyLabels[static_cast<std::size_t>(Label++)] = Lower;
    }
    int WhiteIndex = 0;
    for (int Offset = 0; Offset < 18; ++Offset) {
        if (!IsBlack(Offset)) {
            ++WhiteIndex;
            continue;
        }
        const int X = 8 + WhiteIndex * KeyWidth - BlackWidth / 2;
        QLabel* Black = NewLabel(this, QString("Key_") + NoteKeys[Offset].Name, "", X, KeyTop, BlackWidth, UpperHeight - 6);
        Black->setStyleSheet("background: #202020;");
        SetTag(Black, 60 + Offset);
        KeyLabels[static_cast<std::size_t>(Label++)] = Black;
    }
    Q_ASSERT(Label == 28);

    // Captions of the computer keys and the marks of sounding keys, on their keys.
    WhiteIndex = 0;
    for (int Offset = 0; Offset < 18; ++Offset) {
        const bool Black = IsBlack(Offset);
        const int X = Black ? 8 + WhiteIndex * KeyWidth - BlackWidth / 2 : 8 + WhiteIndex * KeyWidth;
        const int W = Black ? BlackWidth : KeyWidth;
        const int CaptionY = Black ? KeyTop + 36 : KeyTop + KeyHeight - 22;
        QLabel* Caption = NewLabel(this, QString("L_Key") + NoteKeys[Offset].CaptionName,
                                   QString::fromUtf8(NoteKeys[Offset].Caption), X, CaptionY, W, 16);
        Caption->setAlignment(Qt::AlignCenter);
        Caption->setStyleSheet(Black ? "color: white;" : "color: #303030;");
        Caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        L_Key[static_cast<std::size_t>(Offset)] = Caption;
        QLabel* Mark = NewLabel(this, QString("KeyOn_") + NoteKeys[Offset].Name, "", X + W / 2 - 5,
                                Black ? KeyTop + 22 : KeyTop + KeyHeight - 36, 10, 10);
        Mark->setStyleSheet("background: #e02020; border-radius: 5px;");
        Mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        Mark->hide();
        KeyOn[static_cast<std::size_t>(Offset)] = Mark;
        if (!Black)
            ++WhiteIndex;
    }
    for (QLabel* Key : KeyLabels)
        Key->installEventFilter(this);

    const int Row = KeyTop + KeyHeight + 12;
    NewLabel(this, "L_Velocity", "Velocity", 8, Row + 4, 52, 20);
    E_Velocity = Placed(new QSpinBox(this), "E_Velocity", 60, Row, 56, 26);
    E_Velocity->setRange(40, 127);
    E_Velocity->setValue(100);
    L_Octave = NewLabel(this, "L_Octave", "0", 150, Row + 4, 30, 20);
    L_Octave->setAlignment(Qt::AlignCenter);
    Btn_OctaveMinus = NewButton(this, "Btn_OctaveMinus", "-", 124, Row, 26, 26);
    Btn_OctaveMinus->setToolTip("Octave Minus");
    Btn_OctavePlus = NewButton(this, "Btn_OctavePlus", "+", 180, Row, 26, 26);
    Btn_OctavePlus->setToolTip("Octave Plus");
    Btn_Reset = NewButton(this, "Btn_Reset", "X", 230, Row, 26, 26);
    Btn_Reset->setToolTip("Reset");
    // The computer keys play; no button may take them.
    for (QPushButton* B : {Btn_OctaveMinus, Btn_OctavePlus, Btn_Reset})
        B->setFocusPolicy(Qt::NoFocus);

    FormCreate();

    connect(Btn_OctaveMinus, &QPushButton::clicked, this, &TVirtualKeysForm::Btn_OctaveMinusClick);
    connect(Btn_OctavePlus, &QPushButton::clicked, this, &TVirtualKeysForm::Btn_OctavePlusClick);
    connect(Btn_Reset, &QPushButton::clicked, this, &TVirtualKeysForm::Btn_ResetClick);
    connect(E_Velocity, &QSpinBox::valueChanged, this, &TVirtualKeysForm::E_VelocityChange);
}

void TVirtualKeysForm::FormCreate()
{
    ShowMessage = true;
    if (!FSong)
        return;
    if (FSong->VirtualKeysFormLeft <= -9999 || FSong->VirtualKeysFormTop <= -9999) {
        // The song's fields are the main window's: centre on it when it is one.
        if (const auto* Main = dynamic_cast<const QWidget*>(FSong))
            move(Main->geometry().center() - rect().center());
    } else {
        move(FSong->VirtualKeysFormLeft, FSong->VirtualKeysFormTop);
    }
    if (FSong->KeyInUserRegistry("VirtualKeyVelocity")) {
        const QSignalBlocker Block(E_Velocity);   // read, not changed: nothing to store
        E_Velocity->setValue(FSong->ReadIntFromUserRegistry("VirtualKeyVelocity", 100));
    }
    if (!FSong->IsGerman()) {
        L_Key[8]->setText("Y");
        L_Key[16]->setText(";");
        L_Key[17]->setText("'");
    }
    UpdateButtonBitmaps(0);
}

bool TVirtualKeysForm::SongLoaded() const
{
    return FSong && FSong->MidiFileLoaded && MidiPlayer;
}

int TVirtualKeysForm::Port() const
{
    return MidiPlayer->Realtime[static_cast<std::size_t>(std::clamp(MidiIndex, 0, 16))].Port;
}

bool DrumEditorForcesChannel10(int MidiIndex)
{
    for (const TDrumKitForm* Drums : {static_cast<const TDrumKitForm*>(DrumsSecForm), static_cast<const TDrumKitForm*>(DrumsThirdForm)})
        if (Drums && Drums->DrumMidiChannel == MidiIndex && Drums->ForceToChannel10)
            return true;
    return false;
}

int TVirtualKeysForm::Status(int Kind) const
{
    return Kind + (DrumEditorForcesChannel10(MidiIndex) ? 9 : MidiChannel & 0x0F);
}

void TVirtualKeysForm::SendNoteOn(int Note, int Velocity)
{
    if (!SongLoaded())
        return;
    const int P = Port();
    if (!MidiPlayer->PortTakesMessagesNow(P)) {
        if (ShowMessage) {
            ShowMessage = false;
            ::ShowMessage(this,
                          FSong->Tr(QString::fromUtf8("Um das Virtual Keyboard zu nutzen muss in den Einstellungen der Schalter "
                                                      "\"MIDI-Verbindung offen halten\" aktiviert werden!"),
                                    "To use the Virtual Keyboard you need to activate the setting \"Grab MIDI driver\"!"),
                          ApplicationTitle());
        }
        return;
    }
    if (Note < 0 || Note > 127 || NotesArray[static_cast<std::size_t>(Note)])
        return;
    MidiPlayer->SendShortOutsideTick(P, static_cast<std::uint8_t>(Status(0x90)), static_cast<std::uint8_t>(Note),
                                     static_cast<std::uint8_t>(std::clamp(Velocity, 0, 127)));
    NotesArray[static_cast<std::size_t>(Note)] = true;
}

void TVirtualKeysForm::SendNoteOff(int Note)
{
    if (!SongLoaded() || Note < 0 || Note > 127)
        return;
    MidiPlayer->SendShortOutsideTick(Port(), static_cast<std::uint8_t>(Status(0x80)), static_cast<std::uint8_t>(Note), 64);
    // Cleared also when the port refused the note-off: a mark that stayed would refuse every later
    // note-on of this key until the next octave change.
    NotesArray[static_cast<std::size_t>(Note)] = false;
}

void TVirtualKeysForm::SendAllNotesOff()
{
    if (!SongLoaded())
        return;
    const int P = Port();
    if (MidiPlayer->PortTakesMessagesNow(P)) {
        MidiPlayer->SendShortOutsideTick(P, static_cast<std::uint8_t>(Status(0xB0)), 120, 0);
        MidiPlayer->SendShortOutsideTick(P, static_cast<std::uint8_t>(Status(0xB0)), 123, 0);
    }
    NotesArray.fill(false);
    for (QLabel* Mark : KeyOn)
        Mark->hide();
}

void TVirtualKeysForm::UpdateButtonBitmaps(int Dpi)
{
    if (Dpi == 0)
        Dpi = screen() ? static_cast<int>(screen()->logicalDotsPerInch()) : 96;
    const int Scale = Dpi * 100 / 96;
    static const int Bounds[] = {125, 150, 175, 200, 225, 250, 300, 350, 400};
    if (Scale < 100) {
        ButtonBitmapIndex = 9;
        return;
    }
    ButtonBitmapIndex = static_cast<int>(std::upper_bound(std::begin(Bounds), std::end(Bounds), Scale) - std::begin(Bounds));
}

void TVirtualKeysForm::SetChannel(int Index, int Channel)
{
    MidiIndex = Index;
    MidiChannel = Channel;
    PlayOctave = 0;
    ShowOctave();
}

void TVirtualKeysForm::ShowOctave()
{
    L_Octave->setText(QString::number(PlayOctave));
}

void TVirtualKeysForm::ShowMark(int Offset, bool On)
{
    if (Offset >= 0 && Offset < 18)
        KeyOn[static_cast<std::size_t>(Offset)]->setVisible(On);
}

void TVirtualKeysForm::Btn_OctaveMinusClick()
{
    if (PlayOctave <= -3)
        return;
    SendAllNotesOff();
    --PlayOctave;
    ShowOctave();
}

void TVirtualKeysForm::Btn_OctavePlusClick()
{
    if (PlayOctave >= 3)
        return;
    SendAllNotesOff();
    ++PlayOctave;
    ShowOctave();
}

void TVirtualKeysForm::Btn_ResetClick()
{
    SendAllNotesOff();
}

void TVirtualKeysForm::E_VelocityChange()
{
    const int V = E_Velocity->value();
    if (FSong && V >= 0 && V <= 127)
        FSong->WriteIntToUserRegistry("VirtualKeyVelocity", V);
}

void TVirtualKeysForm::KeyB_CMouseDown(QLabel* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    const int Tag = GetTag(Sender);
    int Velocity = E_Velocity->value();
    if ((Shift & Qt::ControlModifier) || Button == Qt::RightButton)
        Velocity += 30;
    SendNoteOn(Tag + 12 * PlayOctave, std::min(Velocity, 127));
    ShowMark(Tag - 60, true);
}

void TVirtualKeysForm::KeyB_CMouseUp(QLabel* Sender)
{
    const int Tag = GetTag(Sender);
    SendNoteOff(Tag + 12 * PlayOctave);
    ShowMark(Tag - 60, false);
}

bool TVirtualKeysForm::eventFilter(QObject* Watched, QEvent* Event)
{
    auto* Key = qobject_cast<QLabel*>(Watched);
    if (Key && Event->type() == QEvent::MouseButtonPress) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        KeyB_CMouseDown(Key, Mouse->button(), Mouse->modifiers());
        return true;
    }
    if (Key && Event->type() == QEvent::MouseButtonRelease) {
        KeyB_CMouseUp(Key);
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TVirtualKeysForm::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    const bool Ctrl = Shift & Qt::ControlModifier;
    const bool Song = SongLoaded();
    if (const int Offset = NoteOffsetOfKey(Key); Offset >= 0) {
        if (Ctrl)
            return;
        const int Velocity = E_Velocity->value() + ((Shift & Qt::ShiftModifier) ? 30 : 0);
        SendNoteOn(60 + 12 * PlayOctave + Offset, std::min(Velocity, 127));
        ShowMark(Offset, true);
        return;
    }
    const auto SongCommand = [&](TKeyCommand Plain, TKeyCommand WithCtrl) {
        if (Song)
            KeyTarget.Command(Ctrl ? WithCtrl : Plain);
    };
    switch (Key) {
    case 'M': Btn_OctavePlusClick(); break;
    case 'N': Btn_OctaveMinusClick(); break;
    case 'X': SendAllNotesOff(); break;
    case VK::Shift: KeyTarget.Shift() = true; break;
    case VK::Control: KeyTarget.Ctrl() = true; break;
    case VK::Escape: close(); break;
    case VK::Prior: case VK::Add: case VK::Next: case VK::Subtract: {
        const int Direction = Key == VK::Prior || Key == VK::Add ? 1 : -1;
        if (Song && !(KeyTarget.TransportTimerRunning && KeyTarget.TransportTimerRunning())) {
            if (MidiPlayer->State == stPlaying) {
                KeyTarget.Command(TKeyCommand::StopButtonClick);
                KeyTarget.PlayingBeforeSeek = true;
            }
            KeyTarget.Ctrl() = Ctrl;
            KeyTarget.Shift() = Shift & Qt::ShiftModifier;
            KeyTarget.TransportDirection = Direction;
            if (KeyTarget.Wind)
                KeyTarget.Wind(Direction);
        }
        Key = 0;
        break;
    }
    case VK::Insert:
        if (Song) {
            KeyTarget.Command(TKeyCommand::StopButtonClick);
            Key = 0;
        }
        break;
    case VK::F1: KeyTarget.Command(TKeyCommand::PMH_ManualClick); break;
    case VK::F1 + 1: KeyTarget.Command(TKeyCommand::PMF_MidifileOpenClick); break;
    case VK::F1 + 2: SongCommand(TKeyCommand::PMF_MidifileSaveClick, TKeyCommand::PMF_MidifileSaveClick); break;
    case VK::F1 + 3: SongCommand(TKeyCommand::PMF_MidifileSaveAsClick, TKeyCommand::PMF_MidifileSaveAsClick); break;
    case VK::F1 + 4: SongCommand(TKeyCommand::PME_ListEditorClick, TKeyCommand::PME_KeyEditorClick); break;
    case VK::F1 + 5: SongCommand(TKeyCommand::PME_CopyTrackClick, TKeyCommand::PME_CopyRangeClick); break;
    case VK::F1 + 6: SongCommand(TKeyCommand::PME_DeleteTrackClick, TKeyCommand::PME_DeleteRangeClick); break;
    case VK::F1 + 7: SongCommand(TKeyCommand::PME_MoveTrackClick, TKeyCommand::PME_TransposeRangeClick); break;
    case VK::F1 + 8:
        KeyTarget.Command(Ctrl ? TKeyCommand::PMS_ShowSettingsClick : TKeyCommand::PMS_ShowSettingsMidiPage);
        break;
    case VK::F12: KeyTarget.Command(TKeyCommand::Btn_SwitchDesignClick); break;
    default: break;
    }
    Q_UNUSED(Sender);
}

void TVirtualKeysForm::FormKeyPress(QObject* Sender, QChar& Key)
{
    Q_UNUSED(Sender);
    const bool Song = SongLoaded();
    const bool Playing = Song && MidiPlayer->State == stPlaying;
    switch (Key.unicode()) {
    case '\r':
        if (Song)
            KeyTarget.Command(TKeyCommand::PlayButtonClick);
        break;
    case ' ':
        if (Song)
            KeyTarget.Command(Playing ? TKeyCommand::StopButtonClick : TKeyCommand::PlayButtonClick);
        break;
    case '*':
        if (Song)
            KeyTarget.Command(FSong->RecordingMidi ? TKeyCommand::PlayButtonClick : TKeyCommand::RecButtonMouseDown);
        break;
    case '0':
        if (Song)
            KeyTarget.Command(TKeyCommand::StopButtonClick);
        break;
    case '9':
        if (Song && !Playing && MidiPlayer->LastPlayTimePosition != 0 && KeyTarget.SetTrackBar)
            KeyTarget.SetTrackBar(MidiPlayer->LastPlayTimePosition);
        break;
    default:
        return;
    }
    Key = QChar(0);
}

void TVirtualKeysForm::FormKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Sender);
    if (const int Offset = NoteOffsetOfKey(Key); Offset >= 0) {
        const int Note = 60 + 12 * PlayOctave + Offset;
        // With Ctrl held a key played nothing when it went down, unless Ctrl came after it: then its
        // note sounds and must end here.
        if ((Shift & Qt::ControlModifier) && !(Note <= 127 && NotesArray[static_cast<std::size_t>(Note)]))
            return;
        SendNoteOff(Note);
        ShowMark(Offset, false);
        return;
    }
    switch (Key) {
    case VK::Shift: KeyTarget.Shift() = false; break;
    case VK::Control: KeyTarget.Ctrl() = false; break;
    case VK::Prior: case VK::Add: case VK::Next: case VK::Subtract:
        if (SongLoaded()) {
            KeyTarget.TransportDirection = 0;
            if (KeyTarget.Wind)
                KeyTarget.Wind(0);
            if (KeyTarget.PlayingBeforeSeek) {
                KeyTarget.PlayingBeforeSeek = false;
                KeyTarget.Command(TKeyCommand::PlayButtonClick);
            }
        }
        Key = 0;
        break;
    default: break;
    }
}

void TVirtualKeysForm::PassKeyPress(QObject* Sender, QKeyEvent* Event)
{
    int Key = VirtualKeyOf(*Event);
    if (Key != 0)
        FormKeyDown(Sender, Key, Event->modifiers());
    if (!Event->text().isEmpty()) {
        QChar Char = Event->text().at(0);
        FormKeyPress(Sender, Char);
    }
}

void TVirtualKeysForm::PassKeyRelease(QObject* Sender, QKeyEvent* Event)
{
    if (Event->isAutoRepeat())
        return;
    int Key = VirtualKeyOf(*Event);
    if (Key != 0)
        FormKeyUp(Sender, Key, Event->modifiers());
}

void TVirtualKeysForm::keyPressEvent(QKeyEvent* Event)
{
    PassKeyPress(this, Event);
}

void TVirtualKeysForm::keyReleaseEvent(QKeyEvent* Event)
{
    PassKeyRelease(this, Event);
}

#include "moc_QV_VirtualKeys.cpp"
