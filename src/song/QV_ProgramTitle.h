#pragma once
#include <QString>

// Program-wide title: the settings key name, the main window's caption and the caption of the
// program's message boxes.
inline const QString ProgramTitle = QStringLiteral("Tessarine 13");

// The program's file version, compared with the update list's.
inline const QString ProgramVersion = QStringLiteral("13.0.1.0");

// The application title (" Tessarine 13 x64" once the main window is made): the caption of the
// program's message boxes. Kept apart from Qt's application display name, which the desktop would
// add to every window's caption.
inline QString& ApplicationTitleStorage()
{
    static QString Title = ProgramTitle;
    return Title;
}
inline QString ApplicationTitle()
{
    return ApplicationTitleStorage();
}
inline void SetApplicationTitle(const QString& Title)
{
    ApplicationTitleStorage() = Title;
}
