#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a game folder holds, as far as choosing it goes: the version its DUKE3D.GRP is, and whether
// the loose CON and RTS files the game reads before those inside the GRP are the GRP's own.
// A loose file that is absent leaves the GRP's copy in use; one equal, byte for byte, to the GRP's
// entry of the same name changes nothing; one that differs is a change. A loose file the GRP has no
// entry for is not judged: the copy is then not called original. Only the GRP's directory and the
// entries compared are read.
struct InstalledCopy
{
    enum class Version { Unknown, V13d, V15 };
    enum class Files { Unknown, Original, Changed };

    QString directory;
    Version version = Version::Unknown; // Unknown: no readable DUKE3D.GRP
    Files files = Files::Unknown;       // Unknown: no changes seen, but a loose file could not be
                                        // compared (no GRP, or nothing of that name in it)
    QStringList changed;                // upper case, in the order below

    // The loose files compared: USER.CON, GAME.CON, DEFS.CON, DUKE.RTS.
    static const QStringList &looseFiles();

    static InstalledCopy examine(const QString &directory);
    static QList<InstalledCopy> examineAll(const QStringList &directories);
};
