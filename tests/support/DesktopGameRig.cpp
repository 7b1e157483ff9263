#include "DesktopGameRig.h"

#include "X11TestTools.h"

#include "app/GameSupervisor.h"
#include "app/widgets/GameSession.h"
#include "app/widgets/TrayIcon.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace X11TestTools;

DesktopGameRig::DesktopGameRig(bool hide, bool close, LaunchWindow dukeWin, int waitSeconds)
    : game(waitSeconds)
{
    // Without a ready game nothing below can work, so the test process ends at once with the
    // reason.
    if (!game.ready())
        qFatal("%s", qPrintable(game.why()));
    platform.runner = &runner;
    platform.windows = &windows;
    m.DukePath = game.path();
    m.prefs.HideDosWin = hide;
    m.prefs.CloseDosWin = close;
    m.prefs.DukeWin = dukeWin;
    window = std::make_unique<frmMain>(m);
    // A quit from the window does nothing, so it cannot end the test run.
    window->quitProgram = [] {};
    window->Form_Load();
    window->show();
    setRoot(window.get());
}

DesktopGameRig::~DesktopGameRig()
{
    stopGames();
    window.reset();
}

void DesktopGameRig::stopGames()
{
    // Each started game still alive is asked to close through its window, then sent SIGTERM, then
    // SIGKILL, with up to 3 s allowed for each step.
    for (const GameRunner::Result &r : runner.results) {
        if (!r.started || processGone(r.pid))
            continue;
        quint32 own = windowOfProcess(r.pid);
        if (own == 0 && windowPid(supervisor().GameWindow) == quint32(r.pid))
            own = supervisor().GameWindow; // hidden: not in the window manager's list
        if (own)
            windows.requestClose(own);
        // With no window found the wait is 0 ms, so the game goes straight to SIGTERM.
        if (!waitGone(r.pid, own ? 3000 : 0)) {
            ::kill(pid_t(r.pid), SIGTERM);
            if (!waitGone(r.pid, 3000))
                ::kill(pid_t(r.pid), SIGKILL);
        }
        // A last wait of up to 3 s, also after SIGKILL.
        waitGone(r.pid, 3000);
    }
}

GameSupervisor &DesktopGameRig::supervisor() { return window->session().supervisor(); }
TrayIcon &DesktopGameRig::tray() { return window->session().tray(); }
QTimer *DesktopGameRig::tmrTopWin() { return &supervisor().tmrTopWin; }
QTimer *DesktopGameRig::tmrChkWin() { return &supervisor().tmrChkWin; }

void DesktopGameRig::setIntervals(int topMs, int chkMs)
{
    tmrTopWin()->setInterval(topMs);
    tmrChkWin()->setInterval(chkMs);
}

void DesktopGameRig::chooseSinglePlayer()
{
    tick("chkSingle");
    choose("cmbEpisode", "LA Meltdown");
    choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
}

bool DesktopGameRig::launch()
{
    get<QAbstractButton>("cmdLaunch")->click();
    return started();
}

quint32 DesktopGameRig::gameWindow()
{
    // One lookup tick more than the supervisor's limit, plus 2 s of slack; were kLookupTicks 5
    // with a 200 ms interval, that is 200*6+2000 = 3200 ms.
    QDeadlineTimer deadline(tmrTopWin()->interval() * (GameSupervisor::kLookupTicks + 1) + 2000);
    while (supervisor().GameWindow == 0 && !deadline.hasExpired())
        QTest::qWait(20);
    return supervisor().GameWindow;
}

bool DesktopGameRig::gameInFront(quint32 game)
{
    if (!activate(game))
        return false;
    // tmrChkWin starts once a top-window tick sees the game in front, so the wait is one such
    // interval plus 3 s.
    QDeadlineTimer deadline(tmrTopWin()->interval() + 3000);
    while (!tmrChkWin()->isActive() && !deadline.hasExpired())
        QTest::qWait(20);
    return tmrChkWin()->isActive();
}

void DesktopGameRig::prepareEnvironment(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    qunsetenv("SDL_VIDEODRIVER");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // the tray icon docks by XEmbed, into trayer
}

bool DesktopGameRig::writeQuietDosBoxSettings(const QString &home)
{
    QDir().mkpath(home + QStringLiteral("/.dosbox"));
    QFile conf(home + QStringLiteral("/.dosbox/dosbox-0.74-3.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    // False when the file cannot be opened, nothing is written or the flush fails.
    return conf.write("[sdl]\nfullscreen=false\nautolock=false\n[mixer]\nnosound=true\n") > 0 && conf.flush();
}
