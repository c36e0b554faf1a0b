#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>

class TLyricsForm : public QWidget
{
    Q_OBJECT
public:
    explicit TLyricsForm(QWidget* Parent = nullptr);
    void FormCreate();
};

extern TLyricsForm* LyricsForm;
