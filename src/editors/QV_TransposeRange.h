#pragma once
// Waiting for its own module: the window exists from the start so other code can reach it.
#include <QDialog>
struct TSongFields;

class TTransposeRangeForm : public QDialog
{
    Q_OBJECT
public:
    // Song: the song whose program is told that its windows are made.
    explicit TTransposeRangeForm(TSongFields* Song = nullptr, QWidget* Parent = nullptr);
    void FormCreate();

private:
    TSongFields* FSong = nullptr;
};

extern TTransposeRangeForm* TransposeRangeForm;
