#include "QV_VoiceBrowsers.h"

#include "QV_GEM_GMX_Patches.h"
#include "QV_GEM_GenesysProS_Patches.h"
#include "QV_GEM_Genesys_Patches.h"
#include "QV_GM2_Soundset_Patches.h"
#include "QV_GM_Soundset_Patches.h"
#include "QV_Ketron_SD1000_Patches.h"
#include "QV_Ketron_SD3_Patches.h"
#include "QV_Ketron_SD40_Patches.h"
#include "QV_Ketron_SD5_Patches.h"
#include "QV_Ketron_SD7_Patches.h"
#include "QV_Ketron_SD9_Patches.h"
#include "QV_Ketron_X1_Patches.h"
#include "QV_Ketron_XD3_Patches.h"
#include "QV_Ketron_XD9_Patches.h"
#include "app/QV_Settings.h"
#include "platform/Checked.h"
#include "playback/QV_MidiPlayer.h"

#include <QCheckBox>
#include <array>

namespace {
std::array<TVoiceBrowserNames*, 109> Instances{};
}

int DispatchValue(int InstrumValue)
{
    return InstrumValue >= 1 && InstrumValue <= 108 ? InstrumValue : 0;
}

TVoiceBrowserNames* VoiceBrowserInstance(int Value)
{
    return Value >= 0 && Value < static_cast<int>(Instances.size()) ? Instances[static_cast<std::size_t>(Value)] : nullptr;
}

void SetVoiceBrowserInstance(int Value, TVoiceBrowserNames* Browser)
{
    Q_ASSERT(Value >= 0 && Value < static_cast<int>(Instances.size()));
    Instances[static_cast<std::size_t>(Value)] = Browser;
}

TVoiceBrowsers::TVoiceBrowsers(TSettingsFields& Song, TMidiPlayer* Player, TBrowserHost* Host, QWidget* Owner)
    : FSong(Song), FPlayer(Player), FHost(Host), FOwner(Owner)
{
}

TVoiceBrowsers::~TVoiceBrowsers() = default;

int TVoiceBrowsers::BrowserValue(int InstrumValue)
{
    switch (InstrumValue) {
    case 11:
    case 13:
    case 16:
    case 28:
    case 32:
    case 35:
    case 47:
    case 49:
    case 50:
    case 73:
    case 79:
    case 84:
    case 92:
        return InstrumValue;
    default:
        return 0;
    }
}

TVoiceBrowser* TVoiceBrowsers::Find(int InstrumValue) const
{
    const auto It = FBrowsers.find(BrowserValue(InstrumValue));
    return It == FBrowsers.end() ? nullptr : It->second.get();
}

TVoiceBrowser* TVoiceBrowsers::Own(int Value) const
{
    return Value >= 0 && Value <= 108 && BrowserValue(Value) == Value ? Find(Value) : nullptr;
}

TVoiceBrowser* TVoiceBrowsers::Create(int InstrumValue)
{
    const int Value = BrowserValue(InstrumValue);
    if (TVoiceBrowser* B = Find(Value))
        return B;
    std::unique_ptr<TVoiceBrowser> B;
    switch (Value) {
    case 13:
        B = std::make_unique<TGEMPatches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 16:
        B = std::make_unique<TGM2Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 28:
        B = std::make_unique<TGEMSPatches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 35:
        B = std::make_unique<TGEMGMXPatches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 11:
        B = std::make_unique<TX1Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 32:
        B = std::make_unique<TSD5Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 47:
        B = std::make_unique<TSD3Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 49:
        B = std::make_unique<TXD3Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 50:
        B = std::make_unique<TXD9Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 73:
        B = std::make_unique<TKetronSD1000Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 79:
        B = std::make_unique<TKetronSD7Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 84:
        B = std::make_unique<TKetronSD40Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    case 92:
        B = std::make_unique<TKetronSD9Patches>(FSong, FPlayer, FHost, FOwner);
        break;
    default:
        B = std::make_unique<TGMPatches>(FSong, FPlayer, FHost, FOwner);
        break;
    }
    TVoiceBrowser* Made = B.get();
    FBrowsers[Value] = std::move(B);
    return Made;
}

void TVoiceBrowsers::CreateForRouting()
{
    const int Ports = std::clamp(FSong.MidiRouteElements, 0, 100);
    for (int P = 0; P < Ports; ++P) {
        const int Value = FSong.MidiRouting[static_cast<std::size_t>(P)].InstrumValue;
        if (TVoiceBrowser* B = Find(Value))
            B->hide();
        else
            Create(Value);
    }
}

void TVoiceBrowsers::HideAll()
{
    for (auto& [Value, B] : FBrowsers)
        B->hide();
}

void TVoiceBrowsers::ShowOnly(TVoiceBrowser* Shown)
{
    for (auto& [Value, B] : FBrowsers)
        if (B.get() != Shown)
            B->hide();
    if (Shown) {
        Shown->show();
        Shown->raise();
    }
}

TVoiceBrowser* TVoiceBrowsers::VisibleBrowser() const
{
    for (const auto& [Value, B] : FBrowsers)
        if (B->isVisible())
            return B.get();
    return nullptr;
}

int TVoiceBrowsers::SlotInstrument(int MidiIndex) const
{
    const int Port = FPlayer ? FPlayer->Realtime[static_cast<std::size_t>(MidiIndex)].Port : 0;
    return FSong.MidiRouting[static_cast<std::size_t>(std::clamp(Port, 0, 99))].InstrumValue;
}

QString TVoiceBrowsers::PatchName(int MidiIndex)
{
    if (MidiIndex < 0 || MidiIndex > 15)
        throw ERangeError("Channel slot out of range");
    if (FSong.MidiData[static_cast<std::size_t>(MidiIndex)].Patch < 0)
        return QStringLiteral("???");
    const int Port = FPlayer ? FPlayer->Realtime[static_cast<std::size_t>(MidiIndex)].Port : 0;
    if (Port < 0 || Port > 99)
        throw ERangeError("Output port out of range");
    // A model whose browser has not been made (or not built yet) names nothing: no other model's
    // list is asked, which would name and repair the slot by foreign rules.
    const int Value = DispatchValue(FSong.MidiRouting[static_cast<std::size_t>(Port)].InstrumValue);
    TVoiceBrowserNames* Browser = VoiceBrowserInstance(Value);
    return Browser ? Browser->PatchName(MidiIndex) : QStringLiteral("???");
}

TDrumSetNames TVoiceBrowsers::DrumSetNames(int MidiIndex, int Ctrl00, int Ctrl32, int Patch)
{
    if (TVoiceBrowser* B = Find(SlotInstrument(MidiIndex)))
        return B->DrumSetNames(Ctrl00, Ctrl32, Patch);
    TDrumSetNames None;
    None.KitName = FSong.Tr("Unbekanntes Drum Kit", "Unknown drum set");
    return None;
}

bool TVoiceBrowsers::ToggleSoloOfVisible(int MidiIndex)
{
    TVoiceBrowser* B = VisibleBrowser();
    if (!B || B->MidiIndex != MidiIndex)
        return false;
    B->CB_Solo->click();
    return true;
}

void TVoiceBrowsers::CancelVisible(int InstrumValue)
{
    if (TVoiceBrowser* B = Find(InstrumValue); B && B->isVisible())
        B->Btn_CancelClick();
}
