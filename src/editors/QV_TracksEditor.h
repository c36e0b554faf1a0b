#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TTracksEditorForm : public QWidget
{
    Q_OBJECT
public:
    explicit TTracksEditorForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TTracksEditorForm* TracksEditorForm;
