// The main window's own keys: the active strip and its volume, the master volume, the drum editor,
// the key and list editors and undo. Every other key goes to the virtual keyboard's handlers.
#include "QV_Main.h"

#include "app/QV_Mixer.h"
#include "playback/QV_VirtualKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <QWheelEvent>
#include <QWindow>

#include "app/QV_RangeSlider.h"

namespace {
enum : int {
    VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_D = 68, VK_E = 69, VK_G = 71, VK_Z = 90,
};

// Sees the main window's keys before its focused control, which still gets them.
class TKeyPreview : public QObject
{
public:
    explicit TKeyPreview(TMainForm& Main) : QObject(&Main), FMain(Main) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        const auto Type = Event->type();
        if (Type == QEvent::Wheel)
            return Wheel(Watched, static_cast<QWheelEvent*>(Event));
        if (Type == QEvent::MouseButtonPress && Watched && (Watched == FMain.Panel_Top || Watched == FMain.L1_ActiveMidiIndex))
            FMain.MoveBarMouseDown(static_cast<QMouseEvent*>(Event)->button());
        if ((Type == QEvent::KeyPress || Type == QEvent::KeyRelease) && FirstReceiver(Watched)) {
            auto* Key = static_cast<QKeyEvent*>(Event);
            int Code = VirtualKeyOf(*Key);
            if (Type == QEvent::KeyPress) {
                if (Code != 0)
                    FMain.FormKeyDown(Watched, Code, Key->modifiers());
                if (!Key->text().isEmpty()) {
                    QChar Char = Key->text().at(0);
                    FMain.FormKeyPress(Watched, Char);
                }
            } else if (!Key->isAutoRepeat() && Code != 0) {
                FMain.FormKeyUp(Watched, Code, Key->modifiers());
            }
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    // The wheel over the strips' panel goes to the main window's rule, not to the slider under the
    // cursor: the slider would move a second time by its own step and beyond the rule's bounds.
    bool Wheel(QObject* Watched, QWheelEvent* Event)
    {
        auto* W = qobject_cast<QWidget*>(Watched);
        if (!W || W->window() != &FMain || !FMain.Panel_Sliders || !FMain.Panel_Sliders->isAncestorOf(W))
            return false;
        const QPoint Pos = W->mapTo(&FMain, Event->position().toPoint());
        if (FMain.childAt(Pos) != W || Event->angleDelta().y() == 0)
            return false;
        FMain.FormMouseWheel(Event->angleDelta().y() > 0 ? 1 : -1, Pos, Event->modifiers(), Event->buttons());
        return qobject_cast<QSlider*>(W) || qobject_cast<QSlider*>(W->parent());
    }
    // A key goes first to the focus widget (or the window) and then up its parents: act once.
    bool FirstReceiver(QObject* Watched) const
    {
        auto* W = qobject_cast<QWidget*>(Watched);
        if (!W || W->window() != &FMain)
            return false;
        const QWidget* Focus = FMain.focusWidget();
        return Focus ? W == Focus : W == &FMain;
    }

    TMainForm& FMain;
};
}

void TMainForm::InstallKeyPreview()
{
    new TKeyPreview(*this);
}

void TMainForm::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    const bool Ctrl = Shift.testFlag(Qt::ControlModifier);
    switch (Key) {
    case VK_SHIFT:
        ShiftKeyPressed = true;
        return;
    case VK_CONTROL:
        CtrlKeyPressed = true;
        Mixer->MasterVolumeSnapshot();   // renewed by every key-down, the auto-repeat too
        return;
    case VK_MENU:
        AltKeyPressed = true;
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if (MidiFileLoaded) {
            const int Step = Key == VK_LEFT ? -1 : 1;
            for (int I = ActiveMidiIndex + Step; I >= 0 && I <= 15; I += Step)
                if (MidiData[I].Active) {
                    SetMidiChannel(I);
                    break;
                }
        }
        return;
    case VK_UP:
    case VK_DOWN:
        if (!MidiFileLoaded)
            return;
        if (Ctrl) {
            Mixer->MasterVolumeStep(Key == VK_UP ? 1 : -1);
        } else if (ActiveMidiIndex >= 0 && ActiveMidiIndex <= 15) {
            QSlider* Fader = TB_Volume[ActiveMidiIndex];
            const int V = Fader->value() + (Key == VK_UP ? 1 : -1);
            if (V >= 0 && V <= 127)
                Fader->setValue(V);
        }
        return;
    case VK_D:
        if (Ctrl)
            ToggleFirstDrumEditor();
        return;
    case VK_E:
        if (Ctrl)
            PME_KeyEditorClick();
        return;
    case VK_G:
        if (Ctrl)
            PME_ListEditorClick();
        return;
    case VK_Z:
        if (Ctrl && PMC_Undo->isEnabled())
            PMC_Undo->trigger();
        return;
    default:
        if (VirtualKeysForm)
            VirtualKeysForm->FormKeyDown(Sender, Key, Shift);
    }
}

void TMainForm::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Characters typed into the loop fields and the velocity field stay there.
    const QWidget* Focus = focusWidget();
    if (Focus && (Focus == E_LoopLength || Focus == E_LoopStart || Focus->objectName() == "E_Velocity"))
        return;
    if (VirtualKeysForm)
        VirtualKeysForm->FormKeyPress(Sender, Key);
}

void TMainForm::FormKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    switch (Key) {
    case VK_SHIFT:
        ShiftKeyPressed = false;
        return;
    case VK_CONTROL:
        CtrlKeyPressed = false;   // the snapshot stays until Ctrl goes down again
        return;
    case VK_MENU:
        AltKeyPressed = false;
        return;
    default:
        if (VirtualKeysForm)
            VirtualKeysForm->FormKeyUp(Sender, Key, Shift);
    }
}

void TMainForm::FormMouseWheel(int Direction, QPoint Pos, Qt::KeyboardModifiers Shift, Qt::MouseButtons Buttons)
{
    if (!MidiFileLoaded || Shift.testFlag(Qt::ShiftModifier) || Buttons.testFlag(Qt::LeftButton))
        return;
    const int Step = Direction * (Shift.testFlag(Qt::ControlModifier) ? 2 : 1);
    // A slider moves only when it stays within Min-Max; otherwise it keeps its position.
    auto Move = [Step](QSlider* Slider, int Min, int Max) {
        const int V = Slider->value() + Step;
        if (V >= Min && V <= Max)
            Slider->setValue(V);
    };
    const QPoint P = Panel_Sliders->mapFrom(this, Pos);

    if (Mixer->VelocityEditor->isVisible()) {
        // While the velocity editor is shown the wheel moves its range alone, over the editor only.
        if (!Mixer->VelocityEditor->geometry().contains(P))
            return;
        TRangeSlider& Range = *Mixer->VelocityRangeSlider;
        const int Low = Range.MinPosition() + Step, High = Range.MaxPosition() + Step;
        // The leading end first, so the range keeps its width when both ends meet.
        if (Step < 0 && Low >= 2) {
            Range.SetMinPosition(Low);
            Range.SetMaxPosition(High);
        } else if (Step > 0 && High <= 127) {
            Range.SetMaxPosition(High);
            Range.SetMinPosition(Low);
        }
        return;
    }

    if (Panel_Controllers->isVisible() && Panel_Controllers->geometry().contains(P)) {
        // Each controller slider owns the rows from its top to the next slider's top, gaps of more
        // than 24 pixels belonging to none; the panel's 3-pixel margins to none either.
        const QPoint C = Panel_Controllers->mapFrom(Panel_Sliders, P);
        if (C.y() < 3 || C.y() > Panel_Controllers->height() - 3)
            return;
        const std::array<QSlider*, 11> Rows = {Mixer->TB_Panorama, Mixer->TB_Expression, Mixer->TB_Reverb,
                                               Mixer->TB_Chorus, Mixer->TB_Controller71, Mixer->TB_Controller72,
                                               Mixer->TB_Controller73, Mixer->TB_Controller74, Mixer->TB_Controller94,
                                               Mixer->DelayTimeSysex, Mixer->DelayFeedbackSysex};
        for (std::size_t R = 0; R < Rows.size(); ++R) {
            const int Top = Rows[R]->y();
            const bool Last = R + 1 == Rows.size();
            if (C.y() >= Top && (Last || C.y() < Top + 24)) {
                Move(Rows[R], Rows[R]->minimum(), Rows[R]->maximum());
                return;
            }
        }
        return;
    }

    // The volume faders: each strip owns its column from the top of the panel to the fader's end.
    const int Left = TB_Volume[0]->x() - 4;
    const int Pitch = TB_Volume[1]->x() - TB_Volume[0]->x();
    if (P.x() < Left || P.y() <= 10 || P.y() >= TB_Volume[0]->geometry().bottom())
        return;
    const int Strip = (P.x() - Left) / Pitch;
    if (Strip <= 15)
        Move(TB_Volume[Strip], 1, 127);   // the wheel never sets a volume to 0
}

void TMainForm::MoveBarMouseDown(Qt::MouseButton Button)
{
    // The window has no title bar: its top bar drags it.
    if (Button == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
}
