#pragma once
// Whole-file writes that either replace the target completely or leave the old file as it was.
#include <span>
#include <cstdint>
class QString;

// Writes Data to FileName through a temporary file beside it that is renamed into place.
// On failure returns false, fills ErrorText (if given) and leaves an existing file untouched.
[[nodiscard]] bool WriteFileAtomic(const QString& FileName, std::span<const std::uint8_t> Data,
                                   QString* ErrorText = nullptr);
