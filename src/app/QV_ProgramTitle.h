#pragma once
#include <QString>

// Program-wide title: the settings key name, the main window's caption and the caption of the
// program's message boxes.
inline const QString ProgramTitle = QStringLiteral("Tessarine 13");

// The program's file version, compared with the update list's.
inline const QString ProgramVersion = QStringLiteral("13.0.1.0");
