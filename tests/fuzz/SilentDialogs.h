#pragma once
// Message boxes for the fuzz targets: they answer at once and keep nothing, so millions of runs
// cost no memory.
#include "platform/Dialogs.h"

class TSilentDialogs final : public TDialogs
{
public:
    TModalResult MessageBox(QWidget*, const QString&, const QString&, TMsgButtons, TMsgIcon) override
    {
        return TModalResult::OK;
    }
    QString OpenFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
    QString SaveFileName(QWidget*, const TFileDialogRequest&) override { return {}; }
    bool InputQuery(QWidget*, const QString&, const QString&, QString&) override { return false; }
};
