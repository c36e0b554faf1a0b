#pragma once
// Points the settings store at a file that cannot be written (its folder is a plain file), so
// every save fails. The TTempRegistry of the test puts the old store back afterwards.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline void BlockSettingsStore(const QString& Folder)
{
    QFile Blocker(Folder + "/blocker");
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    qputenv("TESSARINE_REGISTRY", (Folder + "/blocker/registry.json").toLocal8Bit());
}
