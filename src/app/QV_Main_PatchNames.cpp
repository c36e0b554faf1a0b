// The voice name of a channel slot in every window that shows it.
#include "QV_Main.h"

#include "effects/QV_EffectWindows.h"
#include "patches/QV_Patches.h"
#include "platform/Checked.h"
#include "playback/QV_Controllers.h"
#include "playback/QV_MidiPlayer.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>
#include <array>

namespace {
// The part-EQ windows, by whether they name the active slot when it has a voice and when not.
struct TPartEQWindow
{
    const char* Name;
    bool VoiceCase;
    bool NoVoiceCase;
};
constexpr std::array<TPartEQWindow, 13> PartEQWindows{{
    {"GenosMultiPartForm", true, false},
    {"Genos2MultiPartForm", true, false},
    {"PSRS900MultiPartForm", true, true},
    {"PSRS910MultiPartForm", true, true},
    {"PSRS950MultiPartForm", true, true},
    {"PSRS970MultiPartForm", true, true},
    {"PSRSX900MultiPartForm", false, true},
    {"PSRSX920MultiPartForm", false, true},
    {"Tyros1MultiPartForm", true, true},
    {"Tyros2MultiPartForm", true, true},
    {"Tyros3MultiPartForm", true, true},
    {"Tyros4MultiPartForm", true, true},
    {"Tyros5MultiPartForm", true, true},
}};

// The main instruments whose DSP1 or variation window and insertion windows name parts.
constexpr std::array<int, 13> PartNamingModels{9, 31, 41, 54, 59, 62, 70, 74, 80, 87, 97, 106, 108};

void SetLabel(QWidget* Window, const char* Name, const QString& Text)
{
    if (QLabel* L = Window ? Window->findChild<QLabel*>(Name) : nullptr)
        L->setText(Text);
}

// An effect-block window: the slot's item of its part popup, and its part label when its block
// is assigned to the slot.
void ShowPartText(TEffectForm* Window, int MidiIndex, const QString& Text)
{
    if (!Window)
        return;
    const QString Item = QString("PM_PNCh%1").arg(MidiIndex + 1, 2, 10, QChar('0'));
    if (QAction* A = Window->findChild<QAction*>(Item))
        A->setText(Text);
    if (Window->MidiIndex == MidiIndex)
        SetLabel(Window, "L_PartNumber", Text);
}

// "Controller   0: 8" CR "Controller 32: -": a bank select counts when its event is written.
QString BankTooltip(const TMidiChannelData& D)
{
    const auto Value = [&D](int Controller) {
        const TCtrlRec& R = D.CtrlArray[static_cast<std::size_t>(Controller)];
        const bool Set = R.Value != 255 && R.Event && R.Event->DLength != 0;   // 255: none
        return Set ? QString::number(R.Value) : QStringLiteral("-");
    };
    return "Controller   0: " + Value(0) + QChar(13) + "Controller 32: " + Value(32);
}
}

void TMainForm::DisplayPatchName(int MidiIndex)
{
    if (MidiIndex < 0 || MidiIndex > 15)
        throw ERangeError("Channel slot out of range");
    const std::size_t Slot = static_cast<std::size_t>(MidiIndex);
    const int Channel = MidiPlayer ? MidiPlayer->Realtime[Slot].OutChannel : MidiIndex;
    const QString ChannelText = "Ch " + QString::number(Channel + 1);
    const QString NumberText = QString::number(Channel + 1).rightJustified(2, '0') + " ";
    const TMidiChannelData& D = MidiData[Slot];
    const bool VoiceCase = D.Active && D.Patch >= 0;
    // Asked before any window is written: an error leaves every window as it was.
    const QString VoiceName = VoiceCase ? PatchName(MidiIndex) : QString();
    const QString PartText = VoiceCase ? ChannelText + " - " + VoiceName : ChannelText;
    const int Main = MidiRouting[0].InstrumValue;

    if (Main == 51 || Main == 69)
        for (const int Insert : {2 * MidiIndex, 2 * MidiIndex + 1}) {
            const auto& Block = (Main == 51 ? MotifXSDSPArray : MotifXFDSPArray)[static_cast<std::size_t>(Insert)];
            SetLabel(Block.DSPForm, "L_PartNumber", PartText);
        }

    if (MidiIndex == ActiveMidiIndex)
        for (const TPartEQWindow& W : PartEQWindows)
            if (VoiceCase ? W.VoiceCase : W.NoVoiceCase)
                if (TEffectForm* Form = EffectForm(W.Name); Form && Form->isVisible())
                    SetLabel(Form, "L_MidiChannel", PartText);

    if (AutoSysex && YamahaDSPsEnabled
        && std::find(PartNamingModels.begin(), PartNamingModels.end(), Main) != PartNamingModels.end())
        if (const auto Fx = FxWindowsOf(Main)) {
            ShowPartText(Fx->DSP1 ? Fx->DSP1 : Fx->Variation, MidiIndex, PartText);
            for (int B = 0; B < Fx->BlockCount; ++B)
                ShowPartText(Fx->Blocks[B].DSPForm, MidiIndex, PartText);
        }

    if (ControllerForm && ControllerForm->L_MidiIndex[Slot])
        ControllerForm->L_MidiIndex[Slot]->setText(NumberText + VoiceName);
    if (PatchesForm && PatchesForm->L_Patch[Slot]) {
        PatchesForm->L_Patch[Slot]->setText(VoiceName);
        PatchesForm->L_Patch[Slot]->setToolTip(VoiceCase ? BankTooltip(D) : QString());
    }
    if (TB_Volume[Slot])
        TB_Volume[Slot]->setToolTip(VoiceName);
    if (Vol1Gauge[Slot])
        Vol1Gauge[Slot]->setToolTip(VoiceName);
}
