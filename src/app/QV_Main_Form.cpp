// The main window's form: its controls with their German captions and design positions (design
// pixels at 96 per inch; the client area is 1024 x 747), and the English texts set in code.
#include "QV_Main.h"

#include "app/QV_Mixer.h"
#include "app/QV_Tag.h"
#include "ui/QV_FormKit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
TSkinPanel* Panel(QWidget* Parent, const QString& Name, int X, int Y, int W, int H)
{
    return Placed(new TSkinPanel(Parent), Name, X, Y, W, H);
}

TBitmapButton* PictureButton(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y,
                             int W = 40, int H = 24)
{
    return Placed(new TBitmapButton(Caption, Parent), Name, X, Y, W, H);
}

// The form's labels are light grey on the dark panels.
QLabel* Label(QWidget* Parent, const QString& Name, const QString& Caption, int X, int Y, int W, int H)
{
    QLabel* L = NewLabel(Parent, Name, Caption, X, Y, W, H);
    L->setStyleSheet("color: #d8d8d8;");
    return L;
}

QAction* Separator(QMenu* Menu, const QString& Name)
{
    return Named(Menu->addSeparator(), Name);
}

}

void TMainForm::CreateControls()
{
    auto* Client = Named(new QWidget(this), "Client");
    setCentralWidget(Client);
    Client->setFixedSize(1024, 747);
    setWindowFlag(Qt::FramelessWindowHint);
    QFont F("Tahoma");
    F.setPixelSize(11);
    setFont(F);

    // The menu bar: 33 high in the full window, 45 in the compact one, where the text twins of the
    // picture buttons stand in for the hidden display area.
    Panel_Top = Panel(Client, "Panel_Top", 0, 0, 1024, 33);
    Img_Minimize = Named(new TClickImage(QString::fromUtf8("\u2581"), Panel_Top), "Img_Minimize");
    Img_Minimize->setGeometry(972, 4, 20, 20);
    Img_Minimize->setToolTip("Minimieren");
    Img_Exit = Named(new TClickImage(QString::fromUtf8("\u2715"), Panel_Top), "Img_Exit");
    Img_Exit->setGeometry(998, 4, 20, 20);
    for (QLabel* L : {static_cast<QLabel*>(Img_Minimize), static_cast<QLabel*>(Img_Exit)})
        L->setStyleSheet("color: #d8d8d8; font-size: 14px;");
    Img_Exit->setToolTip("Programm beenden");
    Btn_File = NewButton(Panel_Top, "Btn_File", "Datei", 12, 6, 50, 22);
    Btn_Edit = NewButton(Panel_Top, "Btn_Edit", "Bearbeiten", 62, 6, 85, 22);
    Btn_Options = NewButton(Panel_Top, "Btn_Options", "Einstellungen", 147, 6, 100, 22);
    Btn_Options->setToolTip("Verhalten anpassen");
    Btn_Help = NewButton(Panel_Top, "Btn_Help", "Hilfe", 247, 6, 60, 22);
    Btn_Help->setToolTip("Hilfe anzeigen");
    Btn_SwitchDesign = NewButton(Panel_Top, "Btn_SwitchDesign", "zu Minimal Design", 320, 6, 120, 22);
    Btn_SwitchDesign->setToolTip("Design wechseln");
    // Twins of the picture buttons for the compact window, hidden in the full one.
    Btn_Sounds1 = NewButton(Panel_Top, "Btn_Sounds1", "Sounds", 450, 6, 60, 22);
    Btn_Sounds1->setToolTip("zeige Sounds");
    Btn_EventEditor1 = NewButton(Panel_Top, "Btn_EventEditor1", "Spur", 512, 6, 60, 22);
    Btn_EventEditor1->setToolTip("zeige Listen Editor");
    Btn_Lyrics1 = NewButton(Panel_Top, "Btn_Lyrics1", "Lyrics", 574, 6, 60, 22);
    Btn_Lyrics1->setToolTip("zeige Lyrics");
    Btn_Drums1 = NewButton(Panel_Top, "Btn_Drums1", "Drums", 636, 6, 60, 22);
    Btn_Drums1->setToolTip("zeige Drum-Editor");
    for (QPushButton* B : {Btn_Sounds1, Btn_EventEditor1, Btn_Lyrics1, Btn_Drums1})
        B->hide();
    L_ControllerOverview = Named(new TClickImage("Controller", Panel_Top), "L_ControllerOverview");
    L_ControllerOverview->setGeometry(712, 9, 70, 16);
    L_TrackEqualizer = Named(new TClickImage("Equalizer", Panel_Top), "L_TrackEqualizer");
    L_TrackEqualizer->setGeometry(786, 9, 70, 16);
    L_TrackEqualizer->hide();   // shown by the song load for models with a part-EQ window
    L_VSTi = Named(new TClickImage("VSTi", Panel_Top), "L_VSTi");
    L_VSTi->setGeometry(860, 9, 40, 16);
    for (QLabel* L : {static_cast<QLabel*>(L_ControllerOverview), static_cast<QLabel*>(L_TrackEqualizer),
                      static_cast<QLabel*>(L_VSTi)})
        L->setStyleSheet("color: #d8d8d8;");
    L_DebugTiming = Label(Panel_Top, "L_DebugTiming", "DebugTiming", 904, 9, 60, 16);
    L_DebugTiming->hide();
    L_DebugTimingShow = Label(Panel_Top, "L_DebugTimingShow", "Debug Show", 904, 9, 60, 16);
    L_DebugTimingShow->hide();

    // The display area of the full window: transport, lyrics display and song position on the
    // left, loop panel, then the column of logo, effect panels and picture buttons on the right.
    Panel_Display = Panel(Client, "Panel_Display", 0, 33, 1024, 274);
    Panel_Player = Panel(Panel_Display, "Panel_Player", 68, 4, 340, 64);
    Label(Panel_Player, "L_Tempo", "Tempo", 8, 6, 50, 16);
    BaseTempo = Label(Panel_Player, "BaseTempo", "120", 60, 6, 40, 16);
    Tempo_Minus = PictureButton(Panel_Player, "Tempo_Minus", "-", 8, 26);
    Tempo_Minus->setToolTip("langsamer");
    Tempo_Null = PictureButton(Panel_Player, "Tempo_Null", "0", 50, 26);
    Tempo_Null->setToolTip("original Tempo");
    Tempo_Plus = PictureButton(Panel_Player, "Tempo_Plus", "+", 92, 26);
    Tempo_Plus->setToolTip("schneller");
    Label(Panel_Player, "L_TransposeCaption", "Transpose", 170, 6, 70, 16);
    L_Transpose = Label(Panel_Player, "L_Transpose", "0", 244, 6, 40, 16);
    Transpose_Minus = PictureButton(Panel_Player, "Transpose_Minus", "-", 170, 26);
    Transpose_Minus->setToolTip("ein Halbton niedriger");
    Transpose_Null = PictureButton(Panel_Player, "Transpose_Null", "0", 212, 26);
    Transpose_Null->setToolTip("original Tonart");
    Transpose_Plus = PictureButton(Panel_Player, "Transpose_Plus", "+", 254, 26);
    Transpose_Plus->setToolTip("ein Halbton höher");

    L_FileName = Label(Panel_Display, "L_FileName", QString::fromUtf8("... noch kein Midifile geöffnet ..."),
                       416, 6, 246, 16);
    L_Key = Label(Panel_Display, "L_Key", "Key", 416, 26, 30, 16);
    Key = Label(Panel_Display, "Key", "-", 448, 26, 56, 16);
    Panel_ITModes = Panel(Panel_Display, "Panel_ITModes", 416, 46, 180, 30);
    for (int I = 0; I < 4; ++I) {
        IT_Mode[I] = PictureButton(Panel_ITModes, "IT_Mode" + QString::number(I + 1),
                                   "M" + QString::number(I + 1), 4 + I * 44, 3, 40, 24);
    }
    Panel_ITModes->hide();

    DisplayPanel = Panel(Panel_Display, "DisplayPanel", 68, 81, 595, 155);
    MyMemo = Named(new QPlainTextEdit(DisplayPanel), "MyMemo");
    MyMemo->setGeometry(8, 8, 579, 120);
    MyMemo->setReadOnly(true);
    MyMemo->setFrameStyle(QFrame::NoFrame);
    // Chord lines stand over their syllables only in a fixed-pitch font, unwrapped.
    MyMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MyMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MyMemo->setStyleSheet("background: #141416; color: #e0e0e0;");
    L_BusyLoading = Label(DisplayPanel, "L_BusyLoading",
                          "Bitte warten ........... VST-Instrumente werden geladen", 8, 132, 480, 16);
    L_BusyLoading->hide();
    ProgressBar = Named(new QProgressBar(DisplayPanel), "ProgressBar");
    ProgressBar->setGeometry(490, 136, 97, 8);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();   // shown while a load creates effect windows
    TrackBar = Named(new QSlider(Qt::Horizontal, Panel_Display), "TrackBar");
    TrackBar->setGeometry(68, 244, 595, 22);

    Panel_LoopCover = Panel(Panel_Display, "Panel_LoopCover", 666, 8, 88, 128);
    L_LoopStart = Label(Panel_LoopCover, "L_LoopStart", "Loop", 4, 8, 38, 16);
    L_LoopStart->setToolTip("Loopstart (Takt)");
    E_LoopStart = Named(new QLineEdit("1", Panel_LoopCover), "E_LoopStart");
    E_LoopStart->setGeometry(42, 6, 42, 20);
    E_LoopStart->setToolTip("Loopstart (Takt)");
    L_LoopLength = Label(Panel_LoopCover, "L_LoopLength", QString::fromUtf8("Länge"), 4, 36, 38, 16);
    L_LoopLength->setToolTip(QString::fromUtf8("Looplänge (Takte)"));
    E_LoopLength = Named(new QLineEdit("4", Panel_LoopCover), "E_LoopLength");
    E_LoopLength->setGeometry(42, 34, 42, 20);
    E_LoopLength->setToolTip(QString::fromUtf8("Looplänge (Takte)"));
    L_ActiveteLoop = Label(Panel_LoopCover, "L_ActiveteLoop", "Aktiv", 13, 64, 60, 16);
    Btn_Loop = PictureButton(Panel_LoopCover, "Btn_Loop", "Loop", 4, 90, 80, 28);

    Panel_Logo = Panel(Panel_Display, "Panel_Logo", 850, 60, 56, 48);
    Label(Panel_Logo, "L_Logo", "T13", 8, 14, 40, 20)->setAlignment(Qt::AlignCenter);
    Panel_Buttons = Panel(Panel_Display, "Panel_Buttons", 850, 130, 56, 104);
    Btn_Sounds = PictureButton(Panel_Buttons, "Btn_Sounds", "Sounds", 2, 2, 52, 24);
    Btn_Sounds->setToolTip("zeige Sounds");
    Btn_EventEditor = PictureButton(Panel_Buttons, "Btn_EventEditor", "Liste", 2, 27, 52, 24);
    Btn_EventEditor->setToolTip("zeige Listen Editor");
    Btn_Lyrics = PictureButton(Panel_Buttons, "Btn_Lyrics", "Lyrics", 2, 52, 52, 24);
    Btn_Lyrics->setToolTip("zeige Lyrics");
    Btn_Drums = PictureButton(Panel_Buttons, "Btn_Drums", "Drums", 2, 77, 52, 24);
    Btn_Drums->setToolTip("zeige Drum-Editor");

    // Effect buttons of the Tyros, PSR-S and Motif models: two rows, odd blocks above, so that the
    // panel's width (set per model) cuts off the buttons a model lacks.
    const auto YamahaPanel = [this](TSkinPanel* P, const QString& Infix) {
        const auto At = [](int Column, int Row) { return QPoint(2 + 42 * Column, Row == 0 ? 6 : 44); };
        const auto Make = [&](const QString& Name, const QString& Caption, const QString& Hint, int Tag,
                              QPoint Pos) {
            TBitmapButton* B = PictureButton(P, "Btn_Yamaha" + Infix + Name, Caption, Pos.x(), Pos.y(), 26, 30);
            B->setToolTip(Hint);
            SetTag(B, Tag);
            return B;
        };
        const bool Min = !Infix.isEmpty();
        (Min ? Btn_YamahaMinReverb : Btn_YamahaReverb) = Make("Reverb", "R", "Reverb", 99, At(0, 0));
        (Min ? Btn_YamahaMinChorus : Btn_YamahaChorus) = Make("Chorus", "C", "Chorus", 0, At(0, 1));
        auto& DSP = Min ? Btn_YamahaMinDSP : Btn_YamahaDSP;
        for (int I = 0; I < 6; ++I)
            DSP[I] = Make("DSP" + QString::number(I + 1), QString::number(I + 1), "DSP " + QString::number(I + 1),
                          I + 1, At(1 + I / 2, I % 2));
        (Min ? Btn_YamahaMinMasterEQ : Btn_YamahaMasterEQ) = Make("MasterEQ", "EQ", "Master EQ", 8, At(4, 0));
        DSP[6] = Make("DSP7", "7", "DSP 7", 7, At(4, 1));
        (Min ? Btn_YamahaMinVocalHarmony : Btn_YamahaVocalHarmony) =
            Make("VocalHarmony", "VH", "Vocal Harmony", 0, At(5, 0));
        TBitmapButton* VE = Make("VocalEffect", "VE", "Vocal Effect", 0, At(5, 1));
        VE->raise();   // on the PSR-S970 it moves over the unused block 7
        (Min ? Btn_YamahaMinVocalEffect : Btn_YamahaVocalEffect) = VE;
    };
    Panel_YamahaDSPs = Panel(Panel_Display, "Panel_YamahaDSPs", 800, 60, 155, 80);
    YamahaPanel(Panel_YamahaDSPs, QString());
    Panel_YamahaDSPsExtra = Panel(Panel_YamahaDSPs, "Panel_YamahaDSPsExtra", 145, 0, 10, 80);
    Panel_YamahaDSPsExtra->lower();   // the panel's right edge, behind the buttons
    Panel_YamahaDSPs->hide();
    Panel_YamahaDSPsMin = Panel(Panel_Display, "Panel_YamahaDSPsMin", 811, 60, 150, 80);
    YamahaPanel(Panel_YamahaDSPsMin, "Min");
    Panel_YamahaDSPsMinExtra = Panel(Panel_YamahaDSPsMin, "Panel_YamahaDSPsMinExtra", 140, 0, 10, 80);
    Panel_YamahaDSPsMinExtra->lower();
    Panel_YamahaDSPsMin->hide();

    // Effect buttons of Genos, Genos2 and the PSR-SX models: 16 blocks in two rows, the other
    // effects below (moved up for the PSR-SX900, which has six blocks).
    Panel_GenosDSPs = Panel(Panel_Display, "Panel_GenosDSPs", 758, 5, 240, 150);
    for (int I = 0; I < 16; ++I) {
        Btn_GenosDSP[I] = PictureButton(Panel_GenosDSPs, "Btn_GenosDSP" + QString::number(I + 1),
                                        QString::number(I + 1), 4 + (I % 8) * 29, I < 8 ? 6 : 34, 27, 24);
        Btn_GenosDSP[I]->setToolTip("DSP " + QString::number(I + 1));
        SetTag(Btn_GenosDSP[I], I + 1);
    }
    const struct { TBitmapButton*& Button; const char* Name; const char* Caption; const char* Hint; } Genos[] = {
        {Btn_GenosReverb, "Btn_GenosReverb", "R", "Reverb"},
        {Btn_GenosChorus, "Btn_GenosChorus", "C", "Chorus"},
        {Btn_GenosVariation, "Btn_GenosVariation", "Va", "Variation"},
        {Btn_GenosMasterEQ, "Btn_GenosMasterEQ", "EQ", "Master EQ"},
        {Btn_GenosVocalHarmony, "Btn_GenosVocalHarmony", "VH", "Vocal Harmony"},
        {Btn_GenosVocalEffect, "Btn_GenosVocalEffect", "VE", "Vocal Effect"},
    };
    for (int I = 0; I < 6; ++I) {
        Genos[I].Button = PictureButton(Panel_GenosDSPs, Genos[I].Name, Genos[I].Caption, 4 + I * 39, 120, 36, 24);
        Genos[I].Button->setToolTip(Genos[I].Hint);
        SetTag(Genos[I].Button, 0);
    }
    Panel_GenosDSPs->hide();   // shown for the models that have these blocks

    // Channel strips; the compact window moves this panel up under the menu bar.
    Panel_Sliders = Panel(Client, "Panel_Sliders", 0, 307, 1024, 430);
    Mixer = new TMixer(*this);
    Mixer->CreateStrips(Panel_Sliders);
    for (int C = 0; C < 16; ++C) {
        const TChannelStrip& S = Mixer->Strips[C];
        L_MChannel[C] = S.L_MChannel;
        Btn_Mute[C] = S.Btn_Mute;
        Btn_Solo[C] = S.Btn_Solo;
        Btn_Rec[C] = S.Btn_Rec;
        L_MidiChannels[C] = S.L_MidiChannel;
        TB_Volume[C] = S.TB_Volume;
        Vol1Gauge[C] = S.Vol1Gauge;
        Vol2Gauge[C] = S.Vol2Gauge;
        FL_Volume[C] = S.FL_Volume;
        L_Velocity[C] = S.L_Velocity;
    }
    L1_ActiveMidiIndex = Label(Panel_Sliders, "L1_ActiveMidiIndex", "Aktiver Midikanal", 8, 262, 140, 16);
    L_MidiChannel = Label(Panel_Sliders, "L_MidiChannel", "1", 150, 262, 40, 16);
    L3_ActiveMidiIndex = Label(Panel_Sliders, "L3_ActiveMidiIndex", "Aktiver Midikanal", 8, 262, 140, 16);
    L3_ActiveMidiIndex->hide();
    L3_ActiveInstrument = Label(Panel_Sliders, "L3_ActiveInstrument", "", 200, 262, 300, 16);
    L3_ActiveInstrument->hide();
    L_Value = Label(Panel_Sliders, "L_Value", "Value", 520, 262, 60, 16);
    Panel_Controllers = Panel(Panel_Sliders, "Panel_Controllers", 8, 282, 500, 140);
    Panel_MidiRouting = Panel(Panel_Sliders, "Panel_MidiRouting", 516, 282, 500, 140);
    L_MidiRouting = Label(Panel_MidiRouting, "L_MidiRouting", "", 8, 8, 480, 16);

    // The bottom edge: 10 pixels in both layouts.
    Panel_Bottom = Panel(Client, "Panel_Bottom", 0, 737, 1024, 10);
    DummyTrackBar = Named(new QSlider(Qt::Horizontal, Panel_Bottom), "DummyTrackBar");
    DummyTrackBar->setGeometry(0, 0, 1, 1);
    // The compact window's taller menu bar covers the display area, and the strips cover the rest.
    Panel_Top->raise();

    AutoloadTimer = new QTimer(this);
    AutoloadTimer->setObjectName("AutoloadTimer");
    AutoloadTimer->setInterval(300);
    DisplayMessageTimer = new QTimer(this);
    DisplayMessageTimer->setObjectName("DisplayMessageTimer");
    DisplayMessageTimer->setInterval(500);
    setAcceptDrops(true);
    CreateTransport();
}

void TMainForm::CreateMenus()
{
    PopupMenu_File = Named(new QMenu(this), "PopupMenu_File");
    PMF_MidifileNew = NewItem(PopupMenu_File, "PMF_MidifileNew", "Neu");
    PMF_MidifileOpen = NewItem(PopupMenu_File, "PMF_MidifileOpen", QString::fromUtf8("Öffnen"));
    PMF_MidifileSave = NewItem(PopupMenu_File, "PMF_MidifileSave", "Speichern");
    PMF_MidifileSaveAs = NewItem(PopupMenu_File, "PMF_MidifileSaveAs", "Speichern unter");
    PMF_Project = Named(PopupMenu_File->addMenu("Projekt"), "PMF_Project");
    PMF_ProjectOpen = NewItem(PMF_Project, "PMF_ProjectOpen", QString::fromUtf8("Öffnen"));
    PMF_ProjectSave = NewItem(PMF_Project, "PMF_ProjectSave", "Speichern");
    PMF_ProjectSaveAs = NewItem(PMF_Project, "PMF_ProjectSaveAs", "Speichern unter");
    PMF_Properties = NewItem(PopupMenu_File, "PMF_Properties", "Eigenschaften");
    PMF_AudioProduction = Named(PopupMenu_File->addMenu("Audio-Produktion"), "PMF_AudioProduction");
    PMF_ExportMP3 = NewItem(PMF_AudioProduction, "PMF_ExportMP3", "Exportieren zu MP3");
    PMF_ExportWav = NewItem(PMF_AudioProduction, "PMF_ExportWav", "Exportieren zu Wav");
    PMF_MultiMode = NewItem(PopupMenu_File, "PMF_MultiMode", "Multi-Mode");
    PMF_MultiTrackExport = NewItem(PopupMenu_File, "PMF_MultiTrackExport", "Mehr-Spuren Export");
    PMF_MultiModeDorwick = NewItem(PopupMenu_File, "PMF_MultiModeDorwick", "Multi-Export Dorwick");
    PMF_YamahaConverter = NewItem(PopupMenu_File, "PMF_YamahaConverter", "Korg+Yamaha Converter");
    PMF_MultiProduction = NewItem(PopupMenu_File, "PMF_MultiProduction", "Multi-Produktion");
    PMF_PelloraProduction = NewItem(PopupMenu_File, "PMF_PelloraProduction", "Pellora-Produktion");
    PMF_Counters = NewItem(PopupMenu_File, "PMF_Counters", "Counters");
    // Items without an action; the start shows the first two for some settings.
    for (QAction* A : {PMF_MultiTrackExport, PMF_MultiModeDorwick, PMF_YamahaConverter, PMF_MultiProduction,
                       PMF_PelloraProduction, PMF_Counters})
        A->setVisible(false);
    PMF_MultiTrackExport->setEnabled(false);
    PMF_Counters->setEnabled(false);
    PopupMenu_File->addSeparator();
    PMF_FileHistory = NewItem(PopupMenu_File, "PMF_FileHistory", "Zuletzt verwendet");
    PMF_FileHistory->setEnabled(false);
    for (int I = 0; I < 9; ++I) {
        PMF_Midifile[I] = NewItem(PopupMenu_File, "PMF_Midifile" + QString::number(I + 1), QString());
        PMF_Midifile[I]->setVisible(false);
    }
    PMF_Sep1 = Separator(PopupMenu_File, "PMF_Sep1");
    PMF_Exit = NewItem(PopupMenu_File, "PMF_Exit", "Programm beenden");

    PopupMenu_Edit = Named(new QMenu(this), "PopupMenu_Edit");
    PME_Range = Named(PopupMenu_Edit->addMenu("Bereich"), "PME_Range");
    PME_CopyRange = NewItem(PME_Range, "PME_CopyRange", "Kopieren");
    PME_DeleteRange = NewItem(PME_Range, "PME_DeleteRange", QString::fromUtf8("Löschen"));
    PME_TransposeRange = NewItem(PME_Range, "PME_TransposeRange", "Transponieren");
    PME_Track = Named(PopupMenu_Edit->addMenu("Spuren"), "PME_Track");
    PME_CopyTrack = NewItem(PME_Track, "PME_CopyTrack", "Kopieren");
    PME_DeleteTrack = NewItem(PME_Track, "PME_DeleteTrack", QString::fromUtf8("Löschen"));
    PME_MoveTrack = NewItem(PME_Track, "PME_MoveTrack", "Verschieben");
    PME_ListEditor = NewItem(PopupMenu_Edit, "PME_ListEditor", "Listen Editor");
    PME_KeyEditor = NewItem(PopupMenu_Edit, "PME_KeyEditor", "Key Editor");
    PME_TracksEditor = NewItem(PopupMenu_Edit, "PME_TracksEditor", "Spuren Editor");
    PME_MidiLonger = NewItem(PopupMenu_Edit, "PME_MidiLonger", QString::fromUtf8("Midifile um 1 Takt länger"));
    // Its command comes with the song length commands; the open command already sets its state.
    PME_MidiShorter = NewItem(PopupMenu_Edit, "PME_MidiShorter", QString::fromUtf8("Midifile kürzen"));
    PME_Revoicer = NewItem(PopupMenu_Edit, "PME_Revoicer", "Auto-Revoicer");
    PME_RangeMessage = NewItem(PopupMenu_Edit, "PME_RangeMessage", QString());
    PME_RangeMessage->setVisible(false);
    PME_Drums = Named(PopupMenu_Edit->addMenu("Drums"), "PME_Drums");
    PMED_ShowMainDrumEditor = NewItem(PME_Drums, "PMED_ShowMainDrumEditor",
                                   "zeige 1. Drum Editor - Standard Kit auf Midikanal 10");
    PMED_ShowSecDrumEditor = NewItem(PME_Drums, "PMED_ShowSecDrumEditor", "zeige 2. Drum Editor");
    PMED_ShowThirdDrumEditor = NewItem(PME_Drums, "PMED_ShowThirdDrumEditor", "zeige 3. Drum Editor");
    PMED_Sep = Separator(PME_Drums, "PMED_Sep");
    PMED_DrumSplitter = NewItem(PME_Drums, "PMED_DrumSplitter", "Drum Splitter");
    PMED_DrumMerger = NewItem(PME_Drums, "PMED_DrumMerger", "Drum Merger");

    PM_Drums = Named(new QMenu(this), "PM_Drums");
    PMD_ShowMainDrumEditor = NewItem(PM_Drums, "PMD_ShowMainDrumEditor",
                                  "zeige Haupt-Drum Editor - Standard Kit auf Midikanal 10");
    PMD_ShowSecDrumEditor = NewItem(PM_Drums, "PMD_ShowSecDrumEditor", "zeige zweiten Drum Editor");
    PMD_ShowThirdDrumEditor = NewItem(PM_Drums, "PMD_ShowThirdDrumEditor", "zeige dritten Drum Editor");

    PopupMenu_Copy = Named(new QMenu(this), "PopupMenu_Copy");
    PMC_CopyHeader = NewItem(PopupMenu_Copy, "PMC_CopyHeader", QString::fromUtf8("** Bereich-Kopieren Menü **"));
    PMC_CopyStartPosition = NewItem(PopupMenu_Copy, "PMC_CopyStartPosition", "Setze Anfang");
    PMC_CopyEndPosition = NewItem(PopupMenu_Copy, "PMC_CopyEndPosition", "Setze Ende");
    PMC_CopyDestPosition = NewItem(PopupMenu_Copy, "PMC_CopyDestPosition", "Setze Zielposition");
    PMC_DeleteHeader = NewItem(PopupMenu_Copy, "PMC_DeleteHeader", QString::fromUtf8("** Bereich-Löschen Menü **"));
    PMC_DeleteStartPosition = NewItem(PopupMenu_Copy, "PMC_DeleteStartPosition", "Setze Anfang");
    PMC_DeleteEndPosition = NewItem(PopupMenu_Copy, "PMC_DeleteEndPosition", "Setze Ende");
    PMC_Undo = NewItem(PopupMenu_Copy, "PMC_Undo", QString::fromUtf8("Rückgängig"));

    PopupMenu_Settings = Named(new QMenu(this), "PopupMenu_Settings");
    PMS_ShowSettings = NewItem(PopupMenu_Settings, "PMS_ShowSettings", "Einstellungen zeigen");
    PMS_Sep1 = Separator(PopupMenu_Settings, "PMS_Sep1");
    PMS_ExportSettings = NewItem(PopupMenu_Settings, "PMS_ExportSettings", "Einstellungen exportieren");
    PMS_ImportSettings = NewItem(PopupMenu_Settings, "PMS_ImportSettings", "Einstellungen importieren");
    PMS_Sep2 = Separator(PopupMenu_Settings, "PMS_Sep2");
    PMS_ShowVSTSettings = NewItem(PopupMenu_Settings, "PMS_ShowVSTSettings", "VST-Instrumente");

    PopupMenu_Help = Named(new QMenu(this), "PopupMenu_Help");
    PMH_Manual = NewItem(PopupMenu_Help, "PMH_Manual", "Bedienungsanleitung");
    PMH_Updates = NewItem(PopupMenu_Help, "PMH_Updates", "Nach Updates suchen");
    PMH_AssocWithMID = NewItem(PopupMenu_Help, "PMH_AssocWithMID", QString::fromUtf8("Verknüpfung mit '.mid' eintragen"));
    PMH_Sep = Separator(PopupMenu_Help, "PMH_Sep");
    PMH_About = NewItem(PopupMenu_Help, "PMH_About", "Info");

    PopupMenu_RecMidiMode = Named(new QMenu(this), "PopupMenu_RecMidiMode");
    PMRM_Info = NewItem(PopupMenu_RecMidiMode, "PMRM_Info", "MIDI-Aufnahmemodus");
    PMRM_Info->setEnabled(false);
    PMRM_Exchange = NewItem(PopupMenu_RecMidiMode, "PMRM_Exchange", "Ersetzen");
    PMRM_Exchange->setCheckable(true);
    PMRM_Exchange->setData(0);   // the item's tag: the recording mode it selects
    PMRM_Mix = NewItem(PopupMenu_RecMidiMode, "PMRM_Mix", "Mischen");
    PMRM_Mix->setCheckable(true);
    PMRM_Mix->setData(1);
}

void TMainForm::SetEnglishTexts()
{
    Img_Minimize->setToolTip("Minimize");
    Img_Exit->setToolTip("Terminate program");
    Btn_File->setText("File");
    Btn_File->resize(36, Btn_File->height());
    Btn_Edit->setText("Edit");
    Btn_Edit->setGeometry(48, Btn_Edit->y(), 36, Btn_Edit->height());
    Btn_Options->setText("Options");
    Btn_Options->setToolTip("change settings");
    Btn_Options->setGeometry(84, Btn_Options->y(), 70, Btn_Options->height());
    Btn_Help->setText("Help");
    Btn_Help->setToolTip(QString());
    Btn_Help->move(154, Btn_Help->y());
    Btn_SwitchDesign->setText("Switch design");
    Btn_SwitchDesign->setToolTip(QString());
    Btn_Drums->setToolTip("show Drum editor(s)");
    Btn_Drums1->setToolTip("show Drum editor");
    Btn_Sounds->setToolTip("show Sounds form");
    Btn_Sounds1->setToolTip("show Sounds form");
    Btn_EventEditor->setToolTip("show list editor");
    Btn_EventEditor1->setText("Tracks");
    Btn_EventEditor1->setToolTip("show list editor");
    Btn_Lyrics->setToolTip("show lyrics");
    Btn_Lyrics1->setToolTip("show lyrics");
    L1_ActiveMidiIndex->setText("Active midi channel");
    L3_ActiveMidiIndex->setText("Active midi channel");
    L_LoopStart->setToolTip("Loop start (measure)");
    E_LoopStart->setToolTip("Loop start (measure)");
    L_LoopLength->setText("Length");
    L_LoopLength->setToolTip("Loop length (measures)");
    E_LoopLength->setToolTip("Loop length (measures)");
    L_ActiveteLoop->setText("Active");
    L_ActiveteLoop->move(12, L_ActiveteLoop->y());
    L_FileName->setText("... no midifile opened yet ...");
    L_BusyLoading->setText("Please wait .......\nloading VST-instruments");
    L_Value->setText("Value");
    Transpose_Plus->setToolTip("one semitone up");
    Transpose_Null->setToolTip("back to original");
    Transpose_Minus->setToolTip("one semitone down");
    Tempo_Minus->setToolTip("slower");
    Tempo_Null->setToolTip("original tempo");
    Tempo_Plus->setToolTip("faster");
    OpenDialogTitle = "Open midifile";
    SaveDialogTitle = "Save midifile";
    OpenRegDialogTitle = "Import settings";
    SaveRegDialogTitle = "Save settings";

    PMF_FileHistory->setText("Last in use");
    PMF_MidifileNew->setText("New");
    PMF_MidifileOpen->setText("Open");
    PMF_ProjectOpen->setText("Open");
    PMF_MidifileSave->setText("Save");
    PMF_ProjectSave->setText("Save");
    PMF_MidifileSaveAs->setText("Save as");
    PMF_ProjectSaveAs->setText("Save as");
    PMF_Project->setTitle("Project");
    PMF_Properties->setText("Properties");
    PMF_AudioProduction->setTitle("Audio production");
    PMF_ExportMP3->setText("Export to mp3");
    PMF_ExportWav->setText("Export to wav");
    PMF_MultiMode->setText("Multi mode");
    PMF_MultiTrackExport->setText("Multi track export");
    PMF_Exit->setText("Exit");
    PMH_Manual->setText("Operating manual");
    PMH_Updates->setText("Checks for updates");
    PMH_AssocWithMID->setText("Associate with \".mid\"");
    PME_CopyRange->setText("Copy Range");
    PME_CopyTrack->setText("Copy Track");
    PME_DeleteRange->setText("Delete Range");
    PME_DeleteTrack->setText("Delete Track");
    PME_ListEditor->setText("List Editor");
    PME_KeyEditor->setText("Key Editor");
    PME_MoveTrack->setText("Move Track");
    PME_MidiLonger->setText("Midi file one measure longer");
    PME_MidiShorter->setText("Shorten midi file");
    PME_Range->setTitle("Range");
    PME_Revoicer->setText("Auto Revoicer");
    PME_Track->setTitle("Track (midi channel)");
    PME_TracksEditor->setText("Tracks Editor");
    PME_TransposeRange->setText("Transpose Range");
    PMC_CopyHeader->setText("** Copy range menu **");
    PMC_CopyStartPosition->setText("Set \"Start\" position");
    PMC_DeleteStartPosition->setText("Set \"Start\" position");
    PMC_CopyEndPosition->setText("Set \"End\" position");
    PMC_DeleteEndPosition->setText("Set \"End\" position");
    PMC_CopyDestPosition->setText("Set \"To\" position");
    PMC_DeleteHeader->setText("** Delete range menu **");
    PMC_Undo->setText("Undo");
    PMS_ShowSettings->setText("Show settings");
    PMS_ExportSettings->setText("Export settings");
    PMS_ImportSettings->setText("Import settings");
    PMRM_Info->setText("MIDI recording mode");
    PMRM_Exchange->setText("Replace");
    PMRM_Mix->setText("Merge");

    for (int C = 0; C < 16; ++C) {
        const QString Hint = "Midi channel " + QString::number(C + 1);
        Btn_Solo[C]->setToolTip(Hint);
        Btn_Mute[C]->setToolTip(Hint);
        TB_Volume[C]->setToolTip(Hint);
        L_Velocity[C]->setToolTip(Hint);
        Vol1Gauge[C]->setToolTip("Midi Channel " + QString::number(C + 1));
    }
    IT_Mode[0]->setToolTip(QString());
    Mixer->SetEnglishTexts();
}
