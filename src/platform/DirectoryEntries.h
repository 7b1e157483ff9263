#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The names in a folder, as QDir::entryList gives them, without its name filter: QDir filters every
// listing through a "*" wildcard, which compiles and runs a regular expression for each one (and
// brings the expression library into memory at every start for nothing).
namespace DirectoryEntries {

// Unsorted; filters as for QDir (QDir::Files, QDir::Hidden, ...).
QStringList names(const QString &dir, QDir::Filters filters);

// Whether a name matches a DOS wildcard: '*' any run, '?' one character, everything else literal,
// in any letter case. A trailing ".*" also matches a name without extension, as "*.*" does under
// DOS.
bool matchesWildcard(QStringView name, QStringView wildcard);

} // namespace DirectoryEntries
