#pragma once
// The about box.
#include <QDialog>
class QLabel;
class QPushButton;

class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* Parent = nullptr);
    void FormCreate();

    QLabel* ProgramIcon = nullptr;
    QLabel* L_ProductName = nullptr;
    QLabel* L_Version = nullptr;
    QLabel* L_MyName = nullptr;
    QLabel* L_MyEmail = nullptr;
    QLabel* L_GraphicsBy = nullptr;
    QLabel* L_ForWho = nullptr;
    QPushButton* Btn_OK = nullptr;

protected:
    void keyPressEvent(QKeyEvent* Event) override;   // Enter or Esc closes
};
