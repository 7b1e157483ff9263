// The whole launch for real: the main window's controls set by the test, Launch pressed, DOSBox
// (headless) runs the stand-in game or network launcher, which records the switches it received.
#include "ControlDriver.h"
#include "DosBoxGame.h"
#include "Prerequisites.h"
#include "FakePrompts.h"
#include "MemorySettingsStore.h"

#include "core/Module1.h"
#include "app/widgets/frmMain.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "launch/widgets/LaunchOptions.h"
#include "app/widgets/MainMenus.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

struct DosBoxRig : ControlDriver
{
    QTemporaryDir home;
    DosBoxGameDir game;
    MemorySettingsStore store;
    DiskFiles files;
    FakePrompts prompts;
    RecordingRunner runner{home.path(), true}; // DOSBox leaves with the program
    Platform platform{store, files, prompts, QString()};
    Module1 m{platform};
    std::unique_ptr<frmMain> window;

    // version: the one ticked at the start. gameFiles: the game directory's own files, there
    // before Zentrel first sees it. gameVersion: the stand-in game's (by default the ticked one).
    explicit DosBoxRig(const char *version = "13d", const QList<QPair<QString, QByteArray>> &gameFiles = {},
                       const char *gameVersion = nullptr)
        : game(0, QByteArrayView(gameVersion ? gameVersion : version) == "15")
    {
        if (!game.ready())
            qFatal("%s", qPrintable(game.why()));
        for (const auto &[name, data] : gameFiles)
            if (!game.write(name, data))
                qFatal("cannot write %s", qPrintable(name));
        qputenv("HOME", home.path().toUtf8());
        qputenv("SDL_VIDEODRIVER", "dummy");
        qputenv("SDL_AUDIODRIVER", "dummy");
        store.setValue("Paths", "DOSBox", Prerequisites::dosBoxUnderTest());
        platform.runner = &runner;
        m.DukePath = game.path();
        m.prefs.DukeWin = LaunchWindow::Normal;
        store.setValue("Prefs", "LastVersion", version);
        m.prefs.LastVersion = QByteArrayView(version) == "15" ? 15 : 13;
        window = std::make_unique<frmMain>(m);
        window->quitProgram = [] {};
        window->Form_Load();
        // as the first show of the editor tab and the CON/RTS panel does
        window->conEditorPage().ensureBuilt();
        window->conRtsPanel().ensureBuilt();
        setRoot(window.get());
    }
    void write(const QString &name, const QByteArray &data) { QVERIFY(game.write(name, data)); }
    QByteArray read(const QString &name) { return game.read(name); }
    // Presses Launch and waits until DOSBox has run the program and left.
    bool launch()
    {
        get<QAbstractButton>("cmdLaunch")->click();
        if (!runner.lastStarted(prompts.texts()))
            return false;
        return waitGone(runner.lastPid(), 30000);
    }
};

class TestLaunchDosBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        using Prerequisites::Need;
        REQUIRE_PREREQUISITES(Need::DosBox, Need::DosStubs);
    }

    void singlePlayer()
    {
        DosBoxRig rig;
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
        rig.tick("optLvl2");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" /v1 /l1 /s2"));
        QVERIFY(rig.prompts.shown.isEmpty());
        // The options were cleared after the start.
        QVERIFY(rig.get<QAbstractButton>("chkSingle")->isChecked());
        QCOMPARE(rig.get<QComboBox>("cmbEpisode")->currentIndex(), -1);
    }

    // DOSBox's Sound Blaster answers where the game's setup told the game to look (the stand-in
    // game writes the BLASTER variable DOSBox gives it); without Blaster keys DOSBox keeps its own.
    // DOSBox-X also names its MPU-401 there (P), which it moves to the game's MidiPort.
    void theGameFindsTheSoundBlasterItsSetupChose_data()
    {
        QTest::addColumn<QByteArray>("sound");
        QTest::addColumn<QByteArray>("blaster");
        QTest::addColumn<QByteArray>("blasterX");
        QTest::newRow("SB16 at 240, IRQ 5, DMA 3 and 7, MIDI at 300")
            << QByteArray("BlasterAddress = 0x240\r\nBlasterType = 6\r\nBlasterInterrupt = 5\r\n"
                          "BlasterDma8 = 3\r\nBlasterDma16 = 7\r\nMidiPort = 0x300\r\n")
            << QByteArray("A240 I5 D3 H7 T6") << QByteArray("A240 I5 D3 H7 P300 T6");
        QTest::newRow("no Blaster keys: DOSBox's own") << QByteArray() << QByteArray("A220 I7 D1 H5 T6")
                                                       << QByteArray("A220 I7 D1 H5 P330 T6");
    }
    void theGameFindsTheSoundBlasterItsSetupChose()
    {
        QFETCH(QByteArray, sound);
        QFETCH(QByteArray, blaster);
        QFETCH(QByteArray, blasterX);
        const QByteArray cfg = "[Setup]\r\nSetupVersion = \"1.4\"\r\n\r\n[Sound Setup]\r\nFXDevice = 0\r\n" + sound
                               + "\r\n[Comm Setup]\r\nSocketNumber = ~\r\nNumberPlayers = 2\r\n";
        DosBoxRig rig("13d", {{"duke3d.cfg", cfg}});
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("SOUND.TXT"), Prerequisites::dosBoxUnderTest() == "dosbox-x" ? blasterX : blaster);
    }

    void singlePlayerWithFakePlayers()
    {
        DosBoxRig rig;
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "Shrapnel City");
        rig.choose("cmbLevel", "L.A. RUMBLE");
        rig.tick("chkFakeMulti");
        rig.choose("cmbMulti", "4");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" /v3 /l4 /s1 /q4"));
    }

    void networkCoopWritesTheKeysAndRunsTheLauncher()
    {
        DosBoxRig rig;
        rig.tick("chkMulti");
        rig.tick("optCoop");
        QCOMPARE(rig.get<QComboBox>("cmbNumPlayers")->currentText(), QString("4")); // from duke3d.cfg
        rig.get<QLineEdit>("txtName")->setText("ace");
        QLineEdit *socket = rig.get<QLineEdit>("txtSocket");
        socket->setFocus();
        socket->selectAll();
        QTest::keyClick(socket, Qt::Key_Backspace);
        QTest::keyClicks(socket, "1234");
        QCOMPARE(socket->text(), QString("1234"));
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("COMMIT.TXT"), QByteArray(" -name ACE /c1 /i1"));
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" -name ACE /c1 /i1"));
        QCOMPARE(rig.read("MODES.TXT"), QByteArray("Cooperative play.\r\n")); // as 1.3d says it
        QByteArray cfg = DosBoxGameDir::Cfg;
        cfg.replace("0x4321", "0x1234");
        QCOMPARE(rig.read("duke3d.cfg"), cfg);
        QByteArray commit = DosBoxGameDir::Commit;
        commit.replace("17185", "4660");
        QCOMPARE(rig.read("commit.dat"), commit);
        QVERIFY(rig.prompts.shown.isEmpty());
    }

    void networkDukeMatchWithLevelAndSkill()
    {
        DosBoxRig rig;
        rig.tick("chkMulti");
        rig.tick("optDukeNOSpawn");
        rig.choose("cmbNumPlayers", "6");
        rig.choose("cmbMepis", "Lunar Apocalypse");
        rig.choose("cmbMlev", "WARP FACTOR");
        rig.tick("optMSk4");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" /v2 /l3 /s4 /c2 /i0 /m"));
        QCOMPARE(rig.read("MODES.TXT"),
                 QByteArray("Dukematch (no spawn).\r\nMonsters off.\r\nSkill 4.\r\nMonsters respawn.\r\n"));
        QByteArray cfg = DosBoxGameDir::Cfg;
        cfg.replace("NumberPlayers = 4", "NumberPlayers = 6");
        QCOMPARE(rig.read("duke3d.cfg"), cfg);
        QByteArray commit = DosBoxGameDir::Commit;
        commit.replace("NumPlayers = 4", "NumPlayers = 6");
        QCOMPARE(rig.read("commit.dat"), commit);
    }

    // 1.4/1.5 numbers its game types and respawn pieces differently, and counts the player
    // among the players of a fake game.
    void version15GameUnderstandsTheChoices()
    {
        {
            DosBoxRig rig("15");
            rig.tick("chkMulti");
            rig.tick("optCoop");
            QVERIFY(rig.launch());
            QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" /c2 /i1"));
            QCOMPARE(rig.read("MODES.TXT"), QByteArray("Cooperative play.\r\n"));
        }
        DosBoxRig rig("15");
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
        rig.tick("optLvl3");
        rig.tick("chkMultiDuke");
        rig.choose("cmbMultiDukes", "3");
        rig.tick("Check3");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("MODES.TXT"), QByteArray("Other player AI.\r\nFake multiplayer mode.\r\nRespawn on.\r\n"
                                                   "Skill 3.\r\nItems respawn.\r\nPlayers 4.\r\n"));
        QVERIFY(rig.prompts.shown.isEmpty());
    }

    // Respawn chosen while 1.3d was ticked, then the player ticks the version the game is: the
    // game gets the new version's piece for what the box says.
    void aVersionSwitchSendsTheNewVersionsSwitches()
    {
        DosBoxRig rig("13d", {}, "15");
        rig.tick("Check2");
        rig.window->findChild<QAction *>("mnuVersion15")->trigger();
        QVERIFY(rig.window->gameVersion15());
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
        rig.tick("optLvl2");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("MODES.TXT"), QByteArray("Respawn on.\r\nSkill 2.\r\nMonsters respawn.\r\n"));
    }

    // The game without its data file stops at once with its own message: the player is told
    // that it ran, and what it said, not that DOSBox failed.
    void aGameThatStopsAtOnceIsToldWithItsWords()
    {
        DosBoxRig rig;
        rig.runner.reportEnds = true;
        QVERIFY(QFile::remove(rig.game.filePath("DUKE3D.GRP")));
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
        QVERIFY(rig.launch());
        QTRY_COMPARE(rig.prompts.shown.size(), 1);
        const QString said = rig.prompts.texts().value(0);
        QVERIFY2(said.startsWith("duke3d.exe started and stopped at once. What it printed last:")
                     && said.contains("Could not find group file 'DUKE3D.GRP'.") && !said.contains("DOSBox ended"),
                 qPrintable(said));
        QCOMPARE(rig.runner.exitCode(rig.runner.lastPid()), std::optional<int>(1)); // as the game's errorlevel
    }

    // "Use This Con When Launching Duke3d": the game finds the editor's text, unsaved change
    // included, as its User.con when it runs.
    void editedUserConReachesTheGame()
    {
        DosBoxRig rig;
        rig.tick("chkUseCon");
        TextBuffer &buffer = rig.window->conEditorPage().buffer();
        buffer.setText(QStringLiteral("// edited in Zentrel\r\ndefine MAXPLAYERHEALTH 150\r\n"));
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "HOLLYWOOD HOLOCAUST");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" /v1 /l1 /s1"));
        QCOMPARE(rig.read("User.con"), QByteArray("// edited in Zentrel\r\ndefine MAXPLAYERHEALTH 150\r\n"));
    }

    // The saved game of slot 3 under 1.4/1.5: the game gets its slot switch and nothing else.
    void savedGameReachesTheGame()
    {
        DosBoxRig rig("15");
        rig.write("GAME3.SAV", QByteArray(26, '\0') + "BEFORE THE BOSS" + '\0');
        rig.window->launchOptions().ScanSavedGames();
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "Lunar Apocalypse");
        rig.choose("cmbSaved", "3 BEFORE THE BOSS");
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" /3"));
    }

    // A map chosen after episode, level and skill: only the map switch reaches the game, and the
    // game directory's copy is the chosen file, byte for byte.
    void userMapReachesTheGame()
    {
        QTemporaryDir maps;
        QByteArray map("BUILD\x07\x00\x00\x00");
        for (int i = 0; i < 4096; ++i)
            map.append(char(i * 7));
        const QString mapFile = maps.filePath("Stadium.MAP");
        {
            QFile f(mapFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(map);
        }
        DosBoxRig rig;
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "Lunar Apocalypse");
        rig.choose("cmbLevel", "WARP FACTOR");
        rig.tick("optLvl3");
        rig.prompts.chosenPaths.enqueue(mapFile);
        rig.button("cmdSmap")->click();
        QVERIFY(rig.launch());
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" -map Kvuser.map"));
        QCOMPARE(rig.read("KVuser.map"), map);
    }

    // Launch Preference "Closed": Zentrel exits as soon as DOSBox is started, before the game has
    // read anything. The game still finds the chosen USER.CON and the user map (the stand-in
    // writes what it found), though the exit returns the originals as the preferences ask; they
    // come back at the next exit.
    void closedLaunchLeavesTheGameItsFiles()
    {
        QTemporaryDir mine;
        const QByteArray chosen = "// the player's own USER.CON\r\ndefine MAXPLAYERHEALTH 200\r\n";
        const QByteArray original = "// the game's own USER.CON\r\ndefine MAXPLAYERHEALTH 100\r\n";
        for (const auto &[name, data] : {std::pair{"MINE.CON", chosen}, std::pair{"Arena.MAP", QByteArray("BUILD map")}}) {
            QFile f(mine.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
        }
        DosBoxRig rig("13d", {{"USER.CON", original}, {"GAME.CON", "// game"}, {"DEFS.CON", "// defs"}});
        rig.m.prefs.DukeWin = LaunchWindow::Closed;
        rig.m.prefs.CONpref = rig.m.prefs.RTSpref = true;
        rig.prompts.chosenPaths.enqueue(mine.filePath("MINE.CON"));
        rig.button("cmdUser")->click();
        rig.tick("chkSingle");
        rig.prompts.chosenPaths.enqueue(mine.filePath("Arena.MAP"));
        rig.button("cmdSmap")->click();
        QVERIFY(rig.launch());
        QVERIFY(!rig.window->isVisible()); // Zentrel exited right after the start
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray(" -map Kvuser.map"));
        QCOMPARE(rig.read("SEEN.TXT"), chosen + "\r\nKVUSER.MAP found\r\n");
        QVERIFY(rig.prompts.shown.isEmpty());

        // The next Zentrel's exit puts the original back and takes its working copy away.
        DosBoxRig next("13d");
        next.window.reset();
        next.m.DukePath = rig.game.path();
        next.m.prefs.CONpref = next.m.prefs.RTSpref = true;
        next.window = std::make_unique<frmMain>(next.m);
        next.window->quitProgram = [] {};
        next.window->Form_Load();
        next.window->close();
        QCOMPARE(rig.read("USER.CON"), original);
        QCOMPARE(rig.read("KVuser.map"), QByteArray("<missing>"));
    }

    // Launch > Build, off until BUILD.EXE is there, then run in DOSBox with the game directory
    // current: the stand-in writes TOOL.TXT where DOS is.
    void buildRunsInTheGameDirectory()
    {
        DosBoxRig rig;
        QAction *build = rig.window->menus().mnuLaunchBUild;
        QVERIFY(!build->isEnabled());
        QVERIFY(rig.game.addTool("BUILD.EXE"));
        rig.window->RefreshMainMenus();
        QVERIFY(build->isEnabled());
        build->trigger();
        QVERIFY(rig.runner.lastStarted(rig.prompts.texts()));
        QVERIFY(rig.runner.results.last().inDosBox);
        QVERIFY(waitGone(rig.runner.lastPid(), 30000));
        QCOMPARE(rig.read("TOOL.TXT"), QByteArray());
        QVERIFY(rig.prompts.shown.isEmpty());
    }

    // The game's setup without its SETMAIN.EXE fails at once, and its DOSBox closes with it: the
    // player reads what it printed, and DOS's error code is known.
    void aToolThatFailsAtOnceIsTold()
    {
        DosBoxRig rig;
        rig.runner.reportEnds = true;
        QVERIFY(rig.game.addTool("SETUP.EXE"));
        rig.window->RefreshMainMenus();
        rig.window->menus().mnuLaunchSetup->trigger();
        QVERIFY(rig.runner.lastStarted(rig.prompts.texts()));
        QVERIFY(waitGone(rig.runner.lastPid(), 30000));
        QTRY_COMPARE(rig.prompts.shown.size(), 1);
        const QString said = rig.prompts.texts().value(0);
        QVERIFY2(said.startsWith("setup.exe started and stopped at once. What it printed last:")
                     && said.endsWith("Spawn Error: No such file or directory"),
                 qPrintable(said));
        QCOMPARE(rig.runner.exitCode(rig.runner.lastPid()), std::optional<int>(1));
    }

    // Without an X11 display DOSBox could not show the game: refused before the window or a file
    // changes.
    void withoutADisplayTheLaunchChangesNothing()
    {
        DosBoxRig rig;
        rig.m.prefs.DukeWin = LaunchWindow::Minimised;
        rig.window->show();
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        qunsetenv("SDL_VIDEODRIVER");
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "DEATH ROW");
        QVERIFY(!rig.launch());
        qputenv("SDL_VIDEODRIVER", "dummy");
        if (!display.isEmpty())
            qputenv("DISPLAY", display);
        QCOMPARE(rig.prompts.texts(),
                 QStringList{"DOSBox needs an X11 display to show the game, and this session has none (DISPLAY is "
                             "not set). Turn on Xwayland in your desktop's settings, or log in to an X11 session, "
                             "and launch again."});
        QVERIFY(rig.window->isVisible() && !rig.window->isMinimized());
        QCOMPARE(rig.read("ARGS.TXT"), QByteArray("<missing>"));
        QCOMPARE(rig.get<QComboBox>("cmbLevel")->currentText(), QString("DEATH ROW"));
    }

    void missingGameProgramKeepsTheOptions()
    {
        DosBoxRig rig;
        QFile::remove(rig.game.filePath("DUKE3D.EXE"));
        rig.tick("chkSingle");
        rig.choose("cmbEpisode", "LA Meltdown");
        rig.choose("cmbLevel", "DEATH ROW");
        QVERIFY(!rig.launch());
        QCOMPARE(rig.prompts.texts(), QStringList{rig.game.path() + "/duke3d.exe not found"});
        QCOMPARE(rig.get<QComboBox>("cmbLevel")->currentText(), QString("DEATH ROW"));
    }
};

QTEST_MAIN(TestLaunchDosBox)
#include "tst_launch_dosbox.moc"
