#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QWidget>
struct TSongFields;

class TVSTiForm : public QWidget
{
    Q_OBJECT
public:
    // Song: the song whose program is told that the MIDI driver is ready.
    explicit TVSTiForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

private:
    TSongFields* FSong = nullptr;
};

extern TVSTiForm* VSTiForm;
