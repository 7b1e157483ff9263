/*
 * Implements the file operations on the real disk. resolveAs() first matches each path an
 * operation takes to an existing entry in any letter case. Reads and copies accept only regular
 * files up to MaxFileSize. Copies and saves go through AtomicFile, so a failed write leaves the
 * target as it was. Each failing operation records its message with fail().
 */
#include "platform/DiskFiles.h"

#include "platform/AtomicFile.h"
#include "platform/DirectoryEntries.h"
#include "platform/StaleTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

enum class Match { Any, File, Dir };

bool isKind(const QFileInfo &info, Match kind)
{
    switch (kind) {
    case Match::File: return info.isFile();
    case Match::Dir: return info.isDir();
    case Match::Any: return info.exists() || info.isSymLink(); // a link whose target is gone is there too
    }
    return false;
}

// The entry of the path's directory that matches its last component in any letter case. An exact
// match wins; among several other matches the first in name order, so the choice is stable.
QString resolveAs(const QString &path, Match kind)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A path that already names an entry of the wanted kind is kept, as are empty, "." and ".."
    // names. The folder is listed only when the exact name does not do.
    if (name.isEmpty() || name == "." || name == ".." || isKind(info, kind))
        return path;
    // prefix keeps the directory part as written, separator included; with no directory part, the
    // current folder is searched.
    const QString prefix = path.left(path.size() - name.size());
    const QDir dir(prefix.isEmpty() ? QStringLiteral(".") : prefix);
    QStringList entries = DirectoryEntries::names(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System
                                                                  | QDir::NoDotAndDotDot);
    // The list is sorted in QString order. So if "A.map" and "a.map" both match "A.MAP", "A.map"
    // is taken every time. A match of the wrong kind, such as a folder when a file is wanted, is
    // passed over.
    std::sort(entries.begin(), entries.end());
    for (const QString &entry : std::as_const(entries)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && isKind(QFileInfo(dir, entry), kind))
            return prefix + entry;
    }
    // With no match, the path comes back unchanged, and the caller's own check finds nothing
    // there.
    return path;
}

QString quoted(const QString &path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

QString megabytes(qint64 bytes)
{
    // Binary megabytes with one decimal: 1,572,864 bytes give "1.5 MB".
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

QString tooLarge(const QString &path, qint64 size)
{
    return QStringLiteral("Could not read %1: it holds %2, more than any of the game's files (Zentrel reads at most "
                          "%3).")
        .arg(quoted(path), megabytes(size), megabytes(Files::MaxFileSize));
}

// Why the path is no regular file to read, or empty when it is one.
QString notAFile(const QString &path)
{
    // The path is resolved as a file. When no file matches, it is checked as given, which tells a
    // folder or a pipe apart from a missing name.
    const QFileInfo info(resolveAs(path, Match::File));
    if (info.isFile())
        return {};
    if (!info.exists())
        return QStringLiteral("the file does not exist");
    if (info.isDir())
        return QStringLiteral("it is a folder");
    return QStringLiteral("it is not a regular file but a pipe, a device or a socket");
}

} // namespace

// fail() only stores the message and returns false, so const readers use it too, and a check can
// return its result directly.
bool DiskFiles::fail(const QString &message) const
{
    m_error = message;
    return false;
}

QString DiskFiles::resolve(const QString &path) const
{
    return resolveAs(path, Match::Any);
}

bool DiskFiles::exists(const QString &path) const
{
    return QFileInfo(resolveAs(path, Match::File)).isFile();
}

bool DiskFiles::dirExists(const QString &path) const
{
    return QFileInfo(resolveAs(path, Match::Dir)).isDir();
}

Files::Kind DiskFiles::kind(const QString &path) const
{
    // Match::Any finds any entry of that name. A link whose target is gone still comes out
    // Missing, because exists() follows the link.
    const QFileInfo info(resolveAs(path, Match::Any));
    if (!info.exists())
        return Kind::Missing;
    return info.isFile() ? Kind::File : info.isDir() ? Kind::Folder : Kind::Other;
}

QString DiskFiles::canonicalPath(const QString &path) const
{
    return QFileInfo(resolveAs(path, Match::Any)).canonicalFilePath();
}

QString DiskFiles::linkTarget(const QString &path) const
{
    QFileInfo info(resolveAs(path, Match::Any));
    if (!info.isSymLink())
        return {};
    // As in AtomicFile, at most 40 links are followed. The end is made canonical when it exists,
    // and otherwise given as an absolute path, so a link whose target is gone still names that
    // target.
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool DiskFiles::isReadOnly(const QString &path) const
{
    const QString target = resolveAs(path, Match::Any);
    // Only the owner's write bit counts here, not whether the caller may write.
    return QFileInfo::exists(target) && !(QFile::permissions(target) & QFileDevice::WriteOwner);
}

bool DiskFiles::setReadOnly(const QString &path, bool readOnly)
{
    const QString target = resolveAs(path, Match::Any);
    if (!QFileInfo::exists(target))
        return fail(QStringLiteral("Could not change %1: the file does not exist.").arg(quoted(path)));
    QFile file(target);
    // The "User" flags describe the caller's access, and setPermissions() would turn them into owner
    // bits, so only the owner, group and other bits go back.
    QFileDevice::Permissions perms = file.permissions()
        & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // Read-only is read-only for everyone: a group or other write bit left on would let others
    // change a file the player was told is protected. Writable again is the owner's bit alone.
    if (readOnly)
        perms &= ~(QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
    else
        perms |= QFileDevice::WriteOwner;
    // For example, rw-rw-r-- made read-only gives r--r--r--, and that made writable again gives
    // rw-r--r--.
    if (!file.setPermissions(perms))
        return fail(QStringLiteral("Could not change %1: %2.").arg(quoted(target), file.errorString()));
    return true;
}

bool DiskFiles::remove(const QString &path)
{
    // Only a regular file is deleted; a folder of that name is reported as a missing file.
    const QString target = resolveAs(path, Match::File);
    if (!QFileInfo(target).isFile())
        return fail(QStringLiteral("Could not delete %1: the file does not exist.").arg(quoted(path)));
    QFile file(target);
    if (!file.remove())
        return fail(QStringLiteral("Could not delete %1: %2.").arg(quoted(target), file.errorString()));
    return true;
}

bool DiskFiles::copy(const QString &from, const QString &to)
{
    const QString source = resolveAs(from, Match::File);
    const QString target = resolveAs(to, Match::File);
    QFile in(source);
    // These checks come before any temporary exists. A source that is not a regular file or is
    // larger than MaxFileSize, or a target that is a folder, fails with the target untouched.
    if (const QString odd = notAFile(from); !odd.isEmpty())
        return fail(QStringLiteral("Could not copy %1: %2.").arg(quoted(from), odd));
    if (QFileInfo(source).size() > MaxFileSize)
        return fail(tooLarge(source, QFileInfo(source).size()));
    if (QFileInfo(target).isDir())
        return fail(QStringLiteral("Could not copy to %1: it is a folder.").arg(quoted(target)));
    // When source and target are the same file under another path, such as through a link, the
    // copy counts as done and nothing is written.
    const QString canonicalTarget = QFileInfo(target).canonicalFilePath();
    if (!canonicalTarget.isEmpty() && canonicalTarget == QFileInfo(source).canonicalFilePath())
        return true;
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Could not read %1: %2.").arg(quoted(source), in.errorString()));

    StaleTemporaries::removeFor(target);
    AtomicFile out(target);
    if (!out.open())
        return fail(QStringLiteral("Could not replace %1: %2.").arg(quoted(target), out.reason()));
    qint64 copied = 0;
    while (!in.atEnd()) {
        // The file is read in 64 KiB chunks. An early return leaves out to its destructor, which
        // removes the temporary.
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(QStringLiteral("Could not read %1: %2.").arg(quoted(source), in.errorString()));
        copied += chunk.size();
        if (copied > MaxFileSize) // it grew while it was copied
            return fail(tooLarge(source, copied));
        // A failed write already holds its reason in out. Breaking lets commit(), which then
        // returns false at once, report that reason.
        if (!out.write(chunk))
            break;
    }
    if (!out.commit())
        return fail(QStringLiteral("Could not replace %1: %2.").arg(quoted(target), out.reason()));
    return true;
}

std::optional<QByteArray> DiskFiles::read(const QString &path) const
{
    return readStart(path, -1);
}

std::optional<QByteArray> DiskFiles::readStart(const QString &path, qint64 maxBytes) const
{
    const QString target = resolveAs(path, Match::File);
    QFile file(target);
    // Only regular files: a pipe or device of that name would block the reader or never end.
    if (const QString odd = notAFile(path); !odd.isEmpty()) {
        fail(QStringLiteral("Could not read %1: %2.").arg(quoted(path), odd));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Could not read %1: %2.").arg(quoted(target), file.errorString()));
        return std::nullopt;
    }
    // A negative maxBytes means the whole file. A start of a file is bounded only by maxBytes,
    // with no size limit.
    const bool whole = maxBytes < 0;
    if (whole && file.size() > MaxFileSize) {
        fail(tooLarge(target, file.size()));
        return std::nullopt;
    }
    // Never more than asked, also from a file that grows while it is read.
    QByteArray data = file.read(whole ? MaxFileSize + 1 : maxBytes);
    if (file.error() != QFileDevice::NoError) {
        fail(QStringLiteral("Could not read %1: %2.").arg(quoted(target), file.errorString()));
        return std::nullopt;
    }
    // Reading MaxFileSize + 1 bytes catches a file that grew past the limit after the size check,
    // and it gets the same too-large message.
    if (whole && data.size() > MaxFileSize) {
        fail(tooLarge(target, data.size()));
        return std::nullopt;
    }
    return data;
}

bool DiskFiles::write(const QString &path, const QByteArray &data)
{
    const QString target = resolveAs(path, Match::File);
    // A folder at the path is refused here with its own message, before StaleTemporaries and
    // AtomicFile run.
    if (QFileInfo(target).isDir())
        return fail(QStringLiteral("Could not save %1: it is a folder.").arg(quoted(target)));
    StaleTemporaries::removeFor(target);
    QString why;
    if (!AtomicFile::replace(target, data, &why))
        return fail(QStringLiteral("Could not save %1: %2.").arg(quoted(target), why));
    return true;
}

QStringList DiskFiles::list(const QString &dir, const QString &wildcard) const
{
    const QDir directory(resolveAs(dir, Match::Dir));
    QStringList names;
    // The listing takes Files and System entries without Hidden, so hidden names are left out.
    // This filter goes through QDirIterator rather than the plain name listing.
    for (const QString &name : DirectoryEntries::names(directory.path(), QDir::Files | QDir::System)) {
        if (DirectoryEntries::matchesWildcard(name, wildcard))
            names << name;
    }
    // The order ignores letter case, and names that differ only in case are put in QString order:
    // "Map.MAP" comes before "map.map".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}
