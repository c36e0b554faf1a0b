#pragma once
#include <QString>

// Program-wide title: the settings key name, the main window's caption and the caption of the
// program's message boxes.
inline const QString ProgramTitle = QStringLiteral("Tessarine 13");
