#include "Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
class TQtDialogs final : public TDialogs
{
public:
    TModalResult MessageBox(QWidget* Parent, const QString& Text, const QString& Caption,
                            TMsgButtons Buttons, TMsgIcon Icon) override
    {
        QMessageBox Box(Parent);
        Box.setWindowTitle(Caption);
        // Texts keep the program's own carriage returns; Qt breaks lines only at line feeds.
        Box.setText(QString(Text).replace("\r\n", "\n").replace('\r', '\n'));
        switch (Icon) {
        case TMsgIcon::Information: Box.setIcon(QMessageBox::Information); break;
        case TMsgIcon::Warning: Box.setIcon(QMessageBox::Warning); break;
        case TMsgIcon::Error: Box.setIcon(QMessageBox::Critical); break;
        case TMsgIcon::Question: Box.setIcon(QMessageBox::Question); break;
        case TMsgIcon::None: break;
        }
        switch (Buttons) {
        case TMsgButtons::OK: Box.setStandardButtons(QMessageBox::Ok); break;
        case TMsgButtons::OKCancel: Box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case TMsgButtons::YesNo: Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case TMsgButtons::YesNoCancel:
            Box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (Box.exec()) {
        case QMessageBox::Ok: return TModalResult::OK;
        case QMessageBox::Yes: return TModalResult::Yes;
        case QMessageBox::No: return TModalResult::No;
        case QMessageBox::Cancel: return TModalResult::Cancel;
        default: return TModalResult::None;
        }
    }

    QString OpenFileName(QWidget* Parent, const TFileDialogRequest& Request) override
    {
        const QString Start = Request.FileName.isEmpty() ? Request.Directory
                                                         : Request.Directory + "/" + Request.FileName;
        return QFileDialog::getOpenFileName(Parent, Request.Caption, Start, Request.Filter);
    }

    QString SaveFileName(QWidget* Parent, const TFileDialogRequest& Request) override
    {
        const QString Start = Request.FileName.isEmpty() ? Request.Directory
                                                         : Request.Directory + "/" + Request.FileName;
        return QFileDialog::getSaveFileName(Parent, Request.Caption, Start, Request.Filter);
    }

    bool InputQuery(QWidget* Parent, const QString& Caption, const QString& Prompt, QString& Value) override
    {
        bool Ok = false;
        const QString Text = QInputDialog::getText(Parent, Caption, Prompt, QLineEdit::Normal, Value, &Ok);
        if (Ok)
            Value = Text;
        return Ok;
    }
};

std::unique_ptr<TDialogs>& Current()
{
    static std::unique_ptr<TDialogs> Instance = std::make_unique<TQtDialogs>();
    return Instance;
}
}

TDialogs& Dialogs()
{
    return *Current();
}

std::unique_ptr<TDialogs> SetDialogs(std::unique_ptr<TDialogs> Replacement)
{
    if (!Replacement)
        Replacement = std::make_unique<TQtDialogs>();
    std::swap(Current(), Replacement);
    return Replacement;
}

void ShowMessage(QWidget* Parent, const QString& Text, const QString& Caption, TMsgIcon Icon)
{
    Dialogs().MessageBox(Parent, Text, Caption, TMsgButtons::OK, Icon);
}

bool AskYesNo(QWidget* Parent, const QString& Text, const QString& Caption)
{
    return Dialogs().MessageBox(Parent, Text, Caption, TMsgButtons::YesNo, TMsgIcon::Question)
        == TModalResult::Yes;
}
