#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <utility>

// Copies of the game laid out as on a player's disk, for the search for installed games: the
// program, a DUKE3D.GRP in the game's own layout ("KenSilverman", a 32-bit little-endian count,
// 16-byte entries of a 12-byte name and a 32-bit size, then the entries' data in the same order)
// and loose files beside it.
namespace InstalledGameTree {

using Entry = std::pair<QByteArray, QByteArray>; // name, data

// The CON and RTS files as the GRP carries them (small stand-ins, CRLF as the game has them).
inline QList<Entry> grpEntries(bool version15)
{
    QList<Entry> entries = {{"USER.CON", "// User defines\r\ndefine MAXPLAYERHEALTH 100\r\n"},
                            {"GAME.CON", "include DEFS.CON\r\ninclude USER.CON\r\n"},
                            {"DEFS.CON", "define MAXSPRITES 4096\r\n"},
                            {"DUKE.RTS", QByteArray("IWAD\x01\x00\x00\x00", 8) + QByteArray(24, '\x7f')},
                            {"E1L1.MAP", QByteArray(40, '\x07')}};
    if (version15)
        entries.append({"E4L1.MAP", QByteArray(40, '\x08')});
    return entries;
}

inline QByteArray grp(const QList<Entry> &entries)
{
    QByteArray out("KenSilverman");
    char word[4];
    qToLittleEndian<quint32>(quint32(entries.size()), word);
    out.append(word, 4);
    for (const Entry &entry : entries) {
        out += entry.first.leftJustified(12, '\0', true);
        qToLittleEndian<quint32>(quint32(entry.second.size()), word);
        out.append(word, 4);
    }
    for (const Entry &entry : entries)
        out += entry.second;
    return out;
}

inline bool write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A game folder: the program (named as given), a GRP of that version unless grpName is empty,
// and the loose files given.
inline bool makeCopy(const QString &dir, const QString &program = QStringLiteral("DUKE3D.EXE"),
                     bool version15 = true, const QList<Entry> &loose = {},
                     const QString &grpName = QStringLiteral("DUKE3D.GRP"))
{
    bool ok = write(dir + QLatin1Char('/') + program, QByteArray("MZ", 2) + QByteArray(62, '\0'));
    if (!grpName.isEmpty())
        ok = write(dir + QLatin1Char('/') + grpName, grp(grpEntries(version15))) && ok;
    for (const Entry &file : loose)
        ok = write(dir + QLatin1Char('/') + QString::fromLatin1(file.first), file.second) && ok;
    return ok;
}

} // namespace InstalledGameTree
