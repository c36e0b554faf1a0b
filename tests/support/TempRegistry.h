#pragma once
// Points the settings store at a fresh file in a temporary folder for one test.
#include <QTemporaryDir>
#include <QString>

class TTempRegistry
{
public:
    TTempRegistry();
    ~TTempRegistry();
    QString FileName() const { return FFileName; }

private:
    QTemporaryDir FDir;
    QString FFileName;
    QByteArray FPrevious;
    bool FHadPrevious = false;
};
