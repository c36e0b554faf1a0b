#include "AtomicFile.h"

#include <QSaveFile>
#include <QString>

TAtomicFileWriter::TAtomicFileWriter(const QString& FileName) : FFile(std::make_unique<QSaveFile>(FileName)) {}

// QSaveFile drops the temporary file when it is destroyed without a commit.
TAtomicFileWriter::~TAtomicFileWriter() = default;

bool TAtomicFileWriter::Open()
{
    return FFile->open(QIODevice::WriteOnly);
}

std::int64_t TAtomicFileWriter::Write(std::span<const std::uint8_t> Data)
{
    return FFile->write(reinterpret_cast<const char*>(Data.data()), static_cast<qint64>(Data.size()));
}

bool TAtomicFileWriter::Commit()
{
    return FFile->commit();
}

void TAtomicFileWriter::Cancel()
{
    if (FFile->isOpen())
        FFile->cancelWriting();
}

QString TAtomicFileWriter::ErrorText() const
{
    return FFile->errorString();
}

bool WriteFileAtomic(const QString& FileName, std::span<const std::uint8_t> Data, QString* ErrorText)
{
    TAtomicFileWriter File(FileName);
    const auto Fail = [&] {
        if (ErrorText)
            *ErrorText = File.ErrorText();
        File.Cancel();
        return false;
    };
    if (!File.Open())
        return Fail();
    if (File.Write(Data) != static_cast<std::int64_t>(Data.size()))
        return Fail();
    if (!File.Commit())
        return Fail();
    return true;
}
