#pragma once

#include "platform/GameWindowTitles.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// The bookkeeping of the game's windows, without the window system: which processes Zentrel
// started, which windows belong to them, what each window's title says now and which DOS programs
// each process has shown. Windows and processes are plain ids; the window layer reads the titles
// and hands them in.
class GameWindowTracker
{
public:
    // A process Zentrel started: program is its file name ("DUKE3D.EXE"); inDosBox says it is a
    // DOSBox running that program. A pid registered again starts afresh.
    void registerProcess(qint64 pid, const QString &program, bool inDosBox);
    // The started program has ended (DOSBox is back at its prompt), also when its name never
    // showed in a title.
    void programEnded(qint64 pid);

    bool anyProcess() const { return !m_processes.isEmpty(); }
    bool isRegistered(quint32 pid) const;
    bool inDosBox(quint32 pid) const;

    // A window of a registered process and its title as read now; true when it is new here.
    bool note(quint32 window, quint32 pid, const QString &title);
    void forget(quint32 window);
    bool knows(quint32 window) const { return m_known.contains(window); }
    quint32 pidOf(quint32 window) const { return m_known.value(window); }
    QList<quint32> knownWindows() const { return m_known.keys(); }

    // Whether a registered process that is still alive has no known window yet.
    bool awaitsWindow(const std::function<bool(qint64 pid)> &alive) const;

    // The window the title names (GameWindowTitles), the most recently registered process first;
    // 0 when there is none.
    quint32 find(const GameWindowTitles::Query &query) const;

private:
    struct Process
    {
        qint64 pid = 0;
        QString program; // upper case
        bool inDosBox = false;
        QSet<QString> seenWords;
    };
    Process *processOf(quint32 pid);
    const Process *processOf(quint32 pid) const;

    QList<Process> m_processes;       // in registration order
    QHash<quint32, quint32> m_known;  // window -> pid, every window of a registered process seen
    QHash<quint32, QString> m_titles; // window -> last title read
};
