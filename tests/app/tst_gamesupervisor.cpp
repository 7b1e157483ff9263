#include "app/GameSupervisor.h"
#include "core/Module1.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"

#include "FakeGameWindows.h"
#include "FakePrompts.h"
#include "MemorySettingsStore.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
constexpr GameWindows::Handle kGame = 0x400003;
constexpr GameWindows::Handle kOther = 0x600001;
constexpr GameWindows::Handle kCommit = 0x500007;
constexpr qint64 kPid = 4242;
} // namespace

class TestGameSupervisor : public QObject
{
    Q_OBJECT

    MemorySettingsStore settings;
    DiskFiles files;
    FakePrompts prompts;
    Platform platform{settings, files, prompts, QString()};

    struct Rig
    {
        Module1 module;
        FakeGameWindows windows;
        GameSupervisor supervisor;
        bool multi = false;
        explicit Rig(Platform &p) : module(p), supervisor(module, windows)
        {
            module.FinishedTitle = QStringLiteral("Finished - Duke3d");
            supervisor.multiPlayerTicked = [this] { return multi; };
        }
        // A running game that the player has had in front: supervision is watching.
        void watching(bool close, bool hide)
        {
            module.prefs.CloseDosWin = close;
            module.prefs.HideDosWin = hide;
            windows.windows[kGame] = {kPid, QStringLiteral("Duke3d")};
            windows.front = {true, kGame};
            supervisor.WatchGame(kPid, QStringLiteral("DUKE3D.EXE"), true);
            supervisor.tmrTopWin_Timer();
        }
    };

private slots:
    void timersCarryTheirNamesAndIntervals()
    {
        Rig r(platform);
        QCOMPARE(r.supervisor.tmrTopWin.objectName(), QStringLiteral("tmrTopWin"));
        QCOMPARE(r.supervisor.tmrTopWin.interval(), 5000);
        QCOMPARE(r.supervisor.tmrChkWin.objectName(), QStringLiteral("tmrChkWin"));
        QCOMPARE(r.supervisor.tmrChkWin.interval(), 2000);
        QVERIFY(!r.supervisor.tmrTopWin.isActive() && !r.supervisor.tmrChkWin.isActive());
    }

    void watchGameRegistersTheProcessAndWaitsForTheForeground()
    {
        Rig r(platform);
        r.windows.windows[kCommit] = {77, QStringLiteral("Commit")};
        r.windows.front = {true, kOther};
        r.supervisor.WatchGame(77, QStringLiteral("COMMIT.EXE"), true);
        QCOMPARE(r.windows.registered.size(), 1);
        QCOMPARE(r.windows.registered[0].pid, 77);
        QCOMPARE(r.supervisor.GameWindow, kCommit); // no "Duke3d": the launcher's window
        QVERIFY(r.supervisor.tmrTopWin.isActive());

        r.supervisor.tmrTopWin_Timer(); // not in front yet: keep waiting
        QVERIFY(!r.supervisor.tmrChkWin.isActive());
        QVERIFY(r.supervisor.tmrTopWin.isActive());

        r.windows.front = {true, kCommit};
        r.supervisor.tmrTopWin_Timer();
        QVERIFY(r.supervisor.tmrChkWin.isActive());
        QVERIFY(r.supervisor.tmrTopWin.isActive()); // until tmrChkWin's first tick
        r.supervisor.tmrChkWin_Timer();
        QVERIFY(!r.supervisor.tmrTopWin.isActive());
    }

    // DOSBox opens its window a moment after the process starts.
    void aWindowThatComesUpLateIsStillFound()
    {
        Rig r(platform);
        r.supervisor.WatchGame(kPid, QStringLiteral("DUKE3D.EXE"), true);
        QCOMPARE(r.supervisor.GameWindow, GameWindows::Handle(0));
        r.supervisor.tmrTopWin_Timer();
        QVERIFY(r.supervisor.tmrTopWin.isActive());

        r.windows.windows[kGame] = {kPid, QStringLiteral("Duke3d")};
        r.windows.front = {true, kGame};
        r.supervisor.tmrTopWin_Timer();
        QCOMPARE(r.supervisor.GameWindow, kGame);
        QVERIFY(r.supervisor.tmrChkWin.isActive());
    }

    void aWindowNeverFoundEndsTheWait()
    {
        Rig r(platform);
        r.supervisor.WatchGame(kPid, QStringLiteral("DUKE3D.EXE"), true);
        for (int i = 0; i <= GameSupervisor::kLookupTicks; ++i)
            r.supervisor.tmrTopWin_Timer();
        QVERIFY(!r.supervisor.tmrTopWin.isActive());
        QVERIFY(!r.supervisor.tmrChkWin.isActive());
    }

    void checkTimerStopsWhenTheWindowIsGone()
    {
        Rig r(platform);
        r.watching(false, false);
        r.windows.windows.remove(kGame);
        r.supervisor.tmrChkWin_Timer();
        QVERIFY(!r.supervisor.tmrChkWin.isActive());
        QVERIFY(!r.supervisor.tmrTopWin.isActive());
    }

    // The saved-game list is read again when the game has ended; once per launch, whichever way
    // the end shows and however many ticks see it.
    void gameEndedIsToldOncePerLaunch_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("windowGone"); // else the window shows DOSBox's prompt again
        QTest::newRow("window closed, no preference") << false << true;
        QTest::newRow("finished, left open") << false << false;
        QTest::newRow("finished, closed by Zentrel") << true << false;
    }
    void gameEndedIsToldOncePerLaunch()
    {
        QFETCH(bool, close);
        QFETCH(bool, windowGone);
        Rig r(platform);
        QSignalSpy ended(&r.supervisor, &GameSupervisor::gameEnded);
        r.watching(close, false);
        r.supervisor.tmrChkWin_Timer();
        QCOMPARE(ended.size(), 0); // still playing

        if (windowGone)
            r.windows.windows.remove(kGame);
        else
            r.windows.windows[kGame].title = QStringLiteral("Finished - Duke3d");
        r.supervisor.tmrChkWin_Timer();
        r.supervisor.tmrChkWin_Timer();
        r.windows.windows.remove(kGame);
        r.supervisor.tmrChkWin_Timer();
        QCOMPARE(ended.size(), 1);

        r.windows.windows[kGame] = {kPid, QStringLiteral("Duke3d")}; // the next launch
        r.supervisor.WatchGame(kPid, QStringLiteral("DUKE3D.EXE"), true);
        r.supervisor.tmrTopWin_Timer();
        r.windows.windows.remove(kGame);
        r.supervisor.tmrChkWin_Timer();
        QCOMPARE(ended.size(), 2);
    }

    // A game whose window goes before the player ever had it in front has ended too.
    void gameGoneWhileWaitingForTheForegroundHasEnded()
    {
        Rig r(platform);
        QSignalSpy ended(&r.supervisor, &GameSupervisor::gameEnded);
        r.windows.windows[kGame] = {kPid, QStringLiteral("Duke3d")};
        r.windows.front = {true, kOther};
        r.supervisor.WatchGame(kPid, QStringLiteral("DUKE3D.EXE"), true);
        r.supervisor.tmrTopWin_Timer();
        QCOMPARE(ended.size(), 0);
        r.windows.windows.remove(kGame);
        r.supervisor.tmrTopWin_Timer();
        QCOMPARE(ended.size(), 1);
        QVERIFY(!r.supervisor.tmrTopWin.isActive());
    }

    // The preference pair against the game still running (player away) and against the finished
    // window; what gets hidden or closed, and whether tmrChkWin keeps ticking.
    void decisionTable_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("expectHide");
        QTest::addColumn<bool>("expectClose");
        QTest::addColumn<bool>("stillTicking");
        QTest::newRow("hide only, away") << false << true << false << true << false << false;
        QTest::newRow("hide only, finished: nothing to hide") << false << true << true << false << false << true;
        QTest::newRow("both, away: hide as fallback") << true << true << false << true << false << false;
        QTest::newRow("both, finished") << true << true << true << false << true << false;
        QTest::newRow("close only, away") << true << false << false << false << false << true;
        QTest::newRow("close only, finished") << true << false << true << false << true << false;
        QTest::newRow("neither, finished") << false << false << true << false << false << true;
        QTest::newRow("neither, away") << false << false << false << false << false << true;
    }
    void decisionTable()
    {
        QFETCH(bool, close);
        QFETCH(bool, hide);
        QFETCH(bool, finished);
        QFETCH(bool, expectHide);
        QFETCH(bool, expectClose);
        QFETCH(bool, stillTicking);

        Rig r(platform);
        QSignalSpy unhide(&r.supervisor, &GameSupervisor::unhideEnabledChanged);
        r.watching(close, hide);
        r.windows.front = {true, kOther};
        if (finished)
            r.windows.windows[kGame].title = QStringLiteral("Finished - Duke3d");
        r.supervisor.tmrChkWin_Timer();

        QCOMPARE(!r.windows.hidden.isEmpty(), expectHide);
        QCOMPARE(r.windows.closed,
                 expectClose ? QList<GameWindows::Handle>{kGame} : QList<GameWindows::Handle>{});
        QCOMPARE(r.supervisor.tmrChkWin.isActive(), stillTicking);
        QCOMPARE(r.supervisor.unhideEnabled(), expectHide);
        QCOMPARE(unhide.size(), expectHide ? 1 : 0);
    }

    // The game in front, or a foreground the system cannot tell: nothing is hidden.
    void noHideWhileInFrontOrUnknown_data()
    {
        QTest::addColumn<bool>("known");
        QTest::addColumn<quint32>("front");
        QTest::newRow("game in front") << true << quint32(kGame);
        QTest::newRow("unknown") << false << quint32(0);
    }
    void noHideWhileInFrontOrUnknown()
    {
        QFETCH(bool, known);
        QFETCH(quint32, front);
        Rig r(platform);
        r.watching(false, true);
        r.windows.front = {known, front};
        r.supervisor.tmrChkWin_Timer();
        QVERIFY(r.windows.hidden.isEmpty());
        QVERIFY(r.supervisor.tmrChkWin.isActive());
        QVERIFY(!r.supervisor.unhideEnabled());
    }

    // With hiding on, the network launcher's window waiting for the other players is followed,
    // not hidden, and not given up: the game's window is hidden once it is up and the player has
    // switched away from it. DOSBox shows both in one window; a launcher run directly opens the
    // game's window beside its own, which the player sees first.
    void theLauncherWindowIsFollowedUntilTheGameComesUp_data()
    {
        QTest::addColumn<bool>("oneWindow");
        QTest::newRow("in DOSBox") << true;
        QTest::newRow("a window of its own") << false;
    }
    void theLauncherWindowIsFollowedUntilTheGameComesUp()
    {
        QFETCH(bool, oneWindow);
        for (const bool close : {false, true}) {
            Rig r(platform);
            r.module.prefs.HideDosWin = true;
            r.module.prefs.CloseDosWin = close;
            r.windows.windows[kCommit] = {kPid, QStringLiteral("Commit")};
            r.windows.front = {true, kCommit};
            r.supervisor.WatchGame(kPid, QStringLiteral("COMMIT.EXE"), true);
            r.supervisor.tmrTopWin_Timer();
            r.windows.front = {true, kOther}; // the player looks elsewhere while the others join
            for (int tick = 0; tick < 3; ++tick)
                r.supervisor.tmrChkWin_Timer();
            QVERIFY(r.windows.hidden.isEmpty());
            QVERIFY(!r.supervisor.unhideEnabled());
            QVERIFY(r.supervisor.tmrChkWin.isActive());

            const GameWindows::Handle game = oneWindow ? kCommit : kGame;
            if (oneWindow) {
                r.windows.windows[kCommit].title = QStringLiteral("Duke3d");
            } else {
                r.windows.windows[kGame] = {kPid, QStringLiteral("Duke3d")};
                r.supervisor.tmrChkWin_Timer();
                QCOMPARE(r.supervisor.GameWindow, kGame);
                QVERIFY(r.windows.hidden.isEmpty());
                QVERIFY(!r.supervisor.tmrChkWin.isActive());
                r.windows.front = {true, kGame};
                r.supervisor.tmrTopWin_Timer();
                r.windows.front = {true, kOther};
            }
            r.supervisor.tmrChkWin_Timer();
            QCOMPARE(r.windows.hidden, QList<GameWindows::Handle>{game});
            QVERIFY(r.supervisor.unhideEnabled());
        }
    }

    // The game ended before the first look (it stopped at once): its finished window is closed
    // without waiting for the player to bring it to the front, also when DOSBox was back at its
    // prompt before the program's name ever showed in the title.
    void aGameEndedBeforeTheFirstLookIsClosed_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("runnerSaysEnded");
        QTest::addColumn<bool>("closed");
        QTest::newRow("finished title") << QStringLiteral("Finished - Duke3d") << false << true;
        QTest::newRow("prompt, program ended") << QString::fromLatin1(FakeGameWindows::Prompt) << true << true;
        QTest::newRow("prompt, still starting") << QString::fromLatin1(FakeGameWindows::Prompt) << false << false;
    }
    void aGameEndedBeforeTheFirstLookIsClosed()
    {
        QFETCH(QString, title);
        QFETCH(bool, runnerSaysEnded);
        QFETCH(bool, closed);
        Rig r(platform);
        QSignalSpy ended(&r.supervisor, &GameSupervisor::gameEnded);
        r.module.prefs.CloseDosWin = true;
        r.module.prefs.HideDosWin = false;
        r.module.FinishedTitle = QStringLiteral("Finished - duke3d");
        r.supervisor.programHasEnded = [&](qint64 pid) { return pid == kPid && runnerSaysEnded; };
        r.windows.front = {true, kOther}; // the message saying why has the focus
        r.supervisor.WatchGame(kPid, QStringLiteral("DUKE3D.EXE"), true);
        r.windows.windows[kGame] = {kPid, title}; // up only after the start
        r.supervisor.tmrTopWin_Timer();
        QCOMPARE(r.supervisor.GameWindow, closed ? kGame : GameWindows::Handle(0));
        QCOMPARE(r.supervisor.tmrChkWin.isActive(), closed);
        if (r.supervisor.tmrChkWin.isActive())
            r.supervisor.tmrChkWin_Timer();
        QCOMPARE(r.windows.closed, closed ? QList<GameWindows::Handle>{kGame} : QList<GameWindows::Handle>{});
        QCOMPARE(ended.size(), closed ? 1 : 0);
    }

    void unhideShowsTheWindowAndWaitsForTheForegroundAgain()
    {
        Rig r(platform);
        QSignalSpy unhide(&r.supervisor, &GameSupervisor::unhideEnabledChanged);
        r.watching(false, true);
        r.windows.front = {true, kOther};
        r.supervisor.tmrChkWin_Timer();
        QVERIFY(!r.windows.windows[kGame].visible);

        r.supervisor.UnhideGame();
        QCOMPARE(r.windows.shown, QList<GameWindows::Handle>{kGame});
        QVERIFY(r.windows.windows[kGame].visible);
        QVERIFY(!r.supervisor.unhideEnabled());
        QCOMPARE(unhide.size(), 2);
        QCOMPARE(unhide.last().at(0).toBool(), false);
        QVERIFY(r.supervisor.tmrTopWin.isActive());
        QVERIFY(!r.supervisor.tmrChkWin.isActive());
    }

    // Network game: the launcher's finished window is closed too, also when the game's is not
    // there (the launcher failed before starting the game).
    void networkGameClosesTheLauncherWindow_data()
    {
        QTest::addColumn<bool>("gameFinished");
        QTest::addColumn<QList<GameWindows::Handle>>("closed");
        QTest::newRow("both finished") << true << QList<GameWindows::Handle>{kGame, kCommit};
        QTest::newRow("only the launcher") << false << QList<GameWindows::Handle>{kCommit};
    }
    void networkGameClosesTheLauncherWindow()
    {
        QFETCH(bool, gameFinished);
        QFETCH(QList<GameWindows::Handle>, closed);
        Rig r(platform);
        r.multi = true;
        r.watching(true, false);
        r.windows.windows[kGame].title = gameFinished ? QStringLiteral("Finished - Duke3d") : QString();
        r.windows.windows[kCommit] = {kPid, QStringLiteral("Finished - Commit")};
        r.supervisor.tmrChkWin_Timer();
        QCOMPARE(r.windows.closed, closed);
        QVERIFY(!r.supervisor.tmrChkWin.isActive());
    }

    void finishedCommitIsIgnoredOutsideANetworkGame()
    {
        Rig r(platform);
        r.watching(true, false);
        r.windows.windows[kGame].title = QStringLiteral("Duke3d");
        r.windows.windows[kCommit] = {kPid, QStringLiteral("Finished - Commit")};
        r.supervisor.tmrChkWin_Timer();
        QVERIFY(r.windows.closed.isEmpty());
        QVERIFY(r.supervisor.tmrChkWin.isActive());
    }

    void exitShowsAHiddenGameAndEndsSupervision()
    {
        Rig r(platform);
        r.watching(false, true);
        r.supervisor.ShowHiddenGame(); // nothing hidden: nothing shown
        QVERIFY(r.windows.shown.isEmpty());

        Rig h(platform);
        h.watching(false, true);
        h.windows.front = {true, kOther};
        h.supervisor.tmrChkWin_Timer();
        h.supervisor.ShowHiddenGame();
        QCOMPARE(h.windows.shown, QList<GameWindows::Handle>{kGame});
        QVERIFY(!h.supervisor.tmrTopWin.isActive() && !h.supervisor.tmrChkWin.isActive());
        QVERIFY(!h.supervisor.unhideEnabled());
    }

    // A relaunch while the first game still runs: until the new game's window is up, the look-up
    // must not take the first game's window for it.
    void relaunchWatchesTheNewGameNotTheEarlierOne()
    {
        Rig r(platform);
        r.watching(false, true);
        QCOMPARE(r.supervisor.GameWindow, kGame);

        constexpr qint64 kSecondPid = 5151;
        constexpr GameWindows::Handle kSecondGame = 0x700002;
        r.supervisor.WatchGame(kSecondPid, QStringLiteral("DUKE3D.EXE"), true);
        QCOMPARE(r.supervisor.GameWindow, GameWindows::Handle(0)); // its window is not up yet
        r.supervisor.tmrTopWin_Timer();
        QCOMPARE(r.supervisor.GameWindow, GameWindows::Handle(0));

        r.windows.windows[kSecondGame] = {kSecondPid, QStringLiteral("Duke3d")};
        r.windows.front = {true, kSecondGame};
        r.supervisor.tmrTopWin_Timer();
        QCOMPARE(r.supervisor.GameWindow, kSecondGame);
        QVERIFY(r.supervisor.tmrChkWin.isActive());
    }

    // Only the processes Zentrel started count, whatever another program's window says.
    void windowsOfOtherProcessesAreNeverWatched()
    {
        Rig r(platform);
        r.windows.windows[kOther] = {999, QStringLiteral("Duke3d")};
        r.supervisor.WatchGame(kPid, QStringLiteral("DUKE3D.EXE"), true);
        QCOMPARE(r.supervisor.GameWindow, GameWindows::Handle(0));
    }

    void unavailableWindowSystemIsToldOnce()
    {
        Rig r(platform);
        r.windows.up = false;
        r.windows.why = QStringLiteral("no display");
        QSignalSpy told(&r.supervisor, &GameSupervisor::supervisionUnavailable);
        r.module.prefs.HideDosWin = false;
        r.module.prefs.CloseDosWin = false;
        r.supervisor.WatchGame(1, QStringLiteral("DUKE3D.EXE"), true); // nothing asked: nothing to tell
        QCOMPARE(told.size(), 0);
        r.module.prefs.CloseDosWin = true;
        r.supervisor.WatchGame(2, QStringLiteral("DUKE3D.EXE"), true);
        r.supervisor.WatchGame(3, QStringLiteral("DUKE3D.EXE"), true);
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0][0].toString(), QStringLiteral("no display"));
    }

    // The real timers drive the same steps (short intervals so the test stays quick).
    void timersFireTheSteps()
    {
        Rig r(platform);
        r.supervisor.tmrTopWin.setInterval(10);
        r.supervisor.tmrChkWin.setInterval(10);
        r.watching(false, true);
        r.supervisor.tmrChkWin.stop();
        r.supervisor.tmrTopWin.start();
        QTRY_VERIFY(r.supervisor.tmrChkWin.isActive());
        r.windows.front = {true, kOther};
        QTRY_VERIFY(r.supervisor.unhideEnabled());
        QVERIFY(!r.supervisor.tmrTopWin.isActive());
    }
};

QTEST_GUILESS_MAIN(TestGameSupervisor)
#include "tst_gamesupervisor.moc"
