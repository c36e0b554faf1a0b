#include "QV_Controllers.h"

#include "app/QV_Settings.h"
#include "app/QV_Skin.h"
#include "app/QV_Tag.h"
#include "editors/QV_ListEditor.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_Data.h"
#include "playback/QV_VirtualKeys.h"
#include "ui/QV_FormKit.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QWheelEvent>
#include <QWindow>

TControllerForm* ControllerForm = nullptr;

const std::array<TControllerChoice, 10> ControllerChoices{{
    {1, "Controller 01 - Modulation", 0},
    {10, "Controller 10 - Panorama", 64},
    {11, "Controller 11 - Expression", 127},
    {71, "Controller 71 - Harmonics", 64},
    {72, "Controller 72 - Release Time", 64},
    {73, "Controller 73 - Attack Time", 64},
    {74, "Controller 74 - Brightness", 64},
    {91, "Controller 91 - Reverb", 40},
    {93, "Controller 93 - Chorus", 0},
    {94, "Controller 94 - Delay", 0},
}};

int ControllerResetValue(int Number)
{
    for (const TControllerChoice& C : ControllerChoices)
        if (C.Number == Number)
            return C.ResetValue;
    return 0;
}

namespace {
constexpr int FormWidth = 360, RowTop = 34, RowHeight = 22;
const QString Two(int N)
{
    return QString("%1").arg(N, 2, 10, QChar('0'));
}
} // namespace

TControllerForm::TControllerForm(TSettingsFields* Song, const TBitmapList* Skin, QWidget* Parent)
    : QWidget(Parent), FSong(Song), FSkin(Skin)
{
    setObjectName("ControllerForm");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(FormWidth, 30 + RowTop + 16 * RowHeight + 8 + 14);
    setFocusPolicy(Qt::StrongFocus);

    Panel_Top = Placed(new TSkinPanel(this), "Panel_Top", 0, 0, FormWidth, 30);
    Panel_Top->SetColor(QColor(40, 60, 90));
    L_ControllerOverview = NewLabel(Panel_Top, "L_ControllerOverview", QString::fromUtf8("Controller Übersicht"), 8, 5, 280, 20);
    L_ControllerOverview->setStyleSheet("color: white; font-weight: bold;");
    Img_Exit = Placed(new TClickImage(QString::fromUtf8("✕"), Panel_Top), "Img_Exit", FormWidth - 26, 5, 20, 20);
    Img_Exit->setAlignment(Qt::AlignCenter);
    Img_Exit->setStyleSheet("color: white;");
    Img_Exit->setToolTip(QString::fromUtf8("Controller Übersicht schliessen"));

    const int MiddleHeight = RowTop + 16 * RowHeight + 8;
    Panel_Middle = Placed(new TSkinPanel(this), "Panel_Middle", 0, 30, FormWidth, MiddleHeight);
    Panel_Middle->SetColor(QColor(225, 230, 236));
    L_ControllerList = NewLabel(Panel_Middle, "L_ControllerList", "Controller-Liste", 8, 8, 100, 18);
    Panel_ControllerNumber = Placed(new TSkinPanel(Panel_Middle), "Panel_ControllerNumber", 112, 5, 240, 24);
    Panel_ControllerNumber->SetColor(QColor(250, 250, 250));
    L_ControllerNumber = NewLabel(Panel_ControllerNumber, "L_ControllerNumber", ControllerChoices[1].Caption, 6, 3, 228, 18);
    for (int S = 0; S < 16; ++S) {
        const int Y = RowTop + S * RowHeight;
        L_MidiIndex[S] = NewLabel(Panel_Middle, "L_MidiIndex" + Two(S), "MIDI Kanal " + Two(S + 1), 8, Y + 2, 130, 18);
        QSlider* Slider = Placed(new QSlider(Qt::Horizontal, Panel_Middle), "MidiCh" + Two(S) + "_CtrlValue", 140, Y, 170, 20);
        Slider->setRange(0, 127);
        Slider->setValue(64);
        // The arrow keys and the wheel belong to the window, which moves one step per key or notch.
        Slider->setFocusPolicy(Qt::NoFocus);
        Slider->installEventFilter(this);
        SetTag(Slider, S);
        MidiCh_CtrlValue[S] = Slider;
        QLabel* Value = NewLabel(Panel_Middle, "L_MidiIndex" + Two(S) + "Value", "0", 316, Y + 2, 36, 18);
        Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetTag(Value, S);
        Value->installEventFilter(this);
        L_MidiIndexValue[S] = Value;
    }
    Panel_Bottom = Placed(new TSkinPanel(this), "Panel_Bottom", 0, 30 + MiddleHeight, FormWidth, 14);
    Panel_Bottom->SetColor(QColor(40, 60, 90));

    PopupMenu_ControllerList = Named(new QMenu(this), "PopupMenu_ControllerList");
    for (std::size_t I = 0; I < ControllerChoices.size(); ++I) {
        QAction* Item = NewItem(PopupMenu_ControllerList, "PM_Controller" + Two(ControllerChoices[I].Number),
                                ControllerChoices[I].Caption);
        SetTag(Item, ControllerChoices[I].Number);
        PM_Controller[I] = Item;
        connect(Item, &QAction::triggered, this, [this, Item] { PM_Controller01Click(Item); });
    }
    L_ControllerOverview->installEventFilter(this);
    L_ControllerNumber->installEventFilter(this);

    FormCreate();

    connect(Img_Exit, &TClickImage::clicked, this, &TControllerForm::Img_ExitClick);
    for (int S = 0; S < 16; ++S)
        connect(MidiCh_CtrlValue[S], &QSlider::valueChanged, this, [this, S] { MidiCh00_CtrlValueChange(S); });
}

void TControllerForm::FormCreate()
{
    if (FSong) {
        if (FSong->ControllerFormLeft < -9998 || FSong->ControllerFormTop < -9998) {
            // The song's fields are the main window's: centre on it when it is one.
            if (const auto* Main = dynamic_cast<const QWidget*>(FSong))
                move(Main->geometry().center() - rect().center());
        } else {
            move(FSong->ControllerFormLeft, FSong->ControllerFormTop);
        }
        if (!FSong->IsGerman()) {
            L_ControllerOverview->setText("Controller overview");
            L_ControllerList->setText("Controller list");
            Img_Exit->setToolTip("Close controller overview");
        }
    }
    ActiveParameter = 1;
    ControllerIndex = 10;
    UpdateSkinGUI();
}

void TControllerForm::UpdateSkinGUI()
{
    if (!FSkin)
        return;
    const std::pair<TSkinPanel*, int> Faces[] = {{Panel_Top, 27}, {Panel_Middle, 28}, {Panel_Bottom, 29}, {Panel_ControllerNumber, 31}};
    // A skin without the picture keeps the panel's plain colour.
    for (const auto& [Panel, Index] : Faces)
        if (const QPixmap Face = FSkin->Bitmap(Index); !Face.isNull()) {
            Panel->SetColor(QColor());
            Panel->SetBackground(Face);
        }
}

bool TControllerForm::SongLoaded() const
{
    return FSong && FSong->MidiFileLoaded;
}

void TControllerForm::ShowValue(int Slot, int Value)
{
    L_MidiIndexValue[Slot]->setText(QString::number(ControllerIndex == 10 ? Value - 64 : Value));
}

void TControllerForm::ShowController()
{
    if (!SongLoaded())
        return;
    for (int S = 0; S < 16; ++S) {
        const TMidiChannelData& Channel = FSong->MidiData[S];
        int V = ControllerIndex == 10 ? 64 : 0;
        if (Channel.Active) {
            const std::uint8_t Stored = Channel.CtrlArray[static_cast<std::size_t>(ControllerIndex)].Value;
            // A slot without a value of this controller shows what the instrument starts with.
            V = Stored <= 127 ? Stored : ControllerResetValue(ControllerIndex);
        }
        ShowValue(S, V);
        const QSignalBlocker Block(MidiCh_CtrlValue[S]);   // shown, not moved by the user
        MidiCh_CtrlValue[S]->setValue(V);
    }
    for (int S = 0; S < 16; ++S)
        MidiCh_CtrlValue[S]->setEnabled(FSong->MidiData[S].Active);
    ActiveParameter = 1;
    while (ActiveParameter < 16 && !FSong->MidiData[ActiveParameter - 1].Active)
        ++ActiveParameter;
}

void TControllerForm::MidiCh00_CtrlValueChange(int Slot)
{
    if (!SongLoaded() || !FSong->MidiData[Slot].Active)
        return;
    const int V = MidiCh_CtrlValue[Slot]->value();
    ShowValue(Slot, V);
    const auto Ctrl = static_cast<std::size_t>(ControllerIndex);
    PtrMidiEvent Event = nullptr;
    {
        TSongLockGuard Lock(FSong->SongLock);
        TCtrlRec& Rec = FSong->MidiData[Slot].CtrlArray[Ctrl];
        Rec.Value = static_cast<std::uint8_t>(V);
        Event = Rec.Event;
    }
    if (!Event)
        return;   // no event of this controller: the song keeps nothing, nothing is sent

    emit CtrlValueChanged(Slot, ControllerIndex, V);
    if (MidiPlayer) {
        RealtimeChannel& R = MidiPlayer->Realtime[static_cast<std::size_t>(Slot)];
        const int Channel = DrumEditorForcesChannel10(Slot) ? 9 : R.OutChannel & 0x0F;
        if (!MidiPlayer->SendShortOutsideTick(R.Port, static_cast<std::uint8_t>(0xB0 + Channel),
                                              static_cast<std::uint8_t>(ControllerIndex), static_cast<std::uint8_t>(V)))
            R.PendingCtrl[Ctrl] = V;
    }
    {
        TSongLockGuard Lock(FSong->SongLock);
        Event->Value[2] = static_cast<std::uint8_t>(V);
        // A switched-off event (a default the load put in) is written from now on: the user set it.
        if (Event->DLength == 0)
            Event->DLength = 3;
    }
    FSong->MarkChanged();
    RefreshEventList(Slot);
}

void TControllerForm::RefreshEventList(int Slot)
{
    if (!EventListForm || !EventListForm->isVisible() || EventListForm->ShowingTrack < 0)
        return;
    const int Entry = EventListForm->ShowingTrack;
    const bool ShowsSlot = FSong->MidiFileFormat == 0
                               ? Entry == Slot + 1
                               : Entry < static_cast<int>(FSong->MidiTrack.size()) && FSong->MidiTrack[static_cast<std::size_t>(Entry)].TrkMidiIndex == Slot;
    // Waiting for the event list's grid: until it exists, a changed value redraws the entry.
    if (ShowsSlot)
        EventListForm->ShowEventsOnTrack(Entry);
}

void TControllerForm::PM_Controller01Click(QAction* Sender)
{
    const int C = GetTag(Sender);
    if (C == ControllerIndex)
        return;
    for (const TControllerChoice& Choice : ControllerChoices)
        if (Choice.Number == C) {
            ControllerIndex = C;
            L_ControllerNumber->setText(Sender->text());
            ShowController();
            return;
        }
}

void TControllerForm::L_MidiIndex00ValueDblClick(int Slot)
{
    MidiCh_CtrlValue[Slot]->setValue(ControllerResetValue(ControllerIndex));
}

void TControllerForm::Panel_ControllerNumberMouseDown()
{
    PopupMenu_ControllerList->popup(
        mapToGlobal(QPoint(Panel_ControllerNumber->x() + 2,
                           Panel_Middle->y() + Panel_ControllerNumber->y() + Panel_ControllerNumber->height())));
}

void TControllerForm::Img_ExitClick()
{
    emit Closed();
    hide();
}

void TControllerForm::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const auto Active = [this](int Row) { return FSong && FSong->MidiData[Row - 1].Active; };
    QSlider* Row = MidiCh_CtrlValue[ActiveParameter - 1];
    switch (Key) {
    case VK::Escape: Img_ExitClick(); break;
    case VK::Left:
        if (Row->value() > 0)
            Row->setValue(Row->value() - 1);
        break;
    case VK::Right:
        if (Row->value() <= 126)
            Row->setValue(Row->value() + 1);
        break;
    case VK::Up:
        for (int R = ActiveParameter - 1; ActiveParameter >= 2 && R >= 1; --R)
            if (Active(R)) {
                ActiveParameter = R;
                break;
            }
        break;
    case VK::Down:
        for (int R = ActiveParameter + 1; ActiveParameter <= 15 && R <= 16; ++R)
            if (Active(R)) {
                ActiveParameter = R;
                break;
            }
        break;
    default:
        if (VirtualKeysForm)
            VirtualKeysForm->FormKeyDown(this, Key, Shift);
        break;
    }
    Key = 0;
}

void TControllerForm::FormMouseWheel(QPoint Pos, bool Down, Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift)
{
    if ((Buttons & Qt::LeftButton) || (Shift & Qt::ShiftModifier))
        return;
    const QPoint InPanel = Pos - Panel_Middle->pos();
    if (InPanel.x() > Panel_Middle->width())
        return;
    for (QSlider* Slider : MidiCh_CtrlValue) {
        if (InPanel.y() < Slider->y() || InPanel.y() > Slider->y() + Slider->height())
            continue;
        if (Down && Slider->value() > Slider->minimum())
            Slider->setValue(Slider->value() - 1);
        else if (!Down && Slider->value() < Slider->maximum())
            Slider->setValue(Slider->value() + 1);
    }
}

void TControllerForm::keyPressEvent(QKeyEvent* Event)
{
    int Key = VirtualKeyOf(*Event);
    FormKeyDown(Key, Event->modifiers());
    if (VirtualKeysForm && !Event->text().isEmpty()) {
        QChar Char = Event->text().at(0);
        VirtualKeysForm->FormKeyPress(this, Char);
    }
}

void TControllerForm::keyReleaseEvent(QKeyEvent* Event)
{
    if (VirtualKeysForm)
        VirtualKeysForm->PassKeyRelease(this, Event);
}

void TControllerForm::wheelEvent(QWheelEvent* Event)
{
    FormMouseWheel(Event->position().toPoint(), Event->angleDelta().y() < 0, Event->buttons(), Event->modifiers());
    Event->accept();
}

bool TControllerForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Wheel && qobject_cast<QSlider*>(Watched)) {
        auto* Wheel = static_cast<QWheelEvent*>(Event);
        const QPoint Pos = static_cast<QWidget*>(Watched)->mapTo(this, Wheel->position().toPoint());
        FormMouseWheel(Pos, Wheel->angleDelta().y() < 0, Wheel->buttons(), Wheel->modifiers());
        return true;
    }
    if (Event->type() == QEvent::MouseButtonDblClick) {
        for (int S = 0; S < 16; ++S)
            if (Watched == L_MidiIndexValue[S]) {
                L_MidiIndex00ValueDblClick(S);
                return true;
            }
    }
    if (Event->type() == QEvent::MouseButtonPress) {
        const auto* Mouse = static_cast<QMouseEvent*>(Event);
        if (Watched == L_ControllerOverview && Mouse->button() == Qt::LeftButton) {
            if (QWindow* W = windowHandle())
                W->startSystemMove();   // dragged by its title
            return true;
        }
        if (Watched == L_ControllerNumber) {
            Panel_ControllerNumberMouseDown();
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

#include "moc_QV_Controllers.cpp"
