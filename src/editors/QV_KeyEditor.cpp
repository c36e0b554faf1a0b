#include "QV_KeyEditor.h"

#include <QComboBox>

TKeyEditorForm* KeyEditorForm = nullptr;

TKeyEditorForm::TKeyEditorForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("KeyEditorForm");
    setWindowFlags(Qt::Window);
    FormCreate();
}

void TKeyEditorForm::FormCreate()
{
    CB_TrackList = new QComboBox(this);
    CB_TrackList->setObjectName("CB_TrackList");
}

#include "moc_QV_KeyEditor.cpp"
