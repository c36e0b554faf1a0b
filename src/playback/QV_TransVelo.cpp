#include "QV_TransVelo.h"

#include "app/QV_Tag.h"
#include "editors/QV_KeyEditor.h"
#include "editors/QV_TracksEditor.h"
#include "platform/Clock.h"
#include "playback/QV_MidiPlayer.h"
#include "playback/QV_VirtualKeys.h"
#include "song/QV_SongFields.h"
#include "ui/QV_FormKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>

TTransVeloForm* TransVeloForm = nullptr;

namespace {
QSpinBox* NewValueEdit(QWidget* Parent, const QString& Name, int X, int Y)
{
    auto* Edit = Placed(new QSpinBox(Parent), Name, X, Y, 56, 24);
    Edit->setRange(-100, 100);
    Edit->setValue(0);
    Edit->setEnabled(false);
    // The edit steps by press and hold and by the wheel, not by spin buttons.
    Edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Edit->setContextMenuPolicy(Qt::NoContextMenu);
    if (auto* Line = Edit->findChild<QLineEdit*>()) {
        Line->setMaxLength(4);
        Line->setContextMenuPolicy(Qt::NoContextMenu);
    }
    return Edit;
}
} // namespace

TTransVeloForm::TTransVeloForm(TSongFields* Song, QWidget* Parent) : QDialog(Parent), FSong(Song)
{
    setObjectName("TransVeloForm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Transpose / Velocity");
    setModal(false);
    setFixedSize(300, 212);

    GB_Transpose = Placed(new QGroupBox(this), "GB_Transpose", 8, 6, 284, 56);
    CB_Transpose = Placed(new QCheckBox("Transpose", GB_Transpose), "CB_Transpose", 10, 20, 110, 24);
    E_Transpose = NewValueEdit(GB_Transpose, "E_Transpose", 130, 20);
    L_Semitones = NewLabel(GB_Transpose, "L_Semitones", QString::fromUtf8("Halbtöne"), 194, 24, 80, 18);
    L_Semitones->setEnabled(false);

    GB_Velocity = Placed(new QGroupBox(this), "GB_Velocity", 8, 68, 284, 92);
    CB_Velocity = Placed(new QCheckBox(QString::fromUtf8("Anschlagstärke / Velocity"), GB_Velocity), "CB_Velocity", 10, 18, 200, 24);
    E_Velocity = NewValueEdit(GB_Velocity, "E_Velocity", 130, 54);
    L_Velocity = NewLabel(GB_Velocity, "L_Velocity", "Wert", 194, 58, 80, 18);
    L_Velocity->setEnabled(false);
    CB_VelocityMode = Placed(new QComboBox(GB_Velocity), "CB_VelocityMode", 10, 54, 112, 24);
    CB_VelocityMode->addItems({"Kompr./Expand.", "Add./Sub.", "Begrenzung"});
    CB_VelocityMode->setCurrentIndex(1);
    CB_VelocityMode->setEnabled(false);

    Btn_Undo = NewButton(this, "Btn_Undo", QString::fromUtf8("Rückgängig"), 8, 172, 90, 28);
    Btn_Undo->setEnabled(false);
    Btn_Execute = NewButton(this, "Btn_Execute", QString::fromUtf8("Ausführen"), 104, 172, 90, 28);
    Btn_Close = NewButton(this, "Btn_Close", "Schliessen", 200, 172, 90, 28);
    // Enter is a transport key here, not the default button.
    for (QPushButton* B : {Btn_Undo, Btn_Execute, Btn_Close}) {
        B->setAutoDefault(false);
        B->setDefault(false);
    }

    TransposeTimer = Named(new QTimer(this), "TransposeTimer");
    VelocityTimer = Named(new QTimer(this), "VelocityTimer");
    PM_Transpose = Named(new QMenu(this), "PM_Transpose");
    PM_Velocity = Named(new QMenu(this), "PM_Velocity");

    for (QSpinBox* Edit : {E_Transpose, E_Velocity}) {
        Edit->installEventFilter(this);
        if (auto* Line = Edit->findChild<QLineEdit*>()) {
            Line->installEventFilter(this);
            Line->setMouseTracking(true);
        }
    }

    FormCreate();

    connect(CB_Transpose, &QCheckBox::toggled, this, &TTransVeloForm::CB_TransposeCheckedStateChanged);
    connect(CB_Velocity, &QCheckBox::toggled, this, &TTransVeloForm::CB_VelocityCheckedStateChanged);
    connect(Btn_Execute, &QPushButton::clicked, this, &TTransVeloForm::Btn_ExecuteClick);
    connect(Btn_Undo, &QPushButton::clicked, this, &TTransVeloForm::Btn_UndoClick);
    connect(Btn_Close, &QPushButton::clicked, this, &TTransVeloForm::Btn_CloseClick);
    connect(TransposeTimer, &QTimer::timeout, this, &TTransVeloForm::TransposeTimerTimer);
    connect(VelocityTimer, &QTimer::timeout, this, &TTransVeloForm::VelocityTimerTimer);
}

void TTransVeloForm::FormCreate()
{
    SetTag(this, 0);
}

int TTransVeloForm::Opener() const
{
    return GetTag(this);
}

void TTransVeloForm::ShowFor(int NewOpener, QWidget* Owner, bool Centre)
{
    SetTag(this, NewOpener);
    // The undo button takes back the change of the editor it was made for only.
    Btn_Undo->setEnabled(FUndoPending && NewOpener == FUndoOpener);
    if (Centre && Owner)
        move(Owner->geometry().center() - rect().center());
    show();
    raise();
}

void TTransVeloForm::Btn_ExecuteClick()
{
    const int TranspValue = CB_Transpose->isChecked() ? E_Transpose->value() : 0;
    const int VeloValue = CB_Velocity->isChecked() ? E_Velocity->value() : 0;
    if (TranspValue == 0 && VeloValue == 0)
        return;
    if (Opener() == KeyEditorOpener && KeyEditorForm)
        KeyEditorForm->ModifyTansposeVelocity(TranspValue, VeloValue);
    else if (Opener() == TracksEditorOpener && TracksEditorForm)
        TracksEditorForm->ModifyTansposeVelocity(TranspValue, VeloValue);
    else
        return;   // no editor took the change: nothing to undo
    FUndoOpener = Opener();
    FUndoPending = true;
    Btn_Undo->setEnabled(true);
}

void TTransVeloForm::Btn_UndoClick()
{
    if (Opener() == KeyEditorOpener && KeyEditorForm)
        KeyEditorForm->PM_UndoClick();
    else if (Opener() == TracksEditorOpener && TracksEditorForm)
        TracksEditorForm->RestoreMidiAndClips();
    FUndoPending = false;
    Btn_Undo->setEnabled(false);
}

void TTransVeloForm::Btn_CloseClick()
{
    SetTag(this, 0);
    hide();
}

void TTransVeloForm::CB_TransposeCheckedStateChanged(bool AChecked)
{
    E_Transpose->setEnabled(AChecked);
    L_Semitones->setEnabled(AChecked);
}

void TTransVeloForm::CB_VelocityCheckedStateChanged(bool AChecked)
{
    E_Velocity->setEnabled(AChecked);
    L_Velocity->setEnabled(AChecked);
}

void TTransVeloForm::EditMouseDown(QSpinBox* Edit, Qt::MouseButton Button)
{
    int& Delta = Edit == E_Transpose ? fTransposeDelta : fVelocityDelta;
    if (Button == Qt::LeftButton)
        Delta = -1;
    else if (Button == Qt::RightButton)
        Delta = 1;
    QTimer* Timer = Edit == E_Transpose ? TransposeTimer : VelocityTimer;
    Timer->setInterval(500);
    Timer->start();
}

void TTransVeloForm::EditMouseUp(QSpinBox* Edit)
{
    (Edit == E_Transpose ? TransposeTimer : VelocityTimer)->stop();
}

void TTransVeloForm::StepHeld(QSpinBox* Edit, QTimer* Timer, int Delta)
{
    const int V = Edit->value();
    if ((V == -100 && Delta == -1) || (V == 100 && Delta == 1)) {
        Timer->stop();
        return;
    }
    Edit->setValue(V + Delta);
    Timer->setInterval(100);
}

void TTransVeloForm::TransposeTimerTimer()
{
    StepHeld(E_Transpose, TransposeTimer, fTransposeDelta);
}

void TTransVeloForm::VelocityTimerTimer()
{
    StepHeld(E_Velocity, VelocityTimer, fVelocityDelta);
}

void TTransVeloForm::FormMouseWheel(Qt::MouseButtons Buttons, int WheelDelta)
{
    if (Buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))
        return;
    const std::uint32_t Now = timeGetTime();
    const std::uint32_t Previous = fPrevWheelTime;
    fPrevWheelTime = Now;
    if (Now - Previous < 25)
        return;
    for (auto [Over, Edit] : {std::pair{fOverTranspose, E_Transpose}, std::pair{fOverVelocity, E_Velocity}}) {
        if (!Over)
            continue;
        const int V = Edit->value();
        if (WheelDelta <= 0 && V > Edit->minimum())
            Edit->setValue(V - 1);
        else if (WheelDelta > 0 && V < Edit->maximum())
            Edit->setValue(V + 1);
    }
}

void TTransVeloForm::FormKeyPress(QChar& Key)
{
    const bool Song = FSong && FSong->MidiFileLoaded;
    switch (Key.unicode()) {
    case '\r':
        if (Song)
            KeyTarget.Command(TKeyCommand::PlayButtonClick);
        Key = QChar(0);
        break;
    case '0':
        if (Song)
            KeyTarget.Command(TKeyCommand::StopButtonClick);
        Key = QChar(0);
        break;
    case '9':
        if (Song && MidiPlayer && KeyTarget.SetTrackBar)
            KeyTarget.SetTrackBar(MidiPlayer->LastPlayTimePosition);
        Key = QChar(0);
        break;
    case 27:
        hide();   // the opener stays in Tag
        Key = QChar(0);
        break;
    default:
        break;
    }
}

void TTransVeloForm::keyPressEvent(QKeyEvent* Event)
{
    QChar Key = Event->key() == Qt::Key_Escape                                  ? QChar(27)
                : Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter ? QChar('\r')
                : Event->text().isEmpty()                                       ? QChar(0)
                                                                                : Event->text().at(0);
    if (Key.isNull())
        return QDialog::keyPressEvent(Event);
    FormKeyPress(Key);
    if (!Key.isNull())
        QDialog::keyPressEvent(Event);
}

bool TTransVeloForm::eventFilter(QObject* Watched, QEvent* Event)
{
    QSpinBox* Edit = nullptr;
    for (QSpinBox* E : {E_Transpose, E_Velocity})
        if (Watched == E || Watched->parent() == E)
            Edit = E;
    if (!Edit)
        return QDialog::eventFilter(Watched, Event);
    bool& Over = Edit == E_Transpose ? fOverTranspose : fOverVelocity;
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        EditMouseDown(Edit, static_cast<QMouseEvent*>(Event)->button());
        break;
    case QEvent::MouseButtonRelease:
        EditMouseUp(Edit);
        break;
    case QEvent::MouseMove:
        if (auto* Line = Edit->findChild<QLineEdit*>())
            Line->deselect();   // no text is selected while the button is held
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        // The edit's own crossing only: moving onto its text field does not leave it.
        if (Watched == Edit)
            Over = Event->type() == QEvent::Enter;
        break;
    case QEvent::Wheel: {
        const auto* Wheel = static_cast<QWheelEvent*>(Event);
        FormMouseWheel(Wheel->buttons(), Wheel->angleDelta().y());
        return true;   // one step per notch, not the edit's own stepping
    }
    default:
        break;
    }
    return QDialog::eventFilter(Watched, Event);
}

#include "moc_QV_TransVelo.cpp"
