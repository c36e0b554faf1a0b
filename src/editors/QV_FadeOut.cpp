#include "QV_FadeOut.h"

TFadeOutForm* FadeOutForm = nullptr;

TFadeOutForm::TFadeOutForm(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("FadeOutForm");
    FormCreate();
}

void TFadeOutForm::FormCreate()
{
}

#include "moc_QV_FadeOut.cpp"
