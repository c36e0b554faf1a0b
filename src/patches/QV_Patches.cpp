#include "QV_Patches.h"

#include "QV_PreparePatches.h"
#include "QV_VoiceBrowser.h"
#include "QV_VoiceBrowsers.h"
#include "app/QV_Settings.h"
#include "app/QV_Skin.h"
#include "platform/Checked.h"
#include "platform/Dialogs.h"
#include "platform/WindowUnits.h"
#include "playback/QV_MidiPlayer.h"
#include "song/QV_ProgramTitle.h"
#include "song/QV_SongNotifier.h"
#include "ui/QV_FormKit.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWindow>

TPatchesForm* PatchesForm = nullptr;

namespace {
QString Slot2(int N)
{
    return QString("%1").arg(N, 2, 10, QChar('0'));
}

QLabel* RowLabel(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int Tag)
{
    QLabel* L = NewLabel(Parent, Name, Caption, X, Y, W, 16);
    QFont F("Tahoma");
    F.setPixelSize(13);
    L->setFont(F);
    L->setProperty("Tag", Tag);
    SetFontColor(L, Qt::black);
    return L;
}

void PadTo(QString& S, int N)
{
    if (S.size() < N)
        S += QString(N - S.size(), ' ');
}

// The models whose browsers also edit effects: a second browser of them is never opened on top of
// the one shown, it is cancelled first.
bool EditsEffects(int Value)
{
    switch (Value) {
    case 31: case 41: case 54: case 59: case 62: case 70: case 74: case 80: case 87: case 97: case 106: case 108:
        return true;
    default:
        return false;
    }
}
}

TPatchesForm::TPatchesForm(TSongFields* Song, QWidget* Parent) : QWidget(Parent), FSong(Song)
{
    setObjectName("PatchesForm");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    QFont Base("Tahoma");
    Base.setPixelSize(11);
    setFont(Base);
    resize(310, 322);

    Panel = Placed(new TSkinPanel(this), "Panel", 0, 0, 280, 322);
    Panel_Motif = Placed(new TSkinPanel(this), "Panel_Motif", 0, 0, 310, 322);
    Panel_Motif->SetColor(Qt::blue);
    Panel_Motif->hide();
    Mover = Placed(new QLabel(Panel), "Mover", 0, 0, 280, 44);
    Mover->setCursor(Qt::SizeAllCursor);
    Img_Exit = Placed(new TClickImage(Panel), "Img_Exit", 244, 15, 21, 21);
    Img_Exit->setText(QString::fromUtf8("\u2715"));
    Img_Exit->setAlignment(Qt::AlignCenter);
    Img_Exit->setCursor(Qt::PointingHandCursor);
    SetFontColor(Img_Exit, QColor(192, 192, 192));
    Img_Exit->setToolTip("Schliessen");
    L_Print = NewLabel(Panel, "L_Print", "Drucken", 54, 19, 70, 16);
    QFont PrintFont("Verdana");
    PrintFont.setPixelSize(13);
    L_Print->setFont(PrintFont);
    L_Print->setAlignment(Qt::AlignCenter);
    L_Print->setCursor(Qt::PointingHandCursor);
    SetFontColor(L_Print, QColor(192, 192, 192));
    RzPanel = Placed(new QWidget(Panel), "RzPanel", 20, 46, 240, 260);
    RzPanel->setAutoFillBackground(true);
    SetBackColor(RzPanel, BgrColor(15987699));
    for (int N = 0; N < 16; ++N) {
        L_MidiChannel[N] = RowLabel(RzPanel, "L_MidiChannel" + Slot2(N), QString::number(N + 1), 3, 2 + 16 * N, 18, N);
        L_MidiChannel[N]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        L_Patch[N] = RowLabel(RzPanel, "L_Patch" + Slot2(N), "Piano", 38, 2 + 16 * N, 203, N);
        L_Patch[N]->setTextFormat(Qt::PlainText);   // '&' in a voice name is shown, not an accelerator
        L_Patch[N]->setCursor(Qt::PointingHandCursor);
        L_Patch[N]->setEnabled(false);
        L_Patch[N]->installEventFilter(this);
    }
    PopupMenu_InsertPatch = Named(new QMenu(this), "PopupMenu_InsertPatch");
    PM_InsertPatch = NewItem(PopupMenu_InsertPatch, "PM_InsertPatch", QString::fromUtf8("Programmwechsel einfügen"));
    PlusMemo = Named(new QPlainTextEdit(this), "PlusMemo");
    QFont Courier("Courier New");
    Courier.setStyleHint(QFont::Monospace);
    Courier.setPixelSize(19);
    PlusMemo->setFont(Courier);
    PlusMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PlusMemo->hide();
    BuildMotifPanel();

    Mover->installEventFilter(this);
    L_Print->installEventFilter(this);
    L_MidiChannel[0]->installEventFilter(this);
    connect(static_cast<TClickImage*>(Img_Exit), &TClickImage::clicked, this, &TPatchesForm::Img_ExitClick);
    connect(PM_InsertPatch, &QAction::triggered, this, &TPatchesForm::PM_InsertPatchClick);

    SetLayout(false);
    FormCreate();
    if (Song)
        connect(&Song->Notifier(), &TSongNotifier::ChannelActivated, this, [this](int MidiIndex) {
            if (MidiIndex >= 0 && MidiIndex < 16)
                L_Patch[static_cast<std::size_t>(MidiIndex)]->setEnabled(true);
        });
}

void TPatchesForm::FormCreate()
{
    DisplayedMidiIndex = -1;
    ShowInstrumentPatches = false;
    auto* Settings = dynamic_cast<TSettingsFields*>(FSong);
    if (Settings) {
        if (Settings->PatchFormLeft < -9998 || Settings->PatchFormTop < -9998) {
            // The song's fields are the main window's: centre on it when it is one.
            if (const auto* Main = dynamic_cast<const QWidget*>(FSong))
                move(Main->geometry().center() - rect().center());
        } else {
            move(Settings->PatchFormLeft, Settings->PatchFormTop);
        }
    }
    if (FSong && !FSong->IsGerman()) {
        Img_Exit->setToolTip("Close");
        L_Print->setText("Print");
        PM_InsertPatch->setText("Insert program change");
    }
}

int TPatchesForm::DPICalc(int cNumber) const
{
    return DPICalcFor(*this, cNumber);
}

bool TPatchesForm::UsesMotifLayout(const TSongFields& Song)
{
    const int Model = Song.MidiRouting[0].InstrumValue;
    return Song.AutoSysex && (Model == 51 || Model == 69) && Song.MotifDSPsEnabled;
}

void TPatchesForm::SetLayout(bool Motif)
{
    FMotifLayout = Motif;
    TSkinPanel* Host = Motif ? Panel_Motif : Panel;
    for (QWidget* W : {static_cast<QWidget*>(Mover), static_cast<QWidget*>(Img_Exit), static_cast<QWidget*>(L_Print), RzPanel})
        W->setParent(Host);
    Img_Exit->move(DPICalc(Motif ? 274 : 244), Img_Exit->y());
    L_Print->move(DPICalc(Motif ? 128 : 58), L_Print->y());
    RzPanel->setGeometry(DPICalc(Motif ? 90 : 20), RzPanel->y(), DPICalc(Motif ? 200 : 240), RzPanel->height());
    for (QWidget* W : {static_cast<QWidget*>(Mover), static_cast<QWidget*>(Img_Exit), static_cast<QWidget*>(L_Print), RzPanel})
        W->show();
    Panel_Motif->setVisible(Motif);
    Panel->setVisible(!Motif);
    resize(DPICalc(Motif ? 310 : 280), height());
}

void TPatchesForm::SetSkin(const QPixmap& Normal, const QPixmap& Motif)
{
    Panel->SetBackground(Normal);
    Panel_Motif->SetBackground(Motif);
    RzPanel->update();
}

// --- Dispatch ------------------------------------------------------------------------------------

void TPatchesForm::DisplayInstrumentPatches(int MidiIndex)
{
    if (MidiIndex < 0 || MidiIndex > 16)
        throw ERangeError("Channel slot out of range");
    if (!Browsers || !FSong)
        return;
    const TMidiPlayer* Player = Browsers->Player();
    const int Port = Player ? Player->Realtime[static_cast<std::size_t>(MidiIndex)].Port : 0;
    if (Port > 99)
        throw ERangeError("Output port out of range");
    InstrumentValue = FSong->MidiRouting[static_cast<std::size_t>(Port)].InstrumValue;
    // Values past the table use the General MIDI preparation. A browser that was never made (or
    // whose model has no browser built yet) is not prepared: there is nothing to bind.
    const int Prepared = InstrumentValue > 108 ? 0 : InstrumentValue;
    if (MidiIndex < 16)
        if (TVoiceBrowser* B = Browsers->Own(Prepared))
            PreparePatches(*B, {MidiIndex, L_MidiChannel[static_cast<std::size_t>(MidiIndex)]->text(),
                                L_Patch[static_cast<std::size_t>(MidiIndex)]->text()});
    ShowPatchForm(InstrumentValue);
}

void TPatchesForm::ShowPatchForm(int Value)
{
    if (!ShowInstrumentPatches || !Browsers)
        return;
    Browsers->ShowOnly(Browsers->Own(Value));
}

// --- Rows ----------------------------------------------------------------------------------------

void TPatchesForm::L_Patch00DblClick(int MidiIndex)
{
    if (!FSong || !FSong->MidiFileLoaded)
        return;
    if (MidiIndex < 0 || MidiIndex > 15)
        throw ERangeError("Channel slot out of range");
    const TMidiChannelData& D = FSong->MidiData[static_cast<std::size_t>(MidiIndex)];
    if (!D.Active || D.Patch == -1)
        return;
    const int Model = FSong->MidiRouting[0].InstrumValue;
    if (EditsEffects(Model)) {
        if (MidiIndex == DisplayedMidiIndex)
            return;
        // Cancel restores the shown slot's voice and effects; its close sets DisplayedMidiIndex -1.
        if (DisplayedMidiIndex != -1 && Browsers)
            if (TVoiceBrowser* B = Browsers->Own(Model); B && B->isVisible())
                B->Btn_CancelClick();
    }
    DisplayedMidiIndex = MidiIndex;
    ShowInstrumentPatches = true;
    try {
        DisplayInstrumentPatches(MidiIndex);
    } catch (...) {
        ShowInstrumentPatches = false;
        throw;
    }
    ShowInstrumentPatches = false;
}

void TPatchesForm::L_Patch00MouseUp(int MidiIndex, Qt::MouseButton Button, QPoint Pos)
{
    if (!FSong || !FSong->MidiFileLoaded)
        return;
    if (MidiIndex < 0 || MidiIndex > 15)
        throw ERangeError("Channel slot out of range");
    const TMidiChannelData& D = FSong->MidiData[static_cast<std::size_t>(MidiIndex)];
    if (Button != Qt::RightButton || !D.Active || D.PatchEvent) {
        TheHost().FocusMainWindow();
        return;
    }
    PM_InsertPatch->setProperty("Tag", MidiIndex);
    PopupMenu_InsertPatch->popup(L_Patch[static_cast<std::size_t>(MidiIndex)]->mapToGlobal(Pos));
}

void TPatchesForm::PM_InsertPatchClick()
{
    const int I = PM_InsertPatch->property("Tag").toInt();
    const QString N = QString::number(I + 1);
    const QString Text = FSong && FSong->IsGerman()
                             ? QString::fromUtf8("Soll Programmwechsel auf Kanal ") + N + QString::fromUtf8(" eingefügt werden?")
                             : "Insert patch change on channel " + N + "?";
    if (AskYesNo(this, Text, ApplicationTitle()))
        TheHost().InsertPatch(I, 300);
    TheHost().FocusMainWindow();
}

void TPatchesForm::FormMouseUp()
{
    TheHost().FocusMainWindow();
}

// --- Track list ----------------------------------------------------------------------------------

QStringList TPatchesForm::TrackListLines(TSongFields& Song, const std::function<QString(int)>& PatchName)
{
    const bool German = Song.IsGerman();
    const QString File = "\"" + QFileInfo(Song.MidiFileName).fileName() + "\"";
    QStringList Lines{(German ? QString::fromUtf8("Spurenplan für ") : QString("Track list for ")) + File, QString()};
    // A slot without a volume event holds 255, printed as the signed byte it is.
    auto Volume = [&Song](int S) {
        return QString::number(static_cast<std::int8_t>(Song.MidiData[static_cast<std::size_t>(S)].CtrlArray[7].Value));
    };
    if (Song.MidiFileOrgFormat != 0) {
        Lines << "SMF Format 1" << QString()
              << (German ? "Sp  Ka  Pegel Spurname          Instrument" : "Trk Ch  Vol   Track name        Instrument");
        const int Count = std::min<int>(Song.NumberOfSourceTracks, static_cast<int>(Song.MidiTrack.size()));
        for (int T = 1; T < Count; ++T) {
            const TMyTrack& Track = Song.MidiTrack[static_cast<std::size_t>(T)];
            QString Name = Track.TrkName.left(16);
            PadTo(Name, 16);
            const int S = Track.TrkMidiIndex;
            QString Text;
            if (S >= 0 && S <= 15) {
                Text = (T < 10 ? " " : "") + QString::number(T);
                PadTo(Text, 4);
                const int C = Song.MidiData[static_cast<std::size_t>(S)].MidiChannel;
                Text += (C < 9 ? " " : "") + QString::number(C + 1);
                PadTo(Text, 8);
                Text += Volume(S);
                PadTo(Text, 14);
                Text += Name + "  " + PatchName(S);
            } else {
                Text = QString::number(T) + "   -      -\t" + Name + "  -";
            }
            Lines << Text;
        }
    } else {
        Lines << "SMF Format 0" << QString() << (German ? "Kanal   Pegel   Instrument" : "Channel Volume  Instrument");
        for (int S = 0; S < 16; ++S)
            if (Song.MidiData[static_cast<std::size_t>(S)].Active)
                Lines << QString::number(S + 1) + "\t" + Volume(S) + "\t" + PatchName(S);
    }
    return Lines;
}

void TPatchesForm::L_PrintClick()
{
    // A failed print (no printer, no song) ends quietly; the focus goes back all the same.
    try {
        if (FSong) {
            PlusMemo->clear();
            PlusMemo->setPlainText(TrackListLines(*FSong, [this](int S) { return FSong->PatchName(S); }).join('\n'));
            if (PrintPreview)
                PrintPreview(*this);
            else
                ShowPrintPreview();
        }
    } catch (...) {
    }
    TheHost().FocusMainWindow();
}

void TPatchesForm::ShowPrintPreview()
{
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setDocName(ApplicationTitle());
    // Margins in inches: left 0.75 plus the gutter 0.5, right 0.5, top and bottom 0.75.
    Printer.setPageMargins(QMarginsF(1.25, 0.75, 0.5, 0.75), QPageLayout::Inch);
    QPrintPreviewDialog Preview(&Printer, this);
    Preview.setWindowTitle(FSong && FSong->IsGerman() ? " Vorschau" : " Preview");
    connect(&Preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* P) { PlusMemo->document()->print(P); });
    Preview.exec();
}

// --- Closing, moving, keys -----------------------------------------------------------------------

void TPatchesForm::Img_ExitClick()
{
    TheHost().SoundsButtonOff();
    close();
}

void TPatchesForm::closeEvent(QCloseEvent* Event)
{
    if (auto* Settings = dynamic_cast<TSettingsFields*>(FSong)) {
        Settings->PatchFormLeft = x();
        Settings->PatchFormTop = y();
    }
    QWidget::closeEvent(Event);
}

void TPatchesForm::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Escape) {
        Img_ExitClick();
        return;
    }
    TheHost().ForwardKey(this, Event, true);
}

void TPatchesForm::keyReleaseEvent(QKeyEvent* Event)
{
    TheHost().ForwardKey(this, Event, false);
}

void TPatchesForm::mouseReleaseEvent(QMouseEvent* Event)
{
    QWidget::mouseReleaseEvent(Event);
    FormMouseUp();
}

bool TPatchesForm::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto* Label = qobject_cast<QLabel*>(Watched);
    if (!Label)
        return QWidget::eventFilter(Watched, Event);
    const int Tag = Label->property("Tag").toInt();
    const QEvent::Type Type = Event->type();
    if (Type != QEvent::MouseButtonPress && Type != QEvent::MouseButtonRelease && Type != QEvent::MouseButtonDblClick
        && Type != QEvent::MouseMove)
        return QWidget::eventFilter(Watched, Event);
    const auto* Mouse = static_cast<QMouseEvent*>(Event);
    if (Label == Mover) {
        // Dragging the strip drags the borderless window.
        if (Type == QEvent::MouseButtonPress && Mouse->button() == Qt::LeftButton) {
            FDragStart = Mouse->globalPosition().toPoint() - frameGeometry().topLeft();
            if (windowHandle() && windowHandle()->startSystemMove())
                FDragStart = QPoint(-1, -1);
        } else if (Type == QEvent::MouseMove && (Mouse->buttons() & Qt::LeftButton) && FDragStart != QPoint(-1, -1)) {
            move(Mouse->globalPosition().toPoint() - FDragStart);
        } else if (Type == QEvent::MouseButtonRelease) {
            FormMouseUp();
        }
        return false;
    }
    if (Label == L_Print || Label == L_MotifInserts) {
        if (Type == QEvent::MouseButtonRelease && Label->rect().contains(Mouse->position().toPoint()))
            L_PrintClick();
        return false;
    }
    if (Label == L_MidiChannel[0] && Type == QEvent::MouseButtonRelease) {
        FormMouseUp();
        return false;
    }
    if (Tag < 0 || Tag > 15)
        return false;
    const std::size_t P = static_cast<std::size_t>(Tag);
    if (Label == L_Patch[P]) {
        if (Type == QEvent::MouseButtonDblClick) {
            try {
                L_Patch00DblClick(Tag);
            } catch (const ERangeError&) {
                // A port past the routing table opens no browser.
            }
        }
        else if (Type == QEvent::MouseButtonRelease)
            L_Patch00MouseUp(Tag, Mouse->button(), Mouse->position().toPoint());
        return false;
    }
    if (Type != QEvent::MouseButtonPress)
        return false;
    if (Label == MotifInsert[P])
        MotifInsert00MouseDown(Tag);
    else if (Label == L_MotifInsertA[P])
        L_MotifInsertA00MouseDown(Tag);
    else if (Label == L_MotifInsertB[P])
        L_MotifInsertB00MouseDown(Tag);
    else if (Label == L_MotifInsertConnect[P])
        L_MotifInsertConnect00MouseDown(Tag);
    return false;
}

#include "moc_QV_Patches.cpp"
