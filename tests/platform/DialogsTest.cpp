#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

TEST(ScriptedDialogs, RecordsWhatWasShownAndAnswersInOrder)
{
    TScriptedDialogsGuard Script;
    Script->Answers = {TModalResult::No, TModalResult::Yes};
    EXPECT_FALSE(AskYesNo(nullptr, "Delete track?", "Tessarine 13"));
    EXPECT_TRUE(AskYesNo(nullptr, "Really?", "Tessarine 13"));
    ShowMessage(nullptr, "Done", "Tessarine 13", TMsgIcon::Warning);
    ASSERT_EQ(Script->Shown.size(), 3u);
    EXPECT_EQ(Script->Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(Script->Shown[2].Icon, TMsgIcon::Warning);
    EXPECT_EQ(Script->MessageTexts(), (QStringList{"Delete track?", "Really?", "Done"}));
}

TEST(ScriptedDialogs, EmptyQueuesGiveDefaultsAndCancel)
{
    TScriptedDialogsGuard Script;
    EXPECT_EQ(Dialogs().MessageBox(nullptr, "t", "c", TMsgButtons::OKCancel, TMsgIcon::None), TModalResult::OK);
    EXPECT_TRUE(Dialogs().OpenFileName(nullptr, {}).isEmpty());
    QString Value = "old";
    EXPECT_FALSE(Dialogs().InputQuery(nullptr, "c", "p", Value));
    EXPECT_EQ(Value, "old");
    Script->FileNames = {"/tmp/a.mid"};
    Script->Inputs = {"new"};
    EXPECT_EQ(Dialogs().SaveFileName(nullptr, {}), "/tmp/a.mid");
    EXPECT_TRUE(Dialogs().InputQuery(nullptr, "c", "p", Value));
    EXPECT_EQ(Value, "new");
}

TEST(ScriptedDialogs, GuardRestoresThePreviousDialogs)
{
    TDialogs* Before = &Dialogs();
    {
        TScriptedDialogsGuard Script;
        EXPECT_NE(&Dialogs(), Before);
        {
            TScriptedDialogsGuard Inner;
            ShowMessage(nullptr, "inner", "c");
            EXPECT_TRUE(Script->Shown.empty());
        }
        ShowMessage(nullptr, "outer", "c");
        EXPECT_EQ(Script->Shown.size(), 1u);
    }
    EXPECT_EQ(&Dialogs(), Before);
}
