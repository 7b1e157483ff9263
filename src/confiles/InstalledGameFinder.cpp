#include "confiles/InstalledGameFinder.h"

#include "confiles/InstalledGameSearch.h"

#include <QThread>
#include <QTimer>

#include <memory>

namespace {
// What looking into the copies found may add to the search's own time.
constexpr int GraceMilliseconds = 1000;
} // namespace

InstalledGameFinder::InstalledGameFinder(QList<GamePlace> places, QObject *parent)
    : QObject(parent), m_places(std::move(places))
{
}

void InstalledGameFinder::start(int milliseconds)
{
    // The thread owns what it fills; it outlives this object when it has to, and deletes itself.
    auto result = std::make_shared<FoundGames>();
    QThread *thread = QThread::create([result, places = m_places, milliseconds] {
        InstalledGameSearch search{QDeadlineTimer(milliseconds)};
        result->copies = InstalledCopy::examineAll(search.run(places));
        result->stoppedEarly = search.stoppedEarly();
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(thread, &QThread::finished, this, [this, result] { deliver(*result); });
    QTimer::singleShot(milliseconds + GraceMilliseconds, this, [this] { deliver(FoundGames{{}, true}); });
    thread->start(QThread::LowPriority);
}

void InstalledGameFinder::deliver(const FoundGames &found)
{
    if (m_delivered)
        return;
    m_delivered = true;
    emit finished(found);
}
