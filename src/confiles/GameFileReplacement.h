#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Files;

// How Zentrel replaces the game's files (swap-in, return to the originals): every source is read
// whole before any game file is touched, then each target is replaced atomically (its read-only
// bit cleared first), so a failure, a full disk or a kill at any moment leaves every game file
// old or new, whole, never missing or cut.
namespace GameFileReplacement {

struct Replacement
{
    QString target;     // the game file, in any letter case
    QString sourceName; // for messages: the source's path, or what the text is
    QByteArray bytes;
};

struct Outcome
{
    QString error;        // empty when all went well; otherwise why the first failing file failed
    QStringList replaced; // the game files' names as they are on disk
    QStringList left;     // the file that failed and those after it, untouched
    bool ok() const { return error.isEmpty(); }
};

// Reads a source whole; on failure *error says which file could not be read and why.
bool readSource(Files &files, const QString &path, QByteArray *bytes, QString *error);

// Replaces the targets in order, stopping at the first that cannot be replaced. readOnlyAfter:
// each replaced file is made read-only (the originals returned are).
Outcome replaceAll(Files &files, const QList<Replacement> &replacements, bool readOnlyAfter);

} // namespace GameFileReplacement
