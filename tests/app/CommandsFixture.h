#pragma once
// The program's windows as made at start, scripted dialogs and a fresh settings store, for tests
// of the main window's commands. The main window speaks English unless a test switches it.
#include "app/QV_Main.h"
#include "app/QV_Start.h"
#include "platform/Registry.h"
#include "platform/ScriptedDialogs.h"
#include "song/QV_Waiting.h"
#include "support/TempRegistry.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class TCommandsFixture : public ::testing::Test
{
protected:
    TTempRegistry Registry;
    TScriptedDialogsGuard Script;
    TApplicationObjects Objects;
    TMainForm* Form = nullptr;
    std::vector<std::function<void()>> Cleanup;

    void SetUp() override
    {
        WaitingCalls().clear();
        Objects.CreateAll();
        Form = MainForm;
        Form->CurrLanguage = "Englisch";
    }

    void TearDown() override
    {
        for (auto It = Cleanup.rbegin(); It != Cleanup.rend(); ++It)
            (*It)();
        WaitingCalls().clear();
    }

    // Creates the effect window of a global instance, as the song load would.
    TEffectForm* MakeFx(TEffectForm*& Global)
    {
        Global = new TEffectForm;
        Cleanup.push_back([&Global] {
            delete Global;
            Global = nullptr;
        });
        return Global;
    }

    TEffectForm* MakeSlot(TYamahaDSPSlot& Slot)
    {
        auto* W = new TEffectForm;
        Slot.DSPForm = W;
        Cleanup.push_back([W] { delete W; });
        return W;
    }

    QStringList Messages() { return Script->MessageTexts(); }

    std::optional<TRegValue> Setting(const QString& Name) const
    {
        return TRegistryStore::Instance().Read("SOFTWARE\\Valdrenk\\Tessarine 13", Name);
    }
};

inline void PrintTo(const QString& Text, std::ostream* Os)
{
    *Os << '"' << Text.toStdString() << '"';
}
