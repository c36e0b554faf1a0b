#pragma once
// Test double for TDialogs: records every dialog shown and answers from queues set up in advance.
// With an empty queue a message box answers its default (OK, Yes for yes/no questions) and a file
// dialog answers "cancelled".
#include "Dialogs.h"
#include <deque>
#include <functional>
#include <vector>

struct TShownDialog
{
    enum TKind { Message, OpenFile, SaveFile, Input } Kind = Message;
    QString Text;      // message text, or the prompt of an input query
    QString Caption;
    TMsgButtons Buttons = TMsgButtons::OK;
    TMsgIcon Icon = TMsgIcon::None;
};

class TScriptedDialogs final : public TDialogs
{
public:
    std::deque<TModalResult> Answers;
    std::deque<QString> FileNames;
    std::deque<QString> Inputs;   // an input query answers the next entry, or cancels when none
    std::vector<TShownDialog> Shown;
    // Runs as each dialog shows, before it answers: a test checks the state the program shows it
    // in. Every new TScriptedDialogs starts with the test program's CheckOnShow.
    static inline std::function<void(const TShownDialog&)> CheckOnShow;
    std::function<void(const TShownDialog&)> OnShow = CheckOnShow;

    TModalResult MessageBox(QWidget* Parent, const QString& Text, const QString& Caption,
                            TMsgButtons Buttons, TMsgIcon Icon) override;
    QString OpenFileName(QWidget* Parent, const TFileDialogRequest& Request) override;
    QString SaveFileName(QWidget* Parent, const TFileDialogRequest& Request) override;
    bool InputQuery(QWidget* Parent, const QString& Caption, const QString& Prompt, QString& Value) override;

    QStringList MessageTexts() const;

private:
    void Record(const TShownDialog& Dialog);
};

// Installs a TScriptedDialogs for the lifetime of the guard and restores the previous dialogs after.
class TScriptedDialogsGuard
{
public:
    TScriptedDialogsGuard();
    ~TScriptedDialogsGuard();
    TScriptedDialogsGuard(const TScriptedDialogsGuard&) = delete;
    TScriptedDialogsGuard& operator=(const TScriptedDialogsGuard&) = delete;
    TScriptedDialogs& operator*() { return *FScripted; }
    TScriptedDialogs* operator->() { return FScripted; }

private:
    TScriptedDialogs* FScripted;          // owned by the dialogs slot while installed
    std::unique_ptr<TDialogs> FPrevious;
};
