#include "QV_Lyrics.h"

TLyricsForm* LyricsForm = nullptr;

TLyricsForm::TLyricsForm(QWidget* Parent) : QWidget(Parent)
{
    setObjectName("LyricsForm");
    setWindowFlags(Qt::Window);
    FormCreate();
}

void TLyricsForm::FormCreate()
{
}

#include "moc_QV_Lyrics.cpp"
