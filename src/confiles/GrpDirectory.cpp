/*
 * Parses the directory at the front of a GRP into names and sizes without reading the entry data.
 * Uses it to tell whether a game folder's DUKE3D.GRP holds the fourth episode.
 */
#include "confiles/GrpDirectory.h"

#include "platform/DirectoryEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace GrpDirectory {

namespace {
// The header is the 12-byte signature followed by the 4-byte entry count at offset 12.
constexpr int HeaderSize = 16;
constexpr int EntrySize = 16;
// The game's GRP lists a few hundred files; a header claiming more than this is no GRP, and
// reading its "directory" would take seconds and gigabytes.
constexpr quint32 MaxEntries = 65536;

std::optional<QStringList> namesOf(const std::optional<QList<Entry>> &list)
{
    if (!list)
        return std::nullopt;
    QStringList out;
    out.reserve(list->size());
    for (const Entry &entry : *list)
        out << entry.name;
    return out;
}
} // namespace

std::optional<QList<Entry>> entriesIn(const QByteArray &head, qint64 fileSize)
{
    if (head.size() < HeaderSize)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(head.constData() + 12);
    // This is computed in 64 bits so a large count cannot wrap. For example, 300 entries need 16 +
    // 300 × 16 = 4816 bytes, and both the file and the bytes given must hold that much.
    const quint64 directory = quint64(HeaderSize) + quint64(count) * EntrySize;
    if (count > MaxEntries || directory > quint64(fileSize) || directory > quint64(head.size()))
        return std::nullopt;
    QList<Entry> out;
    out.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        const char *entry = head.constData() + HeaderSize + qsizetype(i) * EntrySize;
        // A name takes up to 12 bytes and ends at the first zero byte, if there is one. It is read
        // as Latin-1 and upper-cased, so lookups need no case folding.
        const QByteArray name(entry, qstrnlen(entry, 12));
        out.append({QString::fromLatin1(name).toUpper(), qFromLittleEndian<quint32>(entry + 12)});
    }
    return out;
}

std::optional<QStringList> namesIn(const QByteArray &head, qint64 fileSize)
{
    return namesOf(entriesIn(head, fileSize));
}

std::optional<QList<Entry>> entries(const QString &grpPath)
{
    QFile file(grpPath);
    // A pipe would block the start, a device never end.
    if (!QFileInfo(grpPath).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The count is checked from the header alone before the directory is read, so a bad count
    // never causes a large read. The read then restarts at 0 so that entriesIn gets the header and
    // directory together.
    const QByteArray header = file.read(HeaderSize);
    if (header.size() < HeaderSize)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(header.constData() + 12);
    const quint64 directory = quint64(HeaderSize) + quint64(count) * EntrySize;
    // A directory larger than the file is no GRP either.
    if (count > MaxEntries || directory > quint64(file.size()))
        return std::nullopt;
    file.seek(0);
    return entriesIn(file.read(qint64(directory)), file.size());
}

std::optional<QStringList> names(const QString &grpPath)
{
    return namesOf(entries(grpPath));
}

std::optional<bool> isVersion15(const QString &gameDir)
{
    const QDir dir(gameDir);
    QString grp;
    QStringList entries = DirectoryEntries::names(gameDir, QDir::Files);
    // Sorting makes the pick repeatable when several names differ only in case: the last match in
    // sort order is used.
    std::sort(entries.begin(), entries.end());
    for (const QString &entry : std::as_const(entries))
        if (entry.compare(QLatin1String("DUKE3D.GRP"), Qt::CaseInsensitive) == 0)
            grp = dir.filePath(entry);
    if (grp.isEmpty())
        return std::nullopt;
    const std::optional<QStringList> list = names(grp);
    if (!list)
        return std::nullopt;
    return list->contains(QStringLiteral("E4L1.MAP"));
}

} // namespace GrpDirectory
