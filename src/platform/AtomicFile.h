#pragma once
// Whole-file writes that either replace the target completely or leave the old file as it was.
#include <cstdint>
#include <memory>
#include <span>
class QSaveFile;
class QString;

// Writes Data to FileName through a temporary file beside it that is renamed into place.
// On failure returns false, fills ErrorText (if given) and leaves an existing file untouched.
[[nodiscard]] bool WriteFileAtomic(const QString& FileName, std::span<const std::uint8_t> Data,
                                   QString* ErrorText = nullptr);

// The same in steps, for callers that report each step on its own (opening, every block, the
// final rename). Nothing reaches FileName before Commit succeeds; an object destroyed without a
// successful Commit leaves the old file as it was.
class TAtomicFileWriter
{
public:
    explicit TAtomicFileWriter(const QString& FileName);
    ~TAtomicFileWriter();
    TAtomicFileWriter(const TAtomicFileWriter&) = delete;
    TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

    [[nodiscard]] bool Open();
    // Number of bytes taken, which may be fewer than Data holds; -1 on an input/output error.
    std::int64_t Write(std::span<const std::uint8_t> Data);
    // Renames the written file into place.
    [[nodiscard]] bool Commit();
    // Drops what was written; the old file stays.
    void Cancel();
    QString ErrorText() const;

private:
    std::unique_ptr<QSaveFile> FFile;
};
