#include "AtomicFile.h"

#include <QSaveFile>
#include <QString>

bool WriteFileAtomic(const QString& FileName, std::span<const std::uint8_t> Data, QString* ErrorText)
{
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly)) {
        if (ErrorText)
            *ErrorText = File.errorString();
        return false;
    }
    const auto Size = static_cast<qint64>(Data.size());
    if (File.write(reinterpret_cast<const char*>(Data.data()), Size) != Size) {
        if (ErrorText)
            *ErrorText = File.errorString();
        File.cancelWriting();
        return false;
    }
    if (!File.commit()) {
        if (ErrorText)
            *ErrorText = File.errorString();
        return false;
    }
    return true;
}
