#include "confiles/InstalledCopy.h"

#include "confiles/GrpDirectory.h"
#include "platform/DirectoryEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <optional>

namespace {

constexpr qint64 HeaderSize = 16;
constexpr qint64 EntrySize = 16;
constexpr qint64 Chunk = 64 * 1024;

// The folder's regular files by upper-case name; the first of two names differing only in case.
QHash<QString, QString> filesByName(const QString &directory)
{
    QHash<QString, QString> out;
    QStringList names = DirectoryEntries::names(directory, QDir::Files);
    names.sort();
    const QDir dir(directory);
    for (const QString &name : std::as_const(names))
        if (!out.contains(name.toUpper()) && QFileInfo(dir.filePath(name)).isFile())
            out.insert(name.toUpper(), dir.filePath(name));
    return out;
}

// Whether the loose file equals `size` bytes of the GRP from `offset`: nothing when either
// cannot be read. Sizes first, then the bytes a chunk at a time.
std::optional<bool> sameAs(const QString &loose, QFile &grp, qint64 offset, qint64 size)
{
    QFile file(loose);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() != size)
        return false;
    if (!grp.seek(offset))
        return std::nullopt;
    for (qint64 left = size; left > 0;) {
        const qint64 step = qMin(left, Chunk);
        const QByteArray mine = file.read(step);
        const QByteArray theirs = grp.read(step);
        if (mine.size() != step || theirs.size() != step)
            return std::nullopt;
        if (mine != theirs)
            return false;
        left -= step;
    }
    return true;
}

} // namespace

const QStringList &InstalledCopy::looseFiles()
{
    static const QStringList names = {QStringLiteral("USER.CON"), QStringLiteral("GAME.CON"),
                                      QStringLiteral("DEFS.CON"), QStringLiteral("DUKE.RTS")};
    return names;
}

InstalledCopy InstalledCopy::examine(const QString &directory)
{
    InstalledCopy copy;
    copy.directory = directory;
    const QHash<QString, QString> files = filesByName(directory);
    const QString grpPath = files.value(QStringLiteral("DUKE3D.GRP"));
    const std::optional<QList<GrpDirectory::Entry>> entries =
        grpPath.isEmpty() ? std::nullopt : GrpDirectory::entries(grpPath);
    if (!entries)
        return copy;
    bool fourthEpisode = false;
    for (const GrpDirectory::Entry &entry : *entries)
        fourthEpisode = fourthEpisode || entry.name == QLatin1String("E4L1.MAP");
    copy.version = fourthEpisode ? Version::V15 : Version::V13d;

    QFile grp(grpPath);
    if (!grp.open(QIODevice::ReadOnly))
        return copy;
    // The entries' data follows the directory in the directory's order.
    QHash<QString, std::pair<qint64, qint64>> where; // name: offset, size
    qint64 offset = HeaderSize + EntrySize * entries->size();
    for (const GrpDirectory::Entry &entry : *entries) {
        if (!where.contains(entry.name))
            where.insert(entry.name, {offset, qint64(entry.size)});
        offset += entry.size;
    }
    const qint64 grpSize = grp.size();
    bool allJudged = true;
    for (const QString &name : looseFiles()) {
        const QString loose = files.value(name);
        if (loose.isEmpty())
            continue; // the game uses the GRP's copy
        // Nothing to compare with (an entry the GRP lacks, or a cut GRP): not judged.
        const auto found = where.constFind(name);
        if (found == where.cend() || found->first + found->second > grpSize) {
            allJudged = false;
            continue;
        }
        const std::optional<bool> same = sameAs(loose, grp, found->first, found->second);
        if (!same)
            allJudged = false;
        else if (!*same)
            copy.changed << name;
    }
    copy.files = !copy.changed.isEmpty() ? Files::Changed : allJudged ? Files::Original : Files::Unknown;
    return copy;
}

QList<InstalledCopy> InstalledCopy::examineAll(const QStringList &directories)
{
    QList<InstalledCopy> out;
    out.reserve(directories.size());
    for (const QString &directory : directories)
        out << examine(directory);
    return out;
}
