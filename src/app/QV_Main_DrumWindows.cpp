// The three drum-kit windows prepared for a loaded song: which channel each serves, the track of
// its drum part, its channel's drum set-up moved into a block at the song start, its size, page,
// kit names and velocities, and the menu items that show it.
#include "QV_Main.h"

#include "drums/QV_DrumsMain.h"
#include "drums/QV_DrumsSec.h"
#include "drums/QV_DrumsThird.h"
#include "patches/QV_VoiceBrowsers.h"
#include "song/QV_MidiFunctions.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <initializer_list>

namespace {
bool In(int Value, std::initializer_list<int> Set)
{
    return std::find(Set.begin(), Set.end(), Value) != Set.end();
}

// Models whose drum NRPNs the windows leave as the song has them.
bool KeepsDrumNRPNs(int Model)
{
    return In(Model, {0, 26, 37, 44, 45, 51, 53, 56, 57, 58, 68, 69, 71, 78, 85, 86, 93, 98, 99, 105, 107});
}

bool HasLevelColumn(int Model)
{
    return In(Model, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  14,  15,  17, 18, 19, 20, 22, 30, 31, 32, 36,
                      37, 38, 40, 41, 42, 43, 46, 47, 48, 49, 50,  52,  54,  55, 59, 60, 61, 62, 63, 64, 65, 66,
                      67, 70, 72, 73, 74, 75, 76, 77, 79, 80, 81,  82,  83,  84, 87, 88, 89, 90, 91, 92, 94, 95,
                      96, 97, 100, 101, 102, 103, 104, 106, 108});
}

bool HasLowPassColumn(int Model)
{
    return In(Model, {5,  6,  7,  8,  9,  18, 19, 31, 33, 34, 41, 54, 59, 62, 63, 64, 70, 74, 75, 80, 81,
                      82, 87, 88, 89, 90, 91, 94, 95, 96, 97, 100, 101, 102, 103, 104, 106, 108});
}

bool RolandGS(int Model)
{
    return In(Model, {1, 2, 3, 4, 15, 17, 22, 38, 83});
}

int CtrlValue(const TCtrlRec& R)
{
    return R.Value == 255 ? -1 : R.Value;
}

// Bank select MSB, LSB and program of a channel all set.
bool HasKitChoice(const TMidiChannelData& D)
{
    return CtrlValue(D.CtrlArray[0]) >= 0 && CtrlValue(D.CtrlArray[32]) >= 0 && D.Patch >= 0;
}

const QColor Silver = BgrColor(0xC0C0C0);
const QColor Yellow = BgrColor(0x00FFFF);
const QColor Black = BgrColor(0);

// The twin in the drum button's menu reads as its Edit-menu item.
void TakeOver(QAction* Twin, const QAction* Item)
{
    Twin->setText(Item->text());
    Twin->setEnabled(Item->isEnabled());
}

// Track of channel C's drum part: in a format 1 song the channel's track with the most events
// (the lowest index on a tie), else track 1, or track 0 in a song of one track.
int DrumTrackOfChannel(const TMainForm& F, int C)
{
    if (F.MidiFileFormat == 0)
        return 0;
    int Best = -1;
    int Most = 0;
    const int Tracks = std::min<int>(F.NumberOfSourceTracks, static_cast<int>(F.MidiTrack.size()));
    for (int T = 0; T < Tracks; ++T)
        if (F.MidiTrack[T].TrkMidiIndex == C && F.MidiTrack[T].TrkEventCounter > Most) {
            Best = T;
            Most = F.MidiTrack[T].TrkEventCounter;
        }
    if (Best >= 0)
        return Best;
    return F.NumberOfSourceTracks != 1 ? 1 : 0;
}

// Written part-mode message with data byte Value (the XG part mode: 1 drum, 2 and 3 drum set-ups).
void SetPartMode(PtrMidiEvent E, int Value)
{
    if (!E || E->Meta.size() < 7)
        return;
    E->Meta[6] = static_cast<char>(Value);
    E->DLength = 8;
}

class TDrumWindowStep
{
public:
    explicit TDrumWindowStep(TMainForm& Form) : F(Form) {}

    void Run()
    {
        PrepareMain();
        if (DrumsSecForm)
            PrepareOther(DrumsSecForm, 2, ChooseSecond(), MidiFunctions && MidiFunctions->DrumsSecForceToChannel10);
        if (DrumsThirdForm)
            PrepareOther(DrumsThirdForm, 3, ChooseThird(), MidiFunctions && MidiFunctions->DrumsThirdForceToChannel10);
    }

private:
    TMainForm& F;

    int MainChannel() const { return DrumsMainForm ? DrumsMainForm->DrumMidiChannel : 9; }
    int SecondChannel() const { return DrumsSecForm ? DrumsSecForm->DrumMidiChannel : 16; }
    QAction* Item(int N) const
    {
        return N == 1 ? F.PMED_ShowMainDrumEditor : N == 2 ? F.PMED_ShowSecDrumEditor : F.PMED_ShowThirdDrumEditor;
    }
    QAction* Twin(int N) const
    {
        return N == 1 ? F.PMD_ShowMainDrumEditor : N == 2 ? F.PMD_ShowSecDrumEditor : F.PMD_ShowThirdDrumEditor;
    }

    void ShowMenuItem(int N, const TDrumKitForm* W, bool Enabled)
    {
        const QString Head = F.Tr("zeige ", "show ") + QString::number(N) + ". Drum Editor";
        QString Caption = Head;
        if (Enabled) {
            const int C = W->DrumMidiChannel;
            const QString Channel = F.Tr(" auf Midikanal ", " on midi channel ") + QString::number(C + 1);
            if (F.MultiMidi && F.MidiRouteElements >= 2)
                Caption = Head + " - (" + F.MidiRouting[F.ChannelPort(C)].Instrument + ") \"" + W->DrumSetName + "\""
                          + Channel;
            else
                Caption = Head + " - \"" + W->DrumSetName + "\"" + Channel;
        }
        Item(N)->setText(Caption);
        Item(N)->setEnabled(Enabled);
        TakeOver(Twin(N), Item(N));
    }

    // Track, ambient panel, height, display, the NRPN block and the page of window W.
    void Lay(TDrumKitForm* W)
    {
        const int C = W->DrumMidiChannel;
        const TMidiChannelData& D = F.MidiData[C];
        const int Model = F.ChannelInstrument(C);
        W->DrumTrackNumber = DrumTrackOfChannel(F, C);

        const bool Ambient = F.AutoSysex && F.YamahaDSPsEnabled && Model == 106 && F.PatchName(C).contains("(Ambi");
        const int A = Ambient ? 28 : 0;
        W->Panel_Ambient->resize(W->Panel_Ambient->width(), A);
        const PtrMidiEvent Depth = F.Genos2AmbientDrumsDepth[C];
        if (Ambient && Depth && Depth->Meta.size() >= 7 && (W->Profile.MainWindow || Depth->DLength >= 1)) {
            Depth->ValueOrg[1] = 1;   // the slider only shows the song's value
            W->Dr_AmbientDepth->setValue(static_cast<std::uint8_t>(Depth->Meta[6]) & 0x7F);
            Depth->ValueOrg[1] = 0;
        }

        const int Notes = D.ActiveNotes;
        W->resize(W->width(), Notes >= 20 ? W->DPICalc(A + 558) : W->DPICalc(A + 96 + 23 * Notes));

        W->DisplayMode = 1;
        W->DrumSolo = false;
        W->L_Reset->show();
        SetFontColor(W->L_Solo, Silver);
        if (W->Profile.MainWindow)
            W->L_MidiChannel->hide();

        const std::initializer_list<QLabel*> Headers = {W->L_Level, W->L_LowPass, W->L_Pitch, W->L_Reverb, W->L_Velocity};
        if (KeepsDrumNRPNs(Model)) {
            for (QLabel* L : Headers)
                L->hide();
        } else {
            W->ReadAndRemoveDrumsNRPNsRPNs();
            if (F.ResetBassDrumReverb)
                for (const int Note : {35, 36})
                    if (F.MidiData[C].DrumArray[Note].Active)
                        F.MidiData[C].DrumArray[Note].Reverb = 0;
            W->InsertDrumsNRPNsRPNs();
            W->L_Level->setVisible(HasLevelColumn(Model));
            W->L_LowPass->setVisible(HasLowPassColumn(Model));
            W->L_Pitch->show();
            W->L_Reverb->setVisible(Model != 73 && Model != 76);
            W->L_Velocity->show();
            W->L_Velocity->move(W->L_Level->isVisibleTo(W) ? 34 : 68, W->L_Velocity->y());
            for (QLabel* L : {W->L_Level, W->L_LowPass, W->L_Pitch, W->L_Reverb})
                SetFontColor(L, Silver);
            SetFontColor(W->L_Velocity, Yellow);
        }

        W->Switch->setProperty("BitmapIndex", 3);
        W->Switch->setToolTip("Next");
        W->Switch->setProperty("Tag", 0);
        W->Switch->setVisible(Notes > 20);
        QCoreApplication::processEvents();
    }

    // Kit names and velocities of a window that got its channel.
    void Fill(TDrumKitForm* W)
    {
        const TMidiChannelData& D = F.MidiData[W->DrumMidiChannel];
        W->LastCtrl00 = W->LastCtrl32 = W->LastPatch = -1;
        W->UpdateDrumsNames(CtrlValue(D.CtrlArray[0]), CtrlValue(D.CtrlArray[32]), D.Patch);
        W->UpdateDrumsVelocity();
    }

    static void ResetLights(TDrumKitForm* W)
    {
        for (QLabel* L : W->L_Velocities)
            SetFontColor(L, Black);
        for (QLabel* P : W->Peak)
            P->setProperty("Lit", false);
    }

    void PrepareMain()
    {
        TDrumKitForm* W = DrumsMainForm;
        if (!W)
            return;
        const TMidiChannelData& D = F.MidiData[W->DrumMidiChannel];
        if (D.ActiveNotes == 0) {
            ShowMenuItem(1, W, false);
            W->hide();
            return;
        }
        Lay(W);
        if (HasKitChoice(D)) {
            F.Btn_Drums->setEnabled(true);
            Fill(W);
            ShowMenuItem(1, W, true);
        } else {
            ShowMenuItem(1, W, false);
            W->hide();
        }
        ResetLights(W);
    }

    // First channel other than the main window's (and Skip) that Pred accepts, or 16.
    template <typename TPred>
    int First(TPred Pred, int Skip = 16) const
    {
        for (int C = 0; C < 16; ++C)
            if (C != MainChannel() && C != Skip && Pred(C))
                return C;
        return 16;
    }

    int ChooseSecond() const
    {
        const auto Part = [this](int C) { return F.MidiData[C].DrumPart; };
        const auto OnFirstPort = [this](int C) { return F.ChannelPort(C) == 0; };
        const auto AnyDrums = [&](int C) { return Part(C) != 0; };
        if (!F.AutoSysex)
            return First(AnyDrums);
        const int Model = F.MidiRouting[0].InstrumValue;
        int S = 16;
        if (RolandGS(Model)) {
            S = First([&](int C) { return OnFirstPort(C) && Part(C) == 2; });
            if (S == 16)
                S = First([&](int C) { return OnFirstPort(C) && Part(C) == 1; });
        }
        if (S != 16)
            return S;
        if (F.YamahaDSPsEnabled && F.MultiPartAnchorsOf(Model)) {
            S = First([&](int C) { return OnFirstPort(C) && Part(C) == 3; });
            if (S == 16)
                S = First([&](int C) { return OnFirstPort(C) && Part(C) == 1; });
        }
        return S != 16 ? S : First(AnyDrums);
    }

    int ChooseThird() const
    {
        return First([this](int C) { return F.MidiData[C].DrumPart != 0; }, SecondChannel());
    }

    void Refuse(TDrumKitForm* W, int N)
    {
        ShowMenuItem(N, W, false);
        W->DrumMidiChannel = 16;
        W->ForceToChannel10 = false;
        SetFontColor(W->L_MidiChannel, Silver);
        W->hide();
    }

    void PrepareOther(TDrumKitForm* W, int N, int C, bool Force)
    {
        W->DrumMidiChannel = C;
        if (C == 16) {
            Refuse(W, N);
            return;
        }
        TMidiChannelData& D = F.MidiData[C];
        if (D.ActiveNotes == 0 || !HasKitChoice(D)) {
            D.DrumPart = 0;
            Refuse(W, N);
            return;
        }
        const int Model = F.MidiRouting[0].InstrumValue;
        if (TMultiPartAnchors* Parts = F.MultiPartAnchorsOf(Model);
            Parts && F.ChannelPort(C) == 0 && F.AutoSysex && F.YamahaDSPsEnabled) {
            if (N == 2) {
                SetPartMode((*Parts)[MainChannel()][MultiPartPartMode], 2);
                SetPartMode((*Parts)[C][MultiPartPartMode], 3);
            } else {
                SetPartMode((*Parts)[C][MultiPartPartMode], 1);
            }
        }
        if (DrumsMainForm)
            DrumsMainForm->L_MidiChannel->show();
        W->ForceToChannel10 = Force;
        W->L_MidiChannel->setText(Force ? QStringLiteral("Ch 10") : "Ch " + QString::number(C + 1));
        SetFontColor(W->L_MidiChannel, Force ? Yellow : Silver);
        W->L_MidiChannel->show();
        Lay(W);
        if (N == 2)
            F.Btn_Drums->setEnabled(true);
        Fill(W);
        ShowMenuItem(N, W, true);
        ResetLights(W);
    }
};
}

void TMainForm::PrepareDrumWindows()
{
    // The windows take their kit names from the browsers of the routed instruments.
    Browsers().CreateForRouting();
    TDrumWindowStep(*this).Run();
}
