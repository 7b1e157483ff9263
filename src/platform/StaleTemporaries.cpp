/*
 * Names the temporaries of atomic writes and removes the ones a killed write left behind. make()
 * builds ".zentrel~", ten random lowercase letters or digits, a "~" and the target's name cut to
 * 180 characters. targetPart() takes such a name apart again, and isTemporary() and
 * isTemporaryOf() build on it. removeFor() and removeIn() both go through removeAmong(), which
 * lists a folder's files and deletes only those that match and also pass its ownership and age
 * checks.
 */
#include "platform/StaleTemporaries.h"

#include "platform/DirectoryEntries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <unistd.h>

namespace TemporaryNames {

namespace {

const QLatin1String Prefix(".zentrel~");
constexpr int RandomLength = 10;
// The target's name is cut to keep the whole name within what a folder entry may hold.
constexpr int MaxTargetChars = 180;

bool isLowerAlnum(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
}

// The target's name a temporary carries, or an empty view when the entry is none.
QStringView targetPart(QStringView entry)
{
    // head counts the prefix, the ten random characters and the "~" after them: 9 + 10 + 1 = 20.
    // The target's name begins at index 20, so an entry of 20 characters or fewer carries no name
    // and is no temporary.
    const qsizetype head = Prefix.size() + RandomLength + 1;
    if (entry.size() <= head || !entry.startsWith(Prefix) || entry.at(head - 1) != u'~')
        return {};
    for (qsizetype i = Prefix.size(); i < head - 1; ++i)
        if (!isLowerAlnum(entry.at(i)))
            return {};
    return entry.sliced(head);
}

} // namespace

QString make(const QString &targetName)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString out = Prefix;
    for (int i = 0; i < RandomLength; ++i)
        out += QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]);
    return out + QLatin1Char('~') + targetName.left(MaxTargetChars);
}

bool isTemporary(QStringView entry)
{
    return !targetPart(entry).isEmpty();
}

bool isTemporaryOf(QStringView entry, QStringView targetName)
{
    const QStringView part = targetPart(entry);
    // Both names are cut to the same 180 characters, so a long target name still matches the
    // shortened name make() wrote; letter case is ignored.
    return !part.isEmpty() && part.compare(targetName.left(MaxTargetChars), Qt::CaseInsensitive) == 0;
}

} // namespace TemporaryNames

namespace StaleTemporaries {

namespace {

template <typename Match> int removeAmong(const QString &dirPath, Match matches)
{
    if (dirPath.isEmpty() || !QFileInfo(dirPath).isDir())
        return 0;
    const QDir dir(dirPath);
    // Files modified at or after this moment, one minute ago, are left alone because a write may
    // still be using them.
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-StaleAfterSeconds);
    int removed = 0;
    for (const QString &entry :
         DirectoryEntries::names(dir.path(), QDir::Files | QDir::Hidden | QDir::System)) {
        if (!matches(entry))
            continue;
        const QFileInfo info(dir.filePath(entry));
        // Symbolic links, non-regular files, other users' files and recently modified files are
        // passed over, so only this user's old regular files get deleted.
        if (info.isSymLink() || !info.isFile() || info.ownerId() != ::getuid()
            || info.lastModified() >= staleBefore)
            continue;
        // Only removals that succeed are counted; a failed one is skipped and the sweep goes on.
        if (QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace

int removeFor(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QString name = target.fileName();
    // A path with no file name, such as one ending in a separator, has no temporaries to match.
    if (name.isEmpty())
        return 0;
    return removeAmong(target.absolutePath(),
                       [&](const QString &entry) { return TemporaryNames::isTemporaryOf(entry, name); });
}

int removeIn(const QString &dir)
{
    return removeAmong(dir, [](const QString &entry) { return TemporaryNames::isTemporary(entry); });
}

} // namespace StaleTemporaries
