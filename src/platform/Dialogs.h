#pragma once
// Message boxes, file dialogs and input queries go through this interface, so the program's own
// code can be driven by tests with scripted answers. The default shows Qt dialogs.
#include <QString>
#include <QStringList>
#include <memory>
class QWidget;

enum class TMsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class TMsgIcon { None, Information, Warning, Error, Question };
enum class TModalResult { None, OK, Cancel, Yes, No };

struct TFileDialogRequest
{
    QString Caption;
    QString Directory;
    QString FileName;   // proposed name
    QString Filter;     // Qt filter string: "MIDI files (*.mid *.kar)"
};

class TDialogs
{
public:
    virtual ~TDialogs() = default;
    virtual TModalResult MessageBox(QWidget* Parent, const QString& Text, const QString& Caption,
                                    TMsgButtons Buttons, TMsgIcon Icon) = 0;
    // Empty string when the user cancelled.
    virtual QString OpenFileName(QWidget* Parent, const TFileDialogRequest& Request) = 0;
    virtual QString SaveFileName(QWidget* Parent, const TFileDialogRequest& Request) = 0;
    // True with the edited Value when the user confirmed.
    virtual bool InputQuery(QWidget* Parent, const QString& Caption, const QString& Prompt,
                            QString& Value) = 0;
};

// The dialogs in use; Qt dialogs unless a test installed others.
TDialogs& Dialogs();
// Installs a replacement and returns the previous one (nullptr restores the Qt dialogs).
std::unique_ptr<TDialogs> SetDialogs(std::unique_ptr<TDialogs> Replacement);

// Shortcuts for the common message boxes.
void ShowMessage(QWidget* Parent, const QString& Text, const QString& Caption,
                 TMsgIcon Icon = TMsgIcon::Information);
bool AskYesNo(QWidget* Parent, const QString& Text, const QString& Caption);
