#include "QV_TracksEditor.h"

TTracksEditorForm* TracksEditorForm = nullptr;

TTracksEditorForm::TTracksEditorForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("TracksEditorForm");
    setWindowFlags(Qt::Window);
    FormCreate();
}

void TTracksEditorForm::FormCreate()
{
}
