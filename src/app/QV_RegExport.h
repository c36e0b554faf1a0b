#pragma once
// Settings export: a key of the current user's store with all its subkeys, written as a
// registry-editor text file ("Windows Registry Editor Version 5.00").
class QString;

// Writes KeyPath (below HKEY_CURRENT_USER, "\"-separated) and everything below it to FileName.
// A missing key gives its key line alone. False when the file could not be written; an existing
// file is then left as it was.
[[nodiscard]] bool ExportRegistryToFile(const QString& KeyPath, const QString& FileName);
