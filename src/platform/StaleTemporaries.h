#pragma once

#include <QString>
#include <QStringList>

// The temporaries Zentrel's writes make beside their targets (AtomicFile) are named
// ".zentrel~<ten letters or digits>~<the target's name>": hidden, and of a shape no file a player
// makes (USER.CON.backup, GAME.CON.orig01, DUKE3D.CFG~) can have. Only such names are ever swept.
namespace TemporaryNames {

// A fresh temporary's name for a target of that file name.
QString make(const QString &targetName);

// Whether a folder entry is one of Zentrel's temporaries; of the target named (in any letter
// case, as DOS names go), when one is given.
bool isTemporary(QStringView entry);
bool isTemporaryOf(QStringView entry, QStringView targetName);

} // namespace TemporaryNames

// A write killed between the temporary and its rename leaves the temporary behind. Zentrel removes
// its own leftovers: regular files of this user's under a temporary's name, untouched for a minute
// (a write in progress is never that old). Nothing else is ever removed.
namespace StaleTemporaries {

inline constexpr int StaleAfterSeconds = 60;

// The leftovers of writes to that one file. Returns how many were removed.
int removeFor(const QString &targetPath);

// Every leftover in a folder Zentrel writes in (the game directory, the settings' folder, the
// store of originals): what a start sweeps.
int removeIn(const QString &dir);

} // namespace StaleTemporaries
