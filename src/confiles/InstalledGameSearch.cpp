/*
 * Walks the given places looking for folders that hold the game's program. run expands each
 * place's * parts into real folders, resolves each one's links, and hands it to search, which goes
 * breadth first to the place's depth. expand and search share one folder count and one deadline
 * through outOfTime. Once that says stop it keeps saying so, and every later call returns at once.
 * m_depthLeft is kept across places, so overlapping places neither list a folder twice nor report
 * a game folder twice.
 */
#include "confiles/InstalledGameSearch.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <utility>

namespace {

const QString GameProgram = QStringLiteral("DUKE3D.EXE");

// Subfolders, hidden ones and links left out; files too when the game's program is among them.
QStringList subfolders(const QString &dir, bool *holdsGame = nullptr)
{
    QStringList out;
    QDirIterator it(dir, holdsGame ? QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot
                                   : QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        if (entry.isDir()) {
            if (!entry.isSymLink())
                out << entry.filePath();
        } else if (holdsGame && entry.isFile() && entry.fileName().compare(GameProgram, Qt::CaseInsensitive) == 0) {
            *holdsGame = true;
        }
    }
    return out;
}

} // namespace

InstalledGameSearch::InstalledGameSearch(QDeadlineTimer deadline, int maxFolders)
    : m_deadline(deadline), m_maxFolders(maxFolders)
{
}

QStringList InstalledGameSearch::run(const QList<GamePlace> &places)
{
    for (const GamePlace &place : places) {
        // Checking the clock for each expanded root lets a place that expands to many folders stop
        // between them.
        for (const QString &root : expand(place.path)) {
            if (outOfTime())
                return m_found;
            // The place itself may be a link; below it, none is followed.
            const QString canonical = QFileInfo(root).canonicalFilePath();
            if (!canonical.isEmpty() && QFileInfo(canonical).isDir())
                search(canonical, place.depth);
        }
    }
    return m_found;
}

bool InstalledGameSearch::outOfTime()
{
    // The stop is sticky: after one expiry or a full count, m_stopped stays set, and that is what
    // stoppedEarly reports.
    if (m_deadline.hasExpired() || m_visited >= m_maxFolders)
        m_stopped = true;
    return m_stopped;
}

QStringList InstalledGameSearch::expand(const QString &pattern)
{
    QStringList paths{QString()};
    const QStringList parts = pattern.split(QLatin1Char('/'));
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part != QLatin1String("*")) {
            for (QString &path : paths)
                path += (i == 0 ? QString() : QStringLiteral("/")) + part;
            continue;
        }
        QStringList next;
        for (const QString &path : std::as_const(paths)) {
            // Running out of time drops the whole place, including the folders already matched for
            // it.
            if (outOfTime())
                return {};
            ++m_visited;
            next << subfolders(path.isEmpty() ? QStringLiteral("/") : path);
        }
        paths = next;
    }
    return paths;
}

void InstalledGameSearch::search(const QString &root, int depth)
{
    QList<std::pair<QString, int>> queue{{root, depth}};
    for (qsizetype next = 0; next < queue.size(); ++next) {
        if (outOfTime())
            return;
        // Copied, not bound by reference: appending to the queue below may move its storage.
        const auto [dir, depthLeft] = queue[next];
        // A folder that a wider place already searched as deep is not searched again.
        const auto seen = m_depthLeft.constFind(dir);
        // A folder already seen with at least as much depth left is skipped. For example, if place
        // A reaches /x with 0 levels left and place B later reaches it with 2, /x is searched
        // again for the deeper levels.
        if (seen != m_depthLeft.cend() && *seen >= depthLeft)
            continue;
        // Only the first visit looks for the program, so a folder searched again is never added to
        // m_found a second time.
        const bool firstVisit = seen == m_depthLeft.cend();
        m_depthLeft.insert(dir, depthLeft);
        ++m_visited;
        bool holdsGame = false;
        const QStringList below = subfolders(dir, firstVisit ? &holdsGame : nullptr);
        if (holdsGame)
            m_found << dir;
        // At depth 0 the folder is still listed, to look for the program, but nothing below it is
        // queued.
        if (depthLeft > 0)
            for (const QString &sub : below)
                queue.append({sub, depthLeft - 1});
    }
}
