#pragma once
// Shared by the describer tests: readable failures and SysEx bytes written as on the wire.
#include <QByteArray>
#include <QString>
#include <ostream>
#include <string>

inline void PrintTo(const QString& Text, std::ostream* Os)
{
    *Os << '"' << Text.toStdString() << '"';
}

// "F0 43 10 ... F7" as bytes; spaces are left out.
inline std::string WireBytes(const char* Wire)
{
    return QByteArray::fromHex(QByteArray(Wire).replace(' ', "")).toStdString();
}
