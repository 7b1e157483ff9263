#pragma once

#include <QString>

class Files;

// Whether Zentrel may read, keep and replace one of the game directory's own files (USER.CON,
// DUKE3D.CFG, KVuser.map...). A player's setup decides what the name stands for, and Zentrel
// writes only where that is plainly the game's file.
namespace GameFileCheck {

// Why the game directory's file of that name may not be read or replaced, as a sentence naming
// it; empty when it may (also when there is no such file yet). Refused:
// - a name held twice in other letter cases (USER.CON and user.con): DOS sees one name, and
//   which of the two the game gets is DOSBox's choice;
// - a link that leads out of the game directory: writing it would change a file elsewhere (a
//   link within the game directory, or a game directory that is itself a link, is fine);
// - a folder, a pipe, a device or a socket.
QString refusal(const Files &files, const QString &gameDir, const QString &name);

} // namespace GameFileCheck
