#include "QV_Info.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutForm::TAboutForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("AboutForm");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* Layout = new QVBoxLayout(this);
    const auto Make = [this, Layout](const char* Name, const QString& Text) {
        auto* L = new QLabel(Text, this);
        L->setObjectName(Name);
        Layout->addWidget(L);
        return L;
    };
    ProgramIcon = Make("ProgramIcon", "T13");
    ProgramIcon->setAlignment(Qt::AlignCenter);
    QFont Big = ProgramIcon->font();
    Big.setPointSize(Big.pointSize() * 2);
    Big.setBold(true);
    ProgramIcon->setFont(Big);
    L_ProductName = Make("L_ProductName", "Tessarine 13");
    L_Version = Make("L_Version", QString());
    L_MyName = Make("L_MyName", "Valdrenk Software");
    L_MyEmail = Make("L_MyEmail", "info@valdrenk.de");
    L_GraphicsBy = Make("L_GraphicsBy", "Grafik von Valdrenk Design");
    L_ForWho = Make("L_ForWho", QString::fromUtf8("Entwickelt für Valdrenk Musik"));
    Btn_OK = new QPushButton("OK", this);
    Btn_OK->setObjectName("Btn_OK");
    Btn_OK->setDefault(true);
    Layout->addWidget(Btn_OK, 0, Qt::AlignHCenter);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TAboutForm::FormCreate()
{
    ProgramIcon->setToolTip("Qt 6, GoogleTest and the Debian tool chain.");
}

void TAboutForm::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter || Event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

#include "moc_QV_Info.cpp"
