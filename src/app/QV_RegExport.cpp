#include "QV_RegExport.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"

#include <QString>

namespace {
const QString LineEnd = QStringLiteral("\r\n");

// Names and texts are quoted with every backslash doubled; a double quote inside stays as it is.
QString Quoted(const QString& Text)
{
    QString Escaped = Text;
    Escaped.replace(QChar('\\'), QStringLiteral("\\\\"));
    return QChar('"') + Escaped + QChar('"');
}

// "hex:" and the bytes; after the comma behind the bytes with index 25, 50, ... a "\" ends the
// line and the next byte starts the next one.
QString HexData(const QByteArray& Bytes)
{
    QString Data = QStringLiteral("hex:");
    for (qsizetype I = 0; I < Bytes.size(); ++I) {
        Data += QStringLiteral("%1").arg(static_cast<unsigned char>(Bytes[I]), 2, 16, QChar('0')).toUpper();
        if (I + 1 < Bytes.size()) {
            Data += QChar(',');
            if (I > 0 && I % 25 == 0)
                Data += QChar('\\') + LineEnd;
        }
    }
    return Data;
}

QString ValueLine(const QString& Name, const TRegValue& Value)
{
    QString Line = Name.isEmpty() ? QStringLiteral("@") : Quoted(Name);
    Line += QChar('=');
    switch (Value.Type) {
    case TRegValue::String: Line += Quoted(Value.Str); break;
    case TRegValue::Integer:
        // Eight upper-case digits of the two's complement: -9999 is dword:FFFFD8F1.
        Line += "dword:" + QStringLiteral("%1").arg(static_cast<quint32>(Value.Int), 8, 16, QChar('0')).toUpper();
        break;
    case TRegValue::Binary: Line += HexData(Value.Bin); break;
    }
    return Line;
}

// Values first, then each subkey with everything below it before the next sibling.
void ExportKey(const TRegistryStore& Store, const QString& Path, QString& Text)
{
    Text += LineEnd + "[HKEY_CURRENT_USER\\" + Path + "]" + LineEnd;
    for (const QString& Name : Store.ValueNames(Path))
        if (const auto Value = Store.Read(Path, Name))
            Text += ValueLine(Name, *Value) + LineEnd;
    for (const QString& Sub : Store.KeyNames(Path))
        ExportKey(Store, Path + "\\" + Sub, Text);
}
}

bool ExportRegistryToFile(const QString& KeyPath, const QString& FileName)
{
    QString Path = KeyPath;
    if (Path.endsWith(QChar('\\')))
        Path.chop(1);
    QString Text = QStringLiteral("Windows Registry Editor Version 5.00") + LineEnd;
    ExportKey(TRegistryStore::Instance(), Path, Text);

    // Windows-1252 as the import expects; a text that code page cannot hold goes out as UTF-8
    // with a byte-order mark instead, which the import reads as well, so nothing turns into "?".
    std::string Bytes = EncodeCp1252(Text);
    if (DecodeCp1252(Bytes) != Text)
        Bytes = "\xEF\xBB\xBF" + Text.toStdString();
    return WriteFileAtomic(FileName, std::span(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()));
}
