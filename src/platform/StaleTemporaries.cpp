#include "platform/StaleTemporaries.h"

#include "platform/DirectoryEntries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace StaleTemporaries {

namespace {

bool isTemporaryName(const QString &entry, const QString &target)
{
    // The game's files carry DOS names: a leftover of "COMMIT.DAT" counts for "commit.dat" too.
    if (entry.size() != target.size() + 7 || !entry.startsWith(target, Qt::CaseInsensitive)
        || entry.at(target.size()) != u'.')
        return false;
    for (qsizetype i = target.size() + 1; i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

// The leftovers of each of the names among the folder's entries (one listing for them all).
int removeAmong(const QDir &dir, const QStringList &entries, const QStringList &names)
{
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-StaleAfterSeconds);
    int removed = 0;
    for (const QString &entry : entries) {
        if (std::none_of(names.begin(), names.end(), [&](const QString &name) { return isTemporaryName(entry, name); }))
            continue;
        const QFileInfo info(dir.filePath(entry));
        if (info.isSymLink() || info.ownerId() != ::getuid() || info.lastModified() >= staleBefore)
            continue;
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

QStringList entriesOf(const QDir &dir)
{
    return DirectoryEntries::names(dir.path(), QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

int removeFor(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QString name = target.fileName();
    if (name.isEmpty())
        return 0;
    const QDir dir = target.absoluteDir();
    return removeAmong(dir, entriesOf(dir), {name});
}

int removeForAll(const QString &dir, const QStringList &names)
{
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return 0;
    QStringList wanted;
    for (const QString &name : names)
        if (!name.isEmpty())
            wanted << name;
    const QDir folder(dir);
    return removeAmong(folder, entriesOf(folder), wanted);
}

} // namespace StaleTemporaries
