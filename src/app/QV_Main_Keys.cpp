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
