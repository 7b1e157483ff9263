/*
 * Drives the Launcher through LaunchRig, which ticks and chooses panel widgets by object name, and
 * checks three records of each launch: the requests the FakeGameRunner received, the ordered steps
 * RecordingLaunchHost logged for the main window, and the prompts shown. Every test builds a fresh
 * rig, so the temporary game folder, the settings store and all recorded lists start empty. A
 * refused launch is expected to return false with a single prompt, no host steps and no runner
 * request. A started game leaves a window step, then "watch 4242" and "timer". Static tunables
 * such as DosBoxNetwork::JoinAttempts and ProgramEndWatch::WatchMs are saved, lowered and restored
 * by the tests that shorten them.
 */
#include "FakeGameRunner.h"
#include "LaunchFixture.h"

#include "core/widgets/ProgramEndWatch.h"
#include "launch/widgets/JoinWatch.h"
#include "launch/widgets/LaunchHost.h"
#include "launch/NetworkKeys.h"
#include "launch/widgets/Launcher.h"

#include <QTemporaryDir>
#include <QtTest>

// The main window's side of the launch, recorded in the order the launch asked for it.
struct RecordingLaunchHost : LaunchHost
{
    // Each host call appends one token, so comparing the whole list checks both which window
    // actions ran and in what order; an empty list means the launch stopped before touching the
    // window or the network keys.
    QStringList steps;
    QStringList started; // what gameNews said
    // Value inTray reports; set true to model a window already in the tray, where the tests expect
    // no second addTrayIcon call.
    bool trayAlready = false;
    // Returned unchanged by chosenFiles; only the write-failure test sets ChosenUserCon, which
    // makes the launch try to keep the game's original USER.CON.
    ChosenFiles chosen;
    ChosenFiles chosenFiles() const override { return chosen; }
    void showMainWindowNormal() override { steps << "normal"; }
    void minimizeMainWindow() override { steps << "minimized"; }
    bool inTray() const override { return trayAlready; }
    void addTrayIcon() override { steps << "tray"; }
    bool editNetworkKeys() override
    {
        // Logged before answering, so a refusal still shows "keys" as the last step reached.
        steps << "keys";
        return keysWritten;
    }
    QString keepOriginals() override
    {
        // Logged before answering; a non-empty originalsProblem makes the launch stop here and
        // show a prompt starting with that text.
        steps << "keep";
        return originalsProblem;
    }
    void swappedIn(const SwapIn::Prepared &) override { steps << "swapped"; }
    // True lets network launches continue past "keys"; false makes Launch return false right after
    // it.
    bool keysWritten = true;
    QString originalsProblem;
    // Only the pid is recorded; the recording runner's game appears as 4242 in every expected step
    // list.
    void watchGame(qint64 pid, const QString &, bool) override { steps << QString("watch %1").arg(pid); }
    void startGameTimer() override { steps << "timer"; }
    // Kept apart from steps so status messages never disturb the ordered window steps; tests read
    // it by index, the first entry being the start news.
    void gameNews(const QString &what) override { started << what; }
    void exitCommand() override { steps << "exit"; }
};

// The launch procedure with the panels driven by name and a recording game runner.
struct LaunchRig : LaunchFixture
{
    // A new empty folder for each rig, used as the game directory; files a launch needs are
    // created in it with gameFile.
    QTemporaryDir game;
    FakeGameRunner runner;
    RecordingLaunchHost launchHost;
    // A reference alias, so rig.steps and launchHost.steps are one list and clearing either clears
    // both.
    QStringList &steps = launchHost.steps;
    // Members initialise in declaration order, so launchHost exists before launcher takes it by
    // reference; module1, options and window come from the fixture base, built earlier still.
    Launcher launcher{module1, options, launchHost, &window};

    LaunchRig()
    {
        // Points the fixture's platform at the recording runner and the game path at the temporary
        // folder; with Normal as the default preference, tests expect a "normal" step unless they
        // set another.
        platform.runner = &runner;
        module1.DukePath = game.path();
        module1.prefs.DukeWin = LaunchWindow::Normal;
    }
    void gameFile(const QString &name)
    {
        // Opening for writing creates an empty file, which is enough for the tests that only need
        // the file to exist.
        QFile f(game.filePath(name));
        f.open(QIODevice::WriteOnly);
    }
    void singleEpisodeLevel()
    {
        // Picks the first episode and its first level, which the tests expect to give /v1 /l1, and
        // /s1 unless a skill is ticked.
        tick("chkSingle");
        choose("cmbEpisode", "LA Meltdown");
        choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
    }
    void network(const char *gameType, const QString &players)
    {
        // The game type radio decides the type switches; in these tests optCoop gives /c1 /i1 and
        // optDukeNOSpawn gives /c2 /i0.
        tick("chkMulti");
        tick(gameType);
        choose("cmbNumPlayers", players);
    }
};

class TestLauncher : public QObject
{
    Q_OBJECT
private slots:
    void checksInOrder_data()
    {
        // Each row names a partial setup and the single message Launch must show; later rows
        // satisfy the earlier checks, so each row reaches the next check in turn.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing ticked") << "" << "Please Select Either Single Or Multi Player";
        QTest::newRow("single, nothing chosen") << "single" << "Please Select Single Player Options";
        QTest::newRow("episode without level") << "episode" << "Please Select a Level";
        QTest::newRow("multi without game type") << "multi" << "Please Select A GameType For Multi Player";
        QTest::newRow("multi without players")
            << "multi+type" << "Please Select The Number Of Players For Multi Player";
        QTest::newRow("fake multi without count")
            << "single+level+fake" << "Please select the Number of Players for Fake Multi Player";
    }
    void checksInOrder()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        LaunchRig rig;
        // The setup string is read as tokens: "single+level+fake" ticks chkSingle, runs
        // singleEpisodeLevel and ticks chkFakeMulti, leaving only the player count missing.
        if (setup.startsWith("single"))
            rig.tick("chkSingle");
        if (setup.contains("level"))
            rig.singleEpisodeLevel();
        // Exact match only: an episode with no level chosen.
        if (setup == "episode") {
            rig.tick("chkSingle");
            rig.choose("cmbEpisode", "Shrapnel City");
        }
        if (setup.startsWith("multi"))
            rig.tick("chkMulti");
        if (setup.contains("type"))
            rig.tick("optCoop");
        if (setup.contains("fake"))
            rig.tick("chkFakeMulti");

        // A refused launch returns false, shows exactly the expected message, asks the runner for
        // nothing and makes no host call.
        QVERIFY(!rig.launcher.Launch());
        QCOMPARE(rig.prompts.texts(), QStringList{message});
        QVERIFY(rig.runner.requests.isEmpty());
        QVERIFY(rig.steps.isEmpty());
    }

    void singlePlayerRunsTheGameAndClearsTheOptions()
    {
        LaunchRig rig;
        rig.singleEpisodeLevel();
        // Skill 2 gives /s2, so the expected switches are /v1 from LA Meltdown, /l1 from its first
        // level and /s2, each with a leading blank.
        rig.tick("optLvl2");
        QVERIFY(rig.launcher.Launch());
        QCOMPARE(rig.runner.requests.size(), 1);
        const GameRunner::Request r = rig.runner.requests[0];
        QCOMPARE(r.program, QString("duke3d.exe"));
        QCOMPARE(r.switches, QString(" /v1 /l1 /s2"));
        QCOMPARE(r.directory, rig.game.path());
        QVERIFY(!r.network);
        // The command joins the game path, the program and the switches, for example
        // <dir>/duke3d.exe /v1 /l1 /s2.
        QCOMPARE(rig.module1.GameCommand, rig.game.path() + "/duke3d.exe /v1 /l1 /s2");
        // The single-player title reads "duke3d" while the network test below expects "Duke3d".
        QCOMPARE(rig.module1.FinishedTitle, QString("Finished - duke3d"));
        // Normal preference: the window step comes before the game is watched and the timer
        // starts.
        QCOMPARE(rig.steps, (QStringList{"normal", "watch 4242", "timer"}));
        // Cleared: single player stays on with nothing chosen.
        QVERIFY(rig.ticked("chkSingle"));
        QCOMPARE(rig.combo("cmbEpisode")->currentIndex(), -1);
        // Empty switches show that the launch cleared the choices.
        QCOMPARE(rig.cl().switches(), QString());
    }

    void networkGameRunsTheLauncherWithTheNameSwitch()
    {
        LaunchRig rig;
        // Created upper-case here while other tests use duke3d.cfg, so the launch is expected to
        // find it either way.
        rig.gameFile("DUKE3D.CFG");
        rig.gameFile("commit.dat");
        // The saved name DUKE differs from the typed "ace", so a -name switch is added,
        // upper-cased to ACE.
        rig.net().SavedPlayerName = "DUKE";
        rig.network("optCoop", "4");
        rig.get<QLineEdit>("txtName")->setText("ace");
        QVERIFY(rig.launcher.Launch());
        const GameRunner::Request r = rig.runner.requests.value(0);
        // A network launch runs commit.exe instead of duke3d.exe, with -name before the type
        // switches.
        QCOMPARE(r.program, QString("commit.exe"));
        QCOMPARE(r.switches, QString(" -name ACE /c1 /i1"));
        QVERIFY(r.network);
        QCOMPARE(rig.module1.FinishedTitle, QString("Finished - Duke3d"));
        // The network keys are written first, before any window step.
        QCOMPARE(rig.steps, (QStringList{"keys", "normal", "watch 4242", "timer"}));
    }

    // Originals that could not be kept, or network keys that could not be written: the launch
    // stops before the window or any game file changes, and keeps the options for another try.
    void launchStopsWhereAWriteFailed_data()
    {
        // Each row selects one failure and the single step expected before the launch stops.
        QTest::addColumn<bool>("network");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("originals not kept") << false << QStringList{"keep"};
        QTest::newRow("network keys not written") << true << QStringList{"keys"};
    }
    void launchStopsWhereAWriteFailed()
    {
        QFETCH(bool, network);
        QFETCH(QStringList, steps);
        LaunchRig rig;
        // Minimised preference: the failing step must come before "minimized", which therefore
        // never appears in the expected lists.
        rig.module1.prefs.DukeWin = LaunchWindow::Minimised;
        QFile user(rig.game.filePath("USER.CON"));
        // The game's USER.CON gets known content, read back below to prove the launch left it
        // unchanged.
        QVERIFY(user.open(QIODevice::WriteOnly) && user.write("the game's own") > 0);
        user.close();
        QTemporaryDir mine;
        QFile chosen(mine.filePath("MY.CON"));
        QVERIFY(chosen.open(QIODevice::WriteOnly) && chosen.write("chosen") > 0);
        chosen.close();
        if (network) {
            rig.gameFile("DUKE3D.CFG");
            rig.gameFile("commit.dat");
            // keysWritten false makes editNetworkKeys fail for the network row.
            rig.launchHost.keysWritten = false;
            rig.network("optCoop", "2");
        } else {
            rig.launchHost.chosen.ChosenUserCon = chosen.fileName();
            rig.launchHost.originalsProblem = "Zentrel could not keep the original USER.CON: the disk is full.";
            rig.singleEpisodeLevel();
        }
        // Both rows stop with false and start nothing.
        QVERIFY(!rig.launcher.Launch());
        QCOMPARE(rig.steps, steps);
        QVERIFY(rig.runner.requests.isEmpty());
        QVERIFY(user.open(QIODevice::ReadOnly));
        // The original content is intact: the failed launch wrote no game file.
        QCOMPARE(user.readAll(), QByteArray("the game's own"));
        if (!network) {
            QCOMPARE(rig.prompts.shown.size(), 1);
            QVERIFY2(rig.prompts.texts()[0].startsWith(rig.launchHost.originalsProblem), qPrintable(rig.prompts.texts()[0]));
        }
        // The options stay ticked and chosen, so the player can try again at once.
        QVERIFY(rig.ticked(network ? "optCoop" : "chkSingle"));
        QVERIFY(rig.combo(network ? "cmbNumPlayers" : "cmbEpisode")->currentIndex() >= 0);
    }

    // DOSBox's IPX reaches the other players through its tunnel: hosting by default, joining the
    // address of the settings.
    // The host opens the tunnel; a joiner runs a batch that tries to reach the host, and the
    // launcher runs only once it has.
    void networkGameOpensTheTunnelFirst_data()
    {
        // Rows: an empty role hosts and an empty port becomes 213; a host ignores the Host
        // setting, so "ignored;here" is never refused; the role matches without case, as "join"
        // shows.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("command");
        QTest::newRow("nothing set") << "" << "" << "" << "ipxnet startserver 213";
        QTest::newRow("host") << "Host" << "ignored;here" << "21313" << "ipxnet startserver 21313";
        QTest::newRow("join") << "Join" << "duke-lan" << "21313" << "ipxnet connect duke-lan 21313";
        QTest::newRow("join IPv6") << "join" << "::1" << "" << "ipxnet connect ::1 213";
    }
    void networkGameOpensTheTunnelFirst()
    {
        QFETCH(QString, role);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, command);
        LaunchRig rig;
        rig.gameFile("duke3d.cfg");
        rig.gameFile("commit.dat");
        rig.store.setValue("Network", "Role", role);
        rig.store.setValue("Network", "Host", host);
        rig.store.setValue("Network", "Port", port);
        rig.network("optCoop", "2");
        QVERIFY(rig.launcher.Launch());
        const GameRunner::Request request = rig.runner.requests.value(0);
        // Hosting runs the tunnel command directly before the game, with no files and no waiting.
        if (command.startsWith("ipxnet startserver")) {
            QCOMPARE(request.dosCommandBefore, command);
            QVERIFY(!request.programNeedsBefore && request.runFiles.isEmpty());
            QCOMPARE(rig.launchHost.started, QStringList{"Duke3D started in DOSBox"});
            return;
        }
        // A joiner calls JOIN.BAT on Y: instead, and programNeedsBefore makes the game wait for
        // that batch.
        QCOMPARE(request.dosCommandBefore, QStringLiteral("call Y:\\JOIN.BAT"));
        QVERIFY(request.programNeedsBefore);
        QCOMPARE(request.runFiles.size(), 2);
        QCOMPARE(request.runFiles[0].name, QStringLiteral("JOIN.BAT"));
        // The batch holds the connect command with its output sent to IPXNET.TXT and a CRLF line
        // end, as DOS batches need.
        QVERIFY(request.runFiles[0].bytes.contains(command.toLatin1() + " >Y:\\IPXNET.TXT\r\n"));
        QCOMPARE(request.runFiles[1].name, QStringLiteral("ZJOINED.COM"));
        // For the IPv6 row this reads "Joining the network game at ::1, port 213…", the default
        // port filled in.
        QCOMPARE(rig.launchHost.started, QStringList{"Joining the network game at " + host + ", port " + (port.isEmpty() ? "213" : port) + "\u2026"});
    }

    // What the joiner's batch writes is told in the status bar, and giving up in a message.
    void aJoinerSaysHowTheJoiningGoes()
    {
        // Saved so it can be restored; three tries make the batch text "try 3 of 3" checkable.
        const int attempts = DosBoxNetwork::JoinAttempts;
        DosBoxNetwork::JoinAttempts = 3;
        LaunchRig rig;
        rig.gameFile("duke3d.cfg");
        rig.gameFile("commit.dat");
        rig.store.setValue("Network", "Role", "Join");
        rig.store.setValue("Network", "Host", "duke-lan");
        rig.network("optCoop", "2");
        QVERIFY(rig.launcher.Launch());
        QVERIFY(rig.runner.requests.value(0).runFiles.value(0).bytes.contains("echo try 3 of 3 >Y:\\JOIN.TXT"));
        // Models the batch writing its progress to JOIN.TXT; the trailing blank and CRLF are
        // dropped in the status text.
        rig.runner.files["JOIN.TXT"] = "try 2 of 3 \r\n";
        // QTRY polls, since the joining is watched over time; this becomes the second news entry
        // after the start news.
        QTRY_COMPARE(rig.launchHost.started.value(1), QStringLiteral("Nobody answers at duke-lan, port 213 yet: trying again (2 of 3)\u2026"));
        // "gave up" ends the watch with a message and a third news entry.
        rig.runner.files["JOIN.TXT"] = "gave up \r\n";
        QTRY_COMPARE(rig.prompts.shown.size(), 1);
        // Restored once the prompt is shown, so later tests see the normal number of tries.
        DosBoxNetwork::JoinAttempts = attempts;
        QCOMPARE(rig.launchHost.started.value(2), QStringLiteral("Gave up joining the network game at duke-lan, port 213"));
        QVERIFY(rig.prompts.texts()[0].startsWith("Nobody answered at duke-lan, port 213 after 3 tries, so this computer "
                                                  "did not join the network game."));
        // The JoinWatch is removed from the window once the joining is given up.
        QVERIFY(!rig.window.findChild<JoinWatch *>());
    }

    void singlePlayerOpensNoTunnel()
    {
        LaunchRig rig;
        // A stored Join role is ignored for single player: no tunnel command precedes the game.
        rig.store.setValue("Network", "Role", "Join");
        rig.singleEpisodeLevel();
        QVERIFY(rig.launcher.Launch());
        QVERIFY(rig.runner.requests.value(0).dosCommandBefore.isEmpty());
    }

    // Bad settings are refused before anything is written or started.
    void badNetworkSettingsChangeNothing_data()
    {
        // Each row is refused: no address, ports 0 and 70000, the DOS characters ; and >, a blank
        // inside the address and a 300-character address.
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("no address") << "" << "213";
        QTest::newRow("port 0") << "duke-lan" << "0";
        QTest::newRow("port 70000") << "duke-lan" << "70000";
        QTest::newRow("a;b") << "a;b" << "213";
        QTest::newRow("a>b") << "a>b" << "213";
        QTest::newRow("blank inside") << "duke lan" << "213";
        QTest::newRow("300 characters") << QString(300, QLatin1Char('x')) << "213";
    }
    void badNetworkSettingsChangeNothing()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        LaunchRig rig;
        rig.gameFile("duke3d.cfg");
        rig.gameFile("commit.dat");
        rig.store.setValue("Network", "Role", "Join");
        rig.store.setValue("Network", "Host", host);
        rig.store.setValue("Network", "Port", port);
        // Counted after the settings are stored, so only writes made by the launch would change
        // it.
        const int writes = rig.store.writes;
        rig.network("optCoop", "2");
        QVERIFY(!rig.launcher.Launch());
        QCOMPARE(rig.prompts.shown.size(), 1);
        QCOMPARE(rig.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        // The prompt sends the player to the settings where the address and port are set.
        QVERIFY(rig.prompts.shown[0].text.contains("View > Preferences"));
        // The runner was neither asked to check nor to start anything.
        QVERIFY(rig.runner.requests.isEmpty() && rig.runner.checked.isEmpty());
        QVERIFY(rig.steps.isEmpty()); // neither the window nor the network keys
        // No setting was written by the refused launch.
        QCOMPARE(rig.store.writes, writes);
        QVERIFY(rig.ticked("optCoop"));
    }

    // A DOSBox gone within seconds never ran the game: the player is told, with its last lines.
    void aDosBoxThatEndsAtOnceIsReported()
    {
        LaunchRig rig;
        // The runner reports pid 4242 as ended and gives DOSBox's last output.
        rig.runner.ended = {4242};
        rig.runner.output = "Error opening terminal: unknown.";
        rig.singleEpisodeLevel();
        QVERIFY(rig.launcher.Launch());
        // The message names the program and quotes DOSBox's output after a blank line.
        QTRY_COMPARE(rig.prompts.texts(), QStringList{"DOSBox ended right after it started, so duke3d.exe did not "
                                                      "run. The last lines DOSBox wrote:\n\nError opening "
                                                      "terminal: unknown."});
        QCOMPARE(rig.prompts.shown[0].icon, Prompts::Icon::Exclamation);
    }

    // The three ways a start can go wrong at once, told apart: DOSBox ended (above), DOS could
    // not start the program, the program started and stopped at once with its own message.
    void aProgramThatStopsAtOnceIsReportedWithItsWords_data()
    {
        // The screen column is what the program left on the DOS screen; said is the expected
        // prompt.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("said");
        // Blank lines inside the screen are dropped while the heading stays one blank line apart:
        // "\n\nDukematch" becomes "\nDukematch" and "\n\nC:\\>" becomes "\nC:\\>".
        QTest::newRow("the game's own message")
            << "Duke Nukem 3D v1.3D\n\nDukematch (spawn).\nCould not find group file 'DUKE3D.GRP'.\n\nC:\\>"
            << "duke3d.exe started and stopped at once. What it printed last:\n\nDuke Nukem 3D v1.3D\n"
               "Dukematch (spawn).\nCould not find group file 'DUKE3D.GRP'.\nC:\\>";
        // "Illegal command" is told as DOS failing to start the program, quoted whole.
        QTest::newRow("DOS could not start it") << "Illegal command: duke3d.exe."
                                                << "DOS could not start duke3d.exe. It said:\n\nIllegal command: duke3d.exe.";
        // An empty screen gives the message without any quoted words.
        QTest::newRow("not a word") << "" << "duke3d.exe started and stopped at once, without a word on the screen.";
    }
    void aProgramThatStopsAtOnceIsReportedWithItsWords()
    {
        QFETCH(QString, screen);
        QFETCH(QString, said);
        LaunchRig rig;
        rig.runner.screen = screen;
        rig.runner.ended = {4242}; // DOSBox may be gone too: the program's words come first
        rig.singleEpisodeLevel();
        QVERIFY(rig.launcher.Launch());
        // The program's words are expected even though DOSBox ended too.
        QTRY_COMPARE(rig.prompts.texts(), QStringList{said});
    }

    void aDosBoxThatRunsOnIsNotReported()
    {
        const int watch = ProgramEndWatch::WatchMs;
        // Shortens the watch to 300 ms so QTRY_VERIFY can see it end.
        ProgramEndWatch::WatchMs = 300;
        LaunchRig rig;
        rig.singleEpisodeLevel();
        QVERIFY(rig.launcher.Launch());
        // A ProgramEndWatch is a child of the window right after the launch.
        QVERIFY(rig.window.findChild<ProgramEndWatch *>());
        QTRY_VERIFY(!rig.window.findChild<ProgramEndWatch *>()); // the watch is over
        rig.runner.ended = {4242}; // ended later: a game that was played
        // Lets any queued signal run; still no prompt, since the watch is gone.
        QCoreApplication::processEvents();
        QVERIFY(rig.prompts.shown.isEmpty());
        ProgramEndWatch::WatchMs = watch;
        // With no output, the message says DOSBox wrote nothing about why.
        QCOMPARE(ProgramEndWatch::message("duke3d.exe", {}),
                 QStringLiteral("DOSBox ended right after it started, so duke3d.exe did not run. DOSBox wrote nothing "
                                "about why."));
    }

    void nameEqualToTheSavedOneAddsNoSwitch()
    {
        LaunchRig rig;
        rig.gameFile("duke3d.cfg");
        rig.gameFile("commit.dat");
        rig.net().SavedPlayerName = "DUKE";
        rig.network("optDukeNOSpawn", "6");
        // Unticking and ticking multi again refills the name box with the saved DUKE, so no -name
        // switch is expected.
        rig.tick("chkMulti", false); // the name box takes the saved name when multi is ticked again
        rig.network("optDukeNOSpawn", "6");
        rig.choose("cmbMepis", "Lunar Apocalypse");
        rig.choose("cmbMlev", "WARP FACTOR");
        rig.tick("optMSk4");
        QVERIFY(rig.launcher.Launch());
        // Lunar Apocalypse gives /v2, WARP FACTOR /l3, skill 4 /s4 and optDukeNOSpawn /c2 /i0,
        // followed by /m.
        QCOMPARE(rig.runner.requests.value(0).switches, QString(" /v2 /l3 /s4 /c2 /i0 /m"));
    }

    void missingNetworkFileStopsBeforeAnythingChanges_data()
    {
        // Each row creates one of the two network files and leaves the other missing.
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("missing");
        QTest::newRow("no duke3d.cfg") << "commit.dat" << "duke3d.cfg";
        QTest::newRow("no commit.dat") << "duke3d.cfg" << "commit.dat";
    }
    void missingNetworkFileStopsBeforeAnythingChanges()
    {
        QFETCH(QString, present);
        QFETCH(QString, missing);
        LaunchRig rig;
        rig.gameFile(present);
        rig.network("optCoop", "2");
        QVERIFY(!rig.launcher.Launch());
        // The message joins the game path, a slash and the missing name.
        QCOMPARE(rig.prompts.texts(), QStringList{"Could not locate " + rig.game.path() + "/" + missing + "!"});
        // The check comes before the network keys or the window change.
        QVERIFY(rig.steps.isEmpty());
        QVERIFY(rig.ticked("optCoop"));
    }

    // The runner refuses (the program is not there, DOSBox is missing) before anything of the
    // window or the game's files changed, whatever the Launch Preference; a start that fails
    // after all keeps the options too.
    void refusedStartChangesNothing_data()
    {
        QTest::addColumn<LaunchWindow>("dukeWin");
        // Only the row that refuses at the start itself sets this.
        QTest::addColumn<bool>("atStart"); // refused only by the start itself
        QTest::addColumn<QString>("runnerMessage");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("steps");
        // Each preference gets both refusals, showing that the refusal comes before any window
        // step whatever the preference.
        for (const LaunchWindow pref :
             {LaunchWindow::Normal, LaunchWindow::Minimised, LaunchWindow::Tray, LaunchWindow::Closed}) {
            // An empty runner message makes the launcher show its own "<dir>/duke3d.exe not
            // found"; a non-empty one is shown as it is.
            QTest::addRow("program missing, preference %d", int(pref))
                << pref << false << "" << "%1/duke3d.exe not found" << QStringList{};
            QTest::addRow("DOSBox missing, preference %d", int(pref))
                << pref << false << "DOSBox is needed." << "DOSBox is needed." << QStringList{};
        }
        // Refused by the start itself, after "minimized" has run: that one step and one request
        // are expected.
        QTest::newRow("start fails after the check") << LaunchWindow::Minimised << true << ""
                                                     << "%1/duke3d.exe not found" << QStringList{"minimized"};
    }
    void refusedStartChangesNothing()
    {
        QFETCH(LaunchWindow, dukeWin);
        QFETCH(bool, atStart);
        QFETCH(QString, runnerMessage);
        QFETCH(QString, shown);
        QFETCH(QStringList, steps);
        LaunchRig rig;
        rig.module1.prefs.DukeWin = dukeWin;
        // A failed result carrying the runner's message, with the remaining fields zero or empty.
        const GameRunner::Result refused{false, runnerMessage, 0, {}, false};
        if (atStart)
            rig.runner.answer = refused;
        else
            rig.runner.refuse = refused;
        rig.singleEpisodeLevel();
        QVERIFY(!rig.launcher.Launch());
        // %1 is filled with the game path before comparing.
        QCOMPARE(rig.prompts.texts(), QStringList{shown.contains("%1") ? shown.arg(rig.game.path()) : shown});
        QCOMPARE(rig.steps, steps);
        QCOMPARE(rig.runner.requests.size(), atStart ? 1 : 0);
        // The options are kept: /v1 /l1 /s1, skill 1 because no skill was ticked.
        QCOMPARE(rig.cl().switches(), QString(" /v1 /l1 /s1"));
    }

    void launchPreference_data()
    {
        QTest::addColumn<LaunchWindow>("dukeWin");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("cleared");
        // Closed watches the game and starts the timer before "exit" and leaves the options as
        // they were; an unknown preference makes no window step at all.
        QTest::newRow("0 normal") << LaunchWindow::Normal << QStringList{"normal", "watch 4242", "timer"} << true;
        QTest::newRow("1 minimized") << LaunchWindow::Minimised << QStringList{"minimized", "watch 4242", "timer"}
                                     << true;
        QTest::newRow("2 tray") << LaunchWindow::Tray << QStringList{"tray", "watch 4242", "timer"} << true;
        QTest::newRow("3 closed") << LaunchWindow::Closed << QStringList{"watch 4242", "timer", "exit"} << false;
        QTest::newRow("other") << LaunchWindow::Unknown << QStringList{"watch 4242", "timer"} << true;
    }
    void launchPreference()
    {
        QFETCH(LaunchWindow, dukeWin);
        QFETCH(QStringList, steps);
        QFETCH(bool, cleared);
        LaunchRig rig;
        rig.module1.prefs.DukeWin = dukeWin;
        rig.singleEpisodeLevel();
        QVERIFY(rig.launcher.Launch());
        QCOMPARE(rig.steps, steps);
        // The switches are empty only when the launch cleared the options.
        QCOMPARE(rig.cl().switches().isEmpty(), cleared);
    }

    // "Relaunch Duke3d" starts the game last launched again, although that launch cleared the
    // options; before any launch it is an ordinary launch.
    void relaunchRepeatsTheLastGame()
    {
        LaunchRig rig;
        // Before any launch a relaunch is a plain launch with nothing ticked, so it is refused
        // with the first check's message.
        QVERIFY(!rig.launcher.Relaunch());
        QCOMPARE(rig.prompts.texts(), QStringList{"Please Select Either Single Or Multi Player"});

        rig.gameFile("duke3d.cfg");
        rig.gameFile("commit.dat");
        // Tray preference, so the first launch adds the icon.
        rig.module1.prefs.DukeWin = LaunchWindow::Tray;
        rig.network("optCoop", "4");
        rig.get<QLineEdit>("txtName")->setText("ace");
        QVERIFY(rig.launcher.Launch());
        QVERIFY(!rig.ticked("chkMulti")); // cleared
        // Models the icon already present, as the first launch left it.
        rig.launchHost.trayAlready = true;
        // Clears launchHost.steps through the alias, leaving only the relaunch's steps.
        rig.steps.clear();
        // The relaunch repeats the last launch although its options were cleared.
        QVERIFY(rig.launcher.Relaunch());
        QCOMPARE(rig.runner.requests.size(), 2);
        QCOMPARE(rig.runner.requests[1].program, QString("commit.exe"));
        QCOMPARE(rig.runner.requests[1].switches, QString(" -name ACE /c1 /i1"));
        QVERIFY(rig.runner.requests[1].network);
        QCOMPARE(rig.steps, (QStringList{"watch 4242", "timer"})); // no second icon, the keys are written already
        // Still the one prompt from the first refusal: neither launch added another.
        QCOMPARE(rig.prompts.shown.size(), 1);
    }

    // The name box of a network game: empty sends no name; a name with a blank cannot be one word
    // on the game's command line and is refused before anything changes.
    void playerNameOnTheCommandLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("switches"); // "" when refused
        QTest::newRow("empty box: no -name") << "" << " /c1 /i1";
        QTest::newRow("typed name upper-cased") << "ace" << " -name ACE /c1 /i1";
        QTest::newRow("name with a blank") << "ace pilot" << "";
        QTest::newRow("only blanks") << "  " << "";
    }
    void playerNameOnTheCommandLine()
    {
        QFETCH(QString, typed);
        QFETCH(QString, switches);
        LaunchRig rig;
        rig.gameFile("duke3d.cfg");
        rig.gameFile("commit.dat");
        rig.net().SavedPlayerName = "DUKE";
        rig.network("optCoop", "2");
        rig.get<QLineEdit>("txtName")->setText(typed);
        // The launch succeeds exactly when switches are expected.
        QCOMPARE(rig.launcher.Launch(), !switches.isEmpty());
        if (switches.isEmpty()) {
            QCOMPARE(rig.prompts.shown.size(), 1);
            QCOMPARE(rig.prompts.shown[0].icon, Prompts::Icon::Exclamation);
            QVERIFY(rig.steps.isEmpty());
            // The refused name stops the launch before the runner is even asked to check.
            QVERIFY(rig.runner.checked.isEmpty());
        } else {
            QCOMPARE(rig.runner.requests.value(0).switches, switches);
        }
    }

    // The launch clears the options, the name box with them; the name the game was launched
    // with still goes into duke3d.cfg at exit.
    void theLaunchedNameIsWrittenAtExit()
    {
        LaunchRig rig;
        {
            QFile cfg(rig.game.filePath("duke3d.cfg"));
            QVERIFY(cfg.open(QIODevice::WriteOnly));
            cfg.write("[Comm Setup]\r\nSocketNumber = ~\r\nNumberPlayers = 2\r\nPlayerName = \"DUKE\"\r\n");
        }
        rig.gameFile("commit.dat");
        rig.net().SavedPlayerName = "DUKE";
        rig.network("optCoop", "2");
        rig.get<QLineEdit>("txtName")->setText("ace");
        QVERIFY(rig.launcher.Launch());
        // The name box was emptied with the other options.
        QCOMPARE(rig.get<QLineEdit>("txtName")->text(), QString()); // the options were cleared
        // Writes the name from the network data, which still holds the launched ACE although the
        // box is empty.
        QVERIFY(NetworkKeys::WritePlayerName(rig.files, rig.game.path(), rig.net()).ok());
        QFile cfg(rig.game.filePath("duke3d.cfg"));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        // The old "DUKE" line now reads ACE, with the quotes and CRLF kept.
        QVERIFY(cfg.readAll().contains("PlayerName = \"ACE\"\r\n"));
    }

    // A relaunch from the tray while the window is in the tray adds no second icon.
    void alreadyInTheTrayAddsNoIcon()
    {
        LaunchRig rig;
        rig.module1.prefs.DukeWin = LaunchWindow::Tray;
        // The window is already in the tray, so no "tray" step is expected.
        rig.launchHost.trayAlready = true;
        rig.singleEpisodeLevel();
        QVERIFY(rig.launcher.Launch());
        QCOMPARE(rig.steps, (QStringList{"watch 4242", "timer"}));
    }

    void switchesDosCannotCarryAreRefusedBeforeAnyChange()
    {
        LaunchRig rig;
        rig.gameFile("duke3d.cfg");
        rig.gameFile("commit.dat");
        rig.network("optCoop", "2");
        // A > in the name could not be carried on a DOS command line.
        rig.get<QLineEdit>("txtName")->setText("a>b");
        QVERIFY(!rig.launcher.Launch());
        QCOMPARE(rig.prompts.shown.size(), 1);
        // The prompt quotes the character it refused.
        QVERIFY(rig.prompts.shown[0].text.contains('>'));
        QVERIFY(rig.steps.isEmpty());
        QVERIFY(rig.runner.requests.isEmpty());
    }
};

// Creates the test application and runs every private slot of TestLauncher, including each data
// row.
QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
