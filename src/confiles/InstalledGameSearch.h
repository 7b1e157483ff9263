#pragma once

#include "platform/GamePlace.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QStringList>

// Looks for folders holding DUKE3D.EXE (any letter case) in the given places, breadth first, each
// place to its own depth. It never descends into a folder that is a symbolic link: a link cannot
// lead the search out of a place, nor round in a circle. A place that is itself reached through a
// link (~/.steam/steam) is searched where the link leads. Hidden folders and folders it may not
// read are passed over. It stops at its deadline or after its number of folders, whichever comes
// first, and says so.
class InstalledGameSearch
{
public:
    static constexpr int DefaultMilliseconds = 1500;
    static constexpr int DefaultMaxFolders = 20000;

    explicit InstalledGameSearch(QDeadlineTimer deadline = QDeadlineTimer(DefaultMilliseconds),
                                 int maxFolders = DefaultMaxFolders);

    // The game folders found, canonical, each once, in the order found.
    QStringList run(const QList<GamePlace> &places);
    // The deadline passed or the folder count ran out before every place was searched.
    bool stoppedEarly() const { return m_stopped; }

private:
    QStringList expand(const QString &pattern);
    void search(const QString &root, int depth);
    bool outOfTime();

    QDeadlineTimer m_deadline;
    int m_maxFolders;
    int m_visited = 0;
    bool m_stopped = false;
    QHash<QString, int> m_depthLeft; // folders already searched, and how deep below them
    QStringList m_found;
};
