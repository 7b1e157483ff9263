#pragma once

#include "confiles/StockNames.h"

#include <QList>
#include <QString>
#include <QUrl>

class Files;

// What files dropped on the main window choose: one map, CON or RTS file of this computer, as if
// picked in the matching file dialog. Anything else is no drop for the window at all.
struct DroppedFile
{
    enum class Kind { None, Map, Con, Rts };

    Kind kind = Kind::None;
    QString path;        // the file to choose, with kind
    QString explanation; // a drop taken only to say why it chooses nothing (several files)

    // The window shows the drop cursor: a file to choose, or something to say.
    bool wanted() const { return kind != Kind::None || !explanation.isEmpty(); }

    // Local files only, by their extension in any letter case; a folder, a missing file or a
    // remote address is no drop, and neither is a list that holds one.
    static DroppedFile from(const Files &files, const QList<QUrl> &urls);

    // The role a CON file's name suggests: USER*.CON, GAME*.CON, DEFS*.CON; any other name is
    // taken for a User CON, the file players change most.
    static StockNames::Role conRoleByName(const QString &fileName);
};
