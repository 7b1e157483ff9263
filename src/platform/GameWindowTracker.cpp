#include "platform/GameWindowTracker.h"

#include <algorithm>

void GameWindowTracker::registerProcess(qint64 pid, const QString &program, bool inDosBox)
{
    if (pid <= 0)
        return;
    m_processes.removeIf([pid](const Process &p) { return p.pid == pid; });
    // A reused window id may still be filed under an old process: forget windows of this pid.
    for (auto it = m_known.begin(); it != m_known.end();) {
        if (it.value() == quint32(pid)) {
            m_titles.remove(it.key());
            it = m_known.erase(it);
        } else {
            ++it;
        }
    }
    m_processes.append({pid, GameWindowTitles::programOfFile(program), inDosBox, {}});
}

void GameWindowTracker::programEnded(qint64 pid)
{
    if (Process *p = processOf(quint32(pid)))
        p->seenWords.insert(p->program);
}

GameWindowTracker::Process *GameWindowTracker::processOf(quint32 pid)
{
    for (Process &p : m_processes)
        if (p.pid == pid)
            return &p;
    return nullptr;
}

const GameWindowTracker::Process *GameWindowTracker::processOf(quint32 pid) const
{
    return const_cast<GameWindowTracker *>(this)->processOf(pid);
}

bool GameWindowTracker::isRegistered(quint32 pid) const
{
    return processOf(pid) != nullptr;
}

bool GameWindowTracker::inDosBox(quint32 pid) const
{
    const Process *p = processOf(pid);
    return p && p->inDosBox;
}

bool GameWindowTracker::note(quint32 window, quint32 pid, const QString &title)
{
    Process *p = processOf(pid);
    if (!p)
        return false;
    const bool fresh = !m_known.contains(window);
    m_known.insert(window, pid);
    m_titles.insert(window, title);
    const QString word = GameWindowTitles::programWord(title);
    if (!word.isEmpty()) {
        p->seenWords.insert(word);
        // The started program runs first, after DOSBox's own and the joiner's helpers: once any
        // other DOS program shows, it has run, even when it handed over too quickly to be seen
        // (the launcher starting the game at once).
        static const QStringList notTheProgram{QStringLiteral("DOSBOX"), QStringLiteral("MOUNT"),
                                               QStringLiteral("IPXNET"), QStringLiteral("ZJOINED")};
        if (!notTheProgram.contains(word))
            p->seenWords.insert(p->program);
    }
    return fresh;
}

void GameWindowTracker::forget(quint32 window)
{
    m_known.remove(window);
    m_titles.remove(window);
}

// DOSBox shows one window for its whole life, so once it is known no search of the whole screen
// is needed.
bool GameWindowTracker::awaitsWindow(const std::function<bool(qint64 pid)> &alive) const
{
    for (const Process &p : m_processes) {
        if (!alive(p.pid))
            continue;
        if (std::find(m_known.cbegin(), m_known.cend(), quint32(p.pid)) == m_known.cend())
            return true;
    }
    return false;
}

quint32 GameWindowTracker::find(const GameWindowTitles::Query &query) const
{
    for (auto p = m_processes.crbegin(); p != m_processes.crend(); ++p) {
        for (auto it = m_known.cbegin(); it != m_known.cend(); ++it) {
            if (it.value() != quint32(p->pid))
                continue;
            const GameWindowTitles::Window w{p->inDosBox, p->program,
                                             GameWindowTitles::programWord(m_titles.value(it.key())),
                                             p->seenWords};
            if (GameWindowTitles::matches(query, w))
                return it.key();
        }
    }
    return 0;
}
