// Supervision while a game runs: the supervisor with the X11 window layer, watching a running
// DOSBox window that stays in front, both checks active (close once finished, else hide when the
// player switches away). Prints the CPU time this process used over the watch.
//   bench_supervision <dosbox pid> [seconds]
#include "app/GameSupervisor.h"
#include "core/Module1.h"
#include "platform/DiskFiles.h"
#include "platform/IniSettingsStore.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/linux/X11GameWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Answers every message with OK and every chooser with nothing, so the event loop never blocks on
// a dialog.
class NoPrompts : public Prompts
{
public:
    Answer message(QWidget *, const QString &, Icon, Buttons, const QString &) override { return Answer::Ok; }
    QString chooseDirectory(QWidget *, const QString &, const QString &) override { return {}; }
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    int choose(QWidget *, const QString &, const QStringList &, int, Icon, const QString &) override { return -1; }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
};

// User plus system CPU time of this process in seconds; the microsecond fields are added before
// dividing, e.g. 400000 + 700000 gives 1.1 s.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // no GUI: the layer opens its own X connection
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_supervision <dosbox pid> [seconds]\n");
        return 2;
    }
    // A non-number pid reads as 0; a non-number duration reads as 0 seconds, and the quit timer
    // then fires at once.
    const qint64 pid = QByteArray(argv[1]).toLongLong();
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 60;

    QTemporaryDir tmp;
    IniSettingsStore settings(tmp.filePath(QStringLiteral("Zentrel.ini")));
    DiskFiles files;
    NoPrompts prompts;
    Platform platform{settings, files, prompts, QString()};
    Module1 module(platform);
    module.prefs.HideDosWin = true;
    module.prefs.CloseDosWin = true;
    module.FinishedTitle = QStringLiteral("Finished - Duke3d");

    X11GameWindows windows;
    // Without an X connection the layer gives its reason and the bench exits with 1.
    if (!windows.available()) {
        std::fprintf(stderr, "%s\n", qPrintable(windows.reason()));
        return 1;
    }
    GameSupervisor supervisor(module, windows);
    int checks = 0;
    // Connected before WatchGame so that the first check is counted.
    QObject::connect(&supervisor.tmrChkWin, &QTimer::timeout, [&] { ++checks; });
    supervisor.WatchGame(pid, QStringLiteral("DUKE3D.EXE"), true);

    // Taken after all setup, so only the watch itself is measured.
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = cpuSeconds() - cpu0;
    const double elapsed = wall.elapsed() / 1000.0;

    std::printf("game window found        %s\n", supervisor.GameWindow ? "yes" : "NO");
    std::printf("supervision steps        %d (tmrChkWin, every 2 s)\n", checks);
    std::printf("wall time                %.1f s\n", elapsed);
    std::printf("cpu time                 %.1f ms\n", cpu * 1000);
    // CPU time over wall time: 30 ms of CPU over 60 s is 0.05 %.
    std::printf("share of one core        %.4f %% (target < 0.1 %%)\n", 100.0 * cpu / elapsed);
    // Exit status 0 only when the window was found and at least one check ran.
    return supervisor.GameWindow && checks > 0 ? 0 : 1;
}
