// The mixer's controls beside the strips (controller panel rows, master fader, reset, velocity
// editor, loop switch, record menu and lamp) and the connections of all of them.
#include "QV_Mixer.h"

#include "app/QV_Main.h"
#include "app/QV_RangeSlider.h"
#include "app/QV_Tag.h"
#include "ui/QV_FormKit.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {
// Enter and Escape of the velocity edit, and leaving it.
class TVelocityEditFilter : public QObject
{
public:
    explicit TVelocityEditFilter(TMixer* Mixer) : QObject(Mixer), FMixer(Mixer) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::KeyPress) {
            const int Key = static_cast<QKeyEvent*>(Event)->key();
            if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Escape) {
                FMixer->E_VelocityKeyPress(Key == Qt::Key_Escape ? 27 : 13);
                return true;
            }
        } else if (Event->type() == QEvent::FocusOut) {
            // Another window or a menu taking the focus does not end the typing.
            const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
            if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason)
                FMixer->E_VelocityExit();
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    TMixer* FMixer;
};

QLabel* Grey(QLabel* L)
{
    L->setStyleSheet("color: #d8d8d8;");
    return L;
}

struct TRowSpec
{
    const char* Number;
    const char* Slider;
    const char* Value;
    const char* Hint;
    int Top;
    int Min;
    int Max;
    int Default;
    int Controller;   // 0 for the two SysEx delay rows
};

// Rows at their design tops; the first nine carry the controllers the active strip shows.
constexpr TRowSpec Rows[] = {
    {"10", "TB_Panorama", "L_Panorama", "Panorama", 3, 0, 127, 64, 10},
    {"11", "TB_Expression", "L_Expression", "Expression", 27, 0, 127, 127, 11},
    {"91", "TB_Reverb", "L_Reverb", "Reverb", 51, 0, 127, 40, 91},
    {"93", "TB_Chorus", "L_Chorus", "Chorus", 75, 0, 127, 0, 93},
    {"71", "TB_Controller71", "L_Ctrl71", "Harmonics", 104, 0, 127, 64, 71},
    {"72", "TB_Controller72", "L_Ctrl72", "Release time", 128, 0, 127, 64, 72},
    {"73", "TB_Controller73", "L_Ctrl73", "Attack time", 152, 0, 127, 64, 73},
    {"74", "TB_Controller74", "L_Ctrl74", "Brightness", 176, 0, 127, 64, 74},
    {"94", "TB_Controller94", "L_Ctrl94", "Delay", 205, 0, 127, 0, 94},
    {"Tm", "DelayTimeSysex", "L_DelayTimeSysex", "Delay Time", 229, 70, 115, 70, 0},
    {"Fb", "DelayFeedbackSysex", "L_DelayFeedbackSysex", "Delay Feedback", 253, 64, 127, 70, 0},
};
}

void TMixer::CreateControls()
{
    // Controller panel: number label, slider (21 high) and value label per row.
    QWidget* Panel = Form.Panel_Controllers;
    std::array<QSlider*, 11> Sliders{};
    for (std::size_t R = 0; R < std::size(Rows); ++R) {
        const TRowSpec& Spec = Rows[R];
        Grey(NewLabel(Panel, QString("L_CtrlNumber") + Spec.Slider, Spec.Number, 4, Spec.Top + 3, 22, 16));
        auto* Slider = Placed(new QSlider(Qt::Horizontal, Panel), Spec.Slider, 28, Spec.Top, 200, 21);
        Slider->setRange(Spec.Min, Spec.Max);
        Slider->setValue(Spec.Default);
        Slider->setToolTip(Spec.Hint);
        const int Shown = Spec.Controller == 10 ? Spec.Default - 64 : Spec.Default;
        QLabel* Value = Grey(NewLabel(Panel, Spec.Value, QString::number(Shown), 232, Spec.Top + 3, 40, 16));
        Sliders[R] = Slider;
        if (R < ControllerRows.size())
            ControllerRows[R] = {Spec.Controller, Spec.Default, Slider, Value};
    }
    TB_Panorama = Sliders[0];
    TB_Expression = Sliders[1];
    TB_Reverb = Sliders[2];
    TB_Chorus = Sliders[3];
    TB_Controller71 = Sliders[4];
    TB_Controller72 = Sliders[5];
    TB_Controller73 = Sliders[6];
    TB_Controller74 = Sliders[7];
    TB_Controller94 = Sliders[8];
    DelayTimeSysex = Sliders[9];
    DelayFeedbackSysex = Sliders[10];
    connect(DelayTimeSysex, &QSlider::valueChanged, this, &TMixer::DelayTimeSysexChange);
    connect(DelayFeedbackSysex, &QSlider::valueChanged, this, &TMixer::DelayFeedbackSysexChange);
    for (QSlider* Slider : {DelayTimeSysex, DelayFeedbackSysex})
        connect(Slider, &QSlider::sliderReleased, this, &TMixer::TB_PanoramaMouseUp);
    for (std::size_t R = 0; R < ControllerRows.size(); ++R) {
        QSlider* Slider = ControllerRows[R].Slider;
        connect(Slider, &QSlider::valueChanged, this, [this, R] { TB_ControllerChange(static_cast<int>(R)); });
        connect(Slider, &QSlider::sliderReleased, this, &TMixer::TB_PanoramaMouseUp);
    }

    QWidget* Strip = Form.Panel_Sliders;
    Form.Panel_MidiRouting->resize(380, Form.Panel_MidiRouting->height());
    TB_MasterVol = Placed(new QSlider(Qt::Vertical, Strip), "TB_MasterVol", 986, 286, 22, 130);
    TB_MasterVol->setRange(-32, 32);
    TB_MasterVol->setValue(0);
    TB_MasterVol->setToolTip("Master Volume");
    TB_MasterVol->setEnabled(false);
    SetTag(TB_MasterVol, -1);
    Img_ResetBack = Named(new QPushButton(Strip), "Img_ResetBack");
    Img_ResetBack->setGeometry(900, 282, 60, 32);
    Img_ResetBack->setFlat(true);
    Btn_Reset = Placed(new TBitmapButton("Reset", Strip), "Btn_Reset", 904, 286, 52, 24);
    Btn_Reset->ShowBitmap(Form.GUIBitmapList, 6);
    SetTag(Btn_Reset, 0);
    L_Rec = Grey(NewLabel(Strip, "L_Rec", "REC", 600, 262, 30, 16));
    SetTag(L_Rec, 0);
    SetFontColor(L_Rec, BgrColor(0x61574C));

    // Velocity range editor, over the lower part of the strips.
    VelocityEditor = Placed(new TSkinPanel(Strip), "VelocityEditor", 0, 150, 300, 104);
    static_cast<TSkinPanel*>(VelocityEditor)->SetColor(QColor(40, 44, 52));
    SetTag(VelocityEditor, -1);
    L_VelocityEditorCh = Grey(NewLabel(VelocityEditor, "L_VelocityEditorCh", "Ch", 4, 4, 20, 16));
    L_VelocityEditorMidiCh = Grey(NewLabel(VelocityEditor, "L_VelocityEditorMidiCh", "1", 24, 4, 24, 16));
    VelocityRangeSlider = Placed(new TRangeSlider(VelocityEditor), "VelocityRangeSlider", 20, 34, 262, 44);
    VelocityRangeSlider->SetRange(1, 127);
    VelocityRangeSlider->SetMaxPosition(100);
    VelocityRangeSlider->SetMinPosition(40);
    L_VelocityNewMax = Grey(NewLabel(VelocityEditor, "L_VelocityNewMax", "100", 246, 20, 30, 14));
    L_VelocityNewMin = Grey(NewLabel(VelocityEditor, "L_VelocityNewMin", "40", 100, 80, 30, 14));
    L_VelocityNewMin->setAlignment(Qt::AlignRight);
    const std::tuple<QLabel**, const char*, const char*, const char*> Markers[] = {
        {&Sh_VelocityOrgMax, "Sh_VelocityOrgMax", "Max", "#d03030"},
        {&Sh_VelocityOrgMin, "Sh_VelocityOrgMin", "Min", "#3060d0"},
        {&Sh_VelocityOrgMean, "Sh_VelocityOrgMean", "Mittelwert", "#9040b0"}};
    for (const auto& [Field, Name, Hint, Colour] : Markers) {
        *Field = NewLabel(VelocityEditor, Name, QString(), 0, 24, 9, 9);
        (*Field)->setToolTip(Hint);
        (*Field)->setStyleSheet(QString("background: %1; border-radius: 3px;").arg(Colour));
    }
    Btn_CloseVelocityEditor = NewButton(VelocityEditor, "Btn_CloseVelocityEditor", "OK", 250, 80, 44, 20);
    VelocityEditor->hide();
    // The velocity offsets: the edit laid over a strip's label, the timer of a held button.
    E_Velocity = Named(new QLineEdit(Strip), "E_Velocity");
    E_Velocity->setAlignment(Qt::AlignCenter);
    E_Velocity->setFrame(false);
    E_Velocity->setMaxLength(4);
    E_Velocity->setStyleSheet("background: #303034; color: white;");
    E_Velocity->hide();
    SetTag(E_Velocity, 0);
    VelocityTimer = Named(new QTimer(this), "VelocityTimer");
    for (TChannelStrip& S : Strips) {
        S.TransposeMinus->ShowBitmap(Form.MixerBitmapList, 9);
        S.TransposePlus->ShowBitmap(Form.MixerBitmapList, 11);
    }
    UpdateEventListTimer = Named(new QTimer(this), "UpdateEventListTimer");
    UpdateEventListTimer->setInterval(660);
    UpdateEventListTimer->setSingleShot(true);   // fires once per enabling

    // The loop panel under its cover: the cover slides away to open it, Btn_Loop stays below.
    QWidget* Cover = Form.Panel_LoopCover;
    Panel_Loop = Placed(new TSkinPanel(Cover->parentWidget()), "Panel_Loop", Cover->x() + 2, Cover->y(), Cover->width() - 4, 86);
    for (QWidget* W : std::initializer_list<QWidget*>{Form.L_LoopStart, Form.E_LoopStart, Form.L_LoopLength,
                                                      Form.E_LoopLength, Form.L_ActiveteLoop}) {
        const QPoint At = W->pos();
        W->setParent(Panel_Loop);
        W->move(At.x() - 2, At.y());
    }
    Btn_ActivateLoop = Placed(new TBitmapButton("", Panel_Loop), "Btn_ActivateLoop", 58, 62, 22, 20);
    Btn_ActivateLoop->ShowBitmap(Form.GUIBitmapList, 6);
    Form.Btn_Loop->setParent(Cover->parentWidget());
    Form.Btn_Loop->move(Cover->x() + 4, Cover->y() + 132);
    Form.Btn_Loop->show();
    Cover->raise();
    LoopPanelTimer = Named(new QTimer(this), "LoopPanelTimer");
    LoopPanelTimer->setInterval(6);
    LoopPanelTimer->setTimerType(Qt::PreciseTimer);

    PopupMenu_RecTranspose = Named(new QMenu(&Form), "PopupMenu_RecTranspose");
    PMRT_Info = NewItem(PopupMenu_RecTranspose, "PMRT_Info", "Transpose");
    PMRT_Info->setEnabled(false);
    const std::pair<const char*, int> Items[] = {{"PMRT_m24", -24}, {"PMRT_m12", -12}, {"PMRT_Null", 0},
                                                 {"PMRT_p12", 12}, {"PMRT_p24", 24}};
    for (std::size_t I = 0; I < PMRT_Items.size(); ++I) {
        const int Value = Items[I].second;
        const QString Caption = Value == 0 ? QStringLiteral("   0") : (Value > 0 ? "+" : "") + QString::number(Value);
        PMRT_Items[I] = NewItem(PopupMenu_RecTranspose, Items[I].first, Caption);
        PMRT_Items[I]->setData(Value);   // the item's tag
    }
    MidiInMonitorTimer = Named(new QTimer(this), "MidiInMonitorTimer");
    MidiInMonitorTimer->setInterval(100);

    // The channel menu of the strips' channel labels; no item for the drum channel 10.
    PopupMenu_Channels = Named(new QMenu(Form.Panel_Sliders), "PopupMenu_Channels");
    for (int C = 0; C < 16; ++C) {
        if (C == 9)
            continue;
        PM_MidiChannel[C] = PopupMenu_Channels->addAction(QString::number(C + 1));
        PM_MidiChannel[C]->setObjectName("PM_MidiChannel" + QString::number(C).rightJustified(2, '0'));
        PM_MidiChannel[C]->setCheckable(true);
        connect(PM_MidiChannel[C], &QAction::triggered, this, [this, C] { PM_MidiChannelClick(C); });
    }

    // --- Connections ---
    auto* Mouse = new TStripMouseFilter(this);
    Mouse->OnPress = [this](QObject* Target, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers) {
        const QString Name = Target->objectName();
        const int Strip = GetTag(Target);
        if (Name.startsWith("TB_Volume"))
            TB_Volume00MouseDown(Strip, Button);
        else if (Name.startsWith("Btn_Mute"))
            Btn_Mute00MouseDown(Strip, Button, Modifiers);
        else if (Name.startsWith("Btn_Solo"))
            Btn_Solo00MouseDown(Strip, Button, Modifiers);
        else if (Name.startsWith("Btn_Rec"))
            Btn_Rec00MouseDown(Strip, Button, Modifiers);
        else if (Name.startsWith("L_Velocity"))
            L_Velocity00MouseDown(Strip, Button, Modifiers);
        else if (Name.startsWith("TransposeMinus"))
            TransposeMinus00MouseDown(Strip);
        else if (Name.startsWith("TransposePlus"))
            TransposePlus00MouseDown(Strip);
        else if (Target == TB_MasterVol)
            TB_MasterVolMouseDown();
        else if (Target == Btn_ActivateLoop)
            Btn_ActivateLoopMouseDown();
        else if (Target == L_Rec)
            L_RecMouseDown(Button);
        else if (Name.startsWith("L_MidiChannel") && Button == Qt::LeftButton && Strip != 9)
            L_MidiChannel00Click(Strip);
    };
    Mouse->OnRelease = [this](QObject* Target) {
        const QString Name = Target->objectName();
        if (Name.startsWith("TB_Volume"))
            TB_Volume00MouseUp();
        else if (Name.startsWith("L_Velocity"))
            L_Velocity00MouseUp();
        else if (Name.startsWith("TransposeMinus"))
            TransposeMinus00MouseUp(GetTag(Target));
        else if (Name.startsWith("TransposePlus"))
            TransposePlus00MouseUp(GetTag(Target));
        else if (Target == TB_MasterVol)
            TB_MasterVolMouseUp();
        else if (Target == Btn_ActivateLoop)
            Btn_ActivateLoopMouseUp();
    };
    Mouse->OnDoubleClick = [this](QObject* Target) {
        if (Target->objectName().startsWith("FL_Volume"))
            FL_Volume00DblClick(GetTag(Target));
        else if (Target->objectName().startsWith("L_Velocity"))
            L_Velocity00DblClick(GetTag(Target));
        else if (Target == Form.L3_ActiveInstrument)
            L3_ActiveInstrumentDblClick();
    };
    for (TChannelStrip& S : Strips) {
        for (QObject* W : std::initializer_list<QObject*>{S.TB_Volume, S.Btn_Mute, S.Btn_Solo, S.Btn_Rec, S.L_Velocity,
                                                          S.FL_Volume, S.L_MidiChannel, S.TransposeMinus,
                                                          S.TransposePlus})
            W->installEventFilter(Mouse);
        const int Index = S.Index;
        connect(S.TB_Volume, &QSlider::valueChanged, this, [this, Index] { RunTrapped([&] { TB_Volume00Change(Index); }); });
        // A click from code (no mouse event) counts as a plain left click.
        connect(S.Btn_Mute, &QPushButton::clicked, this, [this, Index] {
            RunTrapped([&] { Btn_Mute00MouseDown(Index, Qt::LeftButton, {}); });
        });
        connect(S.Btn_Solo, &QPushButton::clicked, this, [this, Index] {
            RunTrapped([&] { Btn_Solo00MouseDown(Index, Qt::LeftButton, {}); });
        });
        connect(S.Btn_Rec, &QPushButton::clicked, this, [this, Index] {
            RunTrapped([&] { Btn_Rec00MouseDown(Index, Qt::LeftButton, {}); });
        });
    }
    for (QObject* W : std::initializer_list<QObject*>{TB_MasterVol, Btn_ActivateLoop, L_Rec, Form.L3_ActiveInstrument})
        W->installEventFilter(Mouse);
    connect(TB_MasterVol, &QSlider::valueChanged, this, &TMixer::TB_MasterVolChange);
    connect(Btn_Reset, &QPushButton::clicked, this, &TMixer::Btn_ResetClick);
    connect(Img_ResetBack, &QPushButton::clicked, this, &TMixer::Btn_ResetClick);
    connect(VelocityRangeSlider, &TRangeSlider::MaxPosChange, this, &TMixer::VelocityRangeSliderMaxPosChange);
    connect(VelocityRangeSlider, &TRangeSlider::MinPosChange, this, &TMixer::VelocityRangeSliderMinPosChange);
    connect(Btn_CloseVelocityEditor, &QPushButton::clicked, this, &TMixer::Btn_CloseVelocityEditorClick);
    connect(UpdateEventListTimer, &QTimer::timeout, this, &TMixer::UpdateEventListTimerTimer);
    connect(VelocityTimer, &QTimer::timeout, this, &TMixer::VelocityTimerTimer);
    connect(E_Velocity, &QLineEdit::textChanged, this, &TMixer::E_VelocityChange);
    E_Velocity->installEventFilter(new TVelocityEditFilter(this));
    connect(Form.E_LoopStart, &QLineEdit::textChanged, this, &TMixer::E_LoopStartChange);
    connect(Form.E_LoopLength, &QLineEdit::textChanged, this, &TMixer::E_LoopLengthChange);
    connect(Btn_ActivateLoop, &QPushButton::clicked, this, [this] {
        Btn_ActivateLoopMouseDown();
        Btn_ActivateLoopMouseUp();
    });
    for (QAction* Item : PMRT_Items)
        connect(Item, &QAction::triggered, this, [this, Item] { PMRT_NullClick(Item); });
    for (QAction* Item : {Form.PMRM_Exchange, Form.PMRM_Mix})
        connect(Item, &QAction::triggered, this, [this, Item] { PMRM_MixClick(Item); });
    connect(MidiInMonitorTimer, &QTimer::timeout, this, &TMixer::MidiInMonitorTimerTimer);
    connect(LoopPanelTimer, &QTimer::timeout, this, &TMixer::LoopPanelTimerTimer);
}

void TMixer::SetEnglishTexts()
{
    Sh_VelocityOrgMean->setToolTip("Mean");
    PMRT_Info->setText("Transpose");
}
