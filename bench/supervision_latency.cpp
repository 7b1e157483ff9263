// How soon supervision hides the game's window once the player switches away, with the real
// intervals (tmrTopWin 5 s, tmrChkWin 2 s): the supervisor and the X11 layer watch a DOSBox window
// under a window manager; each round puts the game in front, waits until the supervisor watches
// it, activates another window and measures until the game's window is withdrawn.
//   bench_supervision_latency <dosbox pid> [rounds]
#include "app/GameSupervisor.h"
#include "core/Module1.h"
#include "platform/DiskFiles.h"
#include "platform/IniSettingsStore.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/linux/X11GameWindows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

class NoPrompts : public Prompts
{
public:
    Answer message(QWidget *, const QString &, Icon, Buttons, const QString &) override { return Answer::Ok; }
    QString chooseDirectory(QWidget *, const QString &, const QString &) override { return {}; }
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int choose(QWidget *, const QString &, const QStringList &, int, Icon, const QString &) override { return -1; }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

// Asks the X server over Qt's own connection; a failed reply, such as for a window that no longer
// exists, counts as unmapped. The reply is freed with free(), as xcb requires.
bool isMapped(quint32 window)
{
    xcb_connection_t *c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    auto *r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool mapped = r && r->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(r);
    return mapped;
}

// --sync makes xdotool wait until the window is active; true only for exit status 0, so a missing
// xdotool also gives false.
bool activate(quint32 window)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)})
           == 0;
}

// Polls while handling events in slices of at most 10 ms, so the supervisor's timers keep firing;
// done() is asked once more after the deadline, so a condition met at the last moment still
// counts.
template <typename Condition> bool waitFor(Condition done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_supervision_latency <dosbox pid> [rounds]\n");
        return 2;
    }
    const qint64 pid = QByteArray(argv[1]).toLongLong();
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    QTemporaryDir tmp;
    IniSettingsStore settings(tmp.filePath(QStringLiteral("Zentrel.ini")));
    DiskFiles files;
    NoPrompts prompts;
    Platform platform{settings, files, prompts, QString()};
    Module1 module(platform);
    module.prefs.HideDosWin = true;
    // Only the hide check acts, so a round ends by hiding and never by closing.
    module.prefs.CloseDosWin = false;

    X11GameWindows windows;
    GameSupervisor supervisor(module, windows);
    supervisor.WatchGame(pid, QStringLiteral("DUKE3D.EXE"), true);
    // Up to 40 s for the supervisor to find the game's window.
    if (!waitFor([&] { return supervisor.GameWindow != 0; }, 40000)) {
        std::fprintf(stderr, "the game's window was not found\n");
        return 1;
    }
    const quint32 game = supervisor.GameWindow;

    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.resize(200, 100);
    other.show();
    // The other window must be mapped before xdotool can activate it.
    waitFor([&] { return other.isVisible() && isMapped(quint32(other.winId())); }, 5000);

    std::vector<double> latencies;
    for (int round = 0; round < rounds; ++round) {
        // The previous round left the game hidden; UnhideGame brings it back before it is put in
        // front again.
        if (!isMapped(game))
            supervisor.UnhideGame();
        // A round starts only once the game is mapped, in front and tmrChkWin is running, the
        // state in which the hide check is active.
        if (!waitFor([&] { return isMapped(game); }, 5000) || !activate(game)
            || !waitFor([&] { return supervisor.tmrChkWin.isActive(); }, 15000)) {
            std::fprintf(stderr, "round %d: the game never came to the front\n", round + 1);
            return 1;
        }
        // The clock starts once activation has returned, so each latency is from the switch to the
        // withdrawal and can include up to one tmrChkWin interval.
        activate(quint32(other.winId()));
        QElapsedTimer since;
        since.start();
        if (!waitFor([&] { return !isMapped(game); }, 15000)) {
            std::fprintf(stderr, "round %d: the game's window was not hidden within 15 s\n", round + 1);
            return 1;
        }
        latencies.push_back(since.elapsed());
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("switch away -> hidden, %d rounds (tmrChkWin %d ms):\n", rounds, supervisor.tmrChkWin.interval());
    std::printf("  median %.0f ms, max %.0f ms (target: within one check, about 2 s)\n",
                latencies[latencies.size() / 2], latencies.back());
    return 0;
}
