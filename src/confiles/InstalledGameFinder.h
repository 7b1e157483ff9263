#pragma once

#include "confiles/InstalledCopy.h"
#include "platform/GamePlace.h"

#include <QObject>

// Copies of the game found on this computer, and whether the search ran its full course.
struct FoundGames
{
    QList<InstalledCopy> copies;
    bool stoppedEarly = false;
};

// Searches the places for installed copies and looks into each one found, on a thread of its own,
// so the window that waits for it stays alive. finished() comes once, on the starting thread, at
// the latest a moment after the search's time: a folder that hangs (a network disk gone away) is
// then given up on, with nothing found.
class InstalledGameFinder : public QObject
{
    Q_OBJECT
public:
    explicit InstalledGameFinder(QList<GamePlace> places, QObject *parent = nullptr);

    void start(int milliseconds);

signals:
    void finished(const FoundGames &found);

private:
    void deliver(const FoundGames &found);

    QList<GamePlace> m_places;
    bool m_delivered = false;
};
