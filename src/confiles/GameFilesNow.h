#pragma once

#include "confiles/StockNames.h"

#include <QList>
#include <QString>

class Files;
class StockStore;

// What the game directory's USER.CON, GAME.CON, DEFS.CON and DUKE.RTS are right now: the
// originals Zentrel kept, a file Zentrel swapped in (and which), or something else. The files are
// compared with what was kept and what was swapped in, by their SHA-256.
namespace GameFilesNow {

enum class State
{
    Original,  // the kept original (or, as when it was kept, no file at all)
    SwappedIn, // what Zentrel swapped in last
    Changed,   // neither: changed outside Zentrel since
    Unknown,   // no original is kept to compare with
};

struct File
{
    StockNames::Role role = StockNames::Role::User;
    State state = State::Unknown;
    QString source; // SwappedIn: the chosen file's path, or what the text was
};

QList<File> now(Files &files, const StockStore &store, const QString &gameDir);

// "the original", "MYUSER.CON, swapped in", ...
QString describe(const File &file);
// For the status bar: the files that are not the originals now, or empty when all are.
QString summary(const QList<File> &files);

} // namespace GameFilesNow
