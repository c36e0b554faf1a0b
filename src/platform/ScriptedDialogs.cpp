#include "ScriptedDialogs.h"

TModalResult TScriptedDialogs::MessageBox(QWidget*, const QString& Text, const QString& Caption,
                                          TMsgButtons Buttons, TMsgIcon Icon)
{
    Record({TShownDialog::Message, Text, Caption, Buttons, Icon});
    if (!Answers.empty()) {
        const TModalResult R = Answers.front();
        Answers.pop_front();
        return R;
    }
    switch (Buttons) {
    case TMsgButtons::YesNo:
    case TMsgButtons::YesNoCancel: return TModalResult::Yes;
    default: return TModalResult::OK;
    }
}

QString TScriptedDialogs::OpenFileName(QWidget*, const TFileDialogRequest& Request)
{
    Record({TShownDialog::OpenFile, Request.Filter, Request.Caption, TMsgButtons::OK, TMsgIcon::None});
    if (FileNames.empty())
        return {};
    QString Name = FileNames.front();
    FileNames.pop_front();
    return Name;
}

QString TScriptedDialogs::SaveFileName(QWidget*, const TFileDialogRequest& Request)
{
    Record({TShownDialog::SaveFile, Request.Filter, Request.Caption, TMsgButtons::OK, TMsgIcon::None});
    if (FileNames.empty())
        return {};
    QString Name = FileNames.front();
    FileNames.pop_front();
    return Name;
}

bool TScriptedDialogs::InputQuery(QWidget*, const QString& Caption, const QString& Prompt, QString& Value)
{
    Record({TShownDialog::Input, Prompt, Caption, TMsgButtons::OKCancel, TMsgIcon::None});
    if (Inputs.empty())
        return false;
    Value = Inputs.front();
    Inputs.pop_front();
    return true;
}

void TScriptedDialogs::Record(const TShownDialog& Dialog)
{
    Shown.push_back(Dialog);
    if (OnShow)
        OnShow(Dialog);
}

QStringList TScriptedDialogs::MessageTexts() const
{
    QStringList Texts;
    for (const auto& D : Shown)
        if (D.Kind == TShownDialog::Message)
            Texts << D.Text;
    return Texts;
}

TScriptedDialogsGuard::TScriptedDialogsGuard()
{
    auto Scripted = std::make_unique<TScriptedDialogs>();
    FScripted = Scripted.get();
    FPrevious = SetDialogs(std::move(Scripted));
}

TScriptedDialogsGuard::~TScriptedDialogsGuard()
{
    SetDialogs(std::move(FPrevious));
}
