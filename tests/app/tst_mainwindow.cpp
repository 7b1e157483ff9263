/*
 * Qt Test suite that builds the main window over a temporary game directory, in-memory settings
 * and fake prompts, runner and game-window services, then checks captions, enabled states, menus,
 * timers, tab keys, exit paths, launches and the saved-game list. Each test makes a Fixture and
 * calls load(), which loads preferences, builds frmMain, runs Form_Load and forces the two lazily
 * built pages into existence. Tests then press controls directly or through ControlDriver and
 * inspect what the fakes recorded: runner requests, prompts shown, windows hidden or shown, stored
 * values and files left on disk. Each _data method supplies rows for the test of the same name,
 * which runs once per row.
 */
#include "app/GameSupervisor.h"
#include "app/widgets/GameSession.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/TrayIcon.h"
#include "app/widgets/frmMain.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "core/Module1.h"
#include "gametimer/widgets/GameTimerPanel.h"
#include "launch/CommandLine.h"
#include "launch/widgets/LaunchOptions.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"

#include "ControlDriver.h"
#include "FailingSettingsStore.h"
#include "FakeGameRunner.h"
#include "FakeGameWindows.h"
#include "FakePrompts.h"
#include "MemorySettingsStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

namespace {

// A game directory on disk, the settings in memory, and a main window over them.
struct Fixture
{
    // Removed with its contents when the Fixture is destroyed; its path becomes the game directory
    // when the fixture is configured.
    QTemporaryDir dir;
    MemorySettingsStore store;
    DiskFiles files;
    FakePrompts prompts;
    FakeGameRunner runner;
    // Holds references to the store, files and prompts declared above, so those members must stay
    // declared first to be constructed before it.
    Platform platform{store, files, prompts, QString()};
    // Built from platform, so it must stay declared after it; tests set DukePath and prefs on it
    // directly.
    Module1 m{platform};
    // Null until load() runs; tests that never call load() must not use child() or action().
    std::unique_ptr<frmMain> window;
    // Counts calls of the window's quitProgram hook, so exit routes can be checked without ending
    // the test process.
    int quits = 0;

    // With configured true the module points at the temporary directory, so the window treats the
    // game directory as set; each listed game file is created empty. The runner is replaced by the
    // fake so launches are recorded, not run.
    explicit Fixture(bool configured = true, const QStringList &gameFiles = {})
    {
        // Only a path under the temporary directory; nothing creates that subdirectory here.
        platform.programDir = dir.filePath(QStringLiteral("program"));
        platform.runner = &runner;
        for (const QString &name : gameFiles)
            touch(name);
        if (configured)
            m.DukePath = dir.path();
    }
    // Creates or truncates the file. A failing QVERIFY here marks the test failed but returns only
    // from this helper, not from the calling test.
    void touch(const QString &name, const QByteArray &data = {}) const
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // The marker makes a comparison with expected contents fail visibly when the file is gone,
    // instead of matching an empty file.
    QByteArray bytes(const QString &name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool onDisk(const QString &name) const { return QFileInfo::exists(dir.filePath(name)); }
    // Preferences are read into the module before the window is constructed from it. The quit hook
    // is swapped for a counter before Form_Load, so no exit path can end the test application.
    frmMain &load()
    {
        m.LoadPreferences();
        window = std::make_unique<frmMain>(m);
        window->quitProgram = [this] { ++quits; };
        window->Form_Load();
        // as the first show of the editor tab and the CON/RTS panel does
        window->conEditorPage().ensureBuilt();
        window->conRtsPanel().ensureBuilt();
        return *window;
    }
    // Searches all descendants by object name; returns null when no object has that name or it is
    // not a T, and most callers dereference the result directly.
    template<typename T = QWidget>
    T *child(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QAction *action(const QString &name) const { return child<QAction>(name); }
    // The control's own enabled flag, whatever its containers say.
    bool ownEnabled(const QString &name) const { return !child(name)->testAttribute(Qt::WA_ForceDisabled); }
};

} // namespace

// Each private slot is run by QTest as one test case; no state is kept between them because every
// test builds its own Fixture.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Rows are read against an unconfigured load, which is why the Launch, Clear All Options and
    // Game Timer buttons and lblValue_2 expect to be off.
    void widgetsCarryTheirCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption"); // text, or tool tip of a picture button
        QTest::addColumn<bool>("enabled");
        QTest::newRow("launch") << "cmdLaunch" << "Launch Duke3D" << false;
        QTest::newRow("reset") << "cmdReset" << "Clear All Options" << false;
        QTest::newRow("timer") << "cmdGameTimer" << "Game Timer" << false;
        QTest::newRow("exit") << "cmdExit" << "Exit" << true;
        QTest::newRow("select user") << "cmdUser" << "Select User Con" << true;
        QTest::newRow("select game") << "cmdGame" << "Select Game Con" << true;
        QTest::newRow("select defs") << "cmdDefs" << "Select Defs Con" << true;
        QTest::newRow("select rts") << "cmdRTS" << "Select RTS" << true;
        QTest::newRow("con clear") << "cmdConClear" << "Clear CON/RTS Options" << true;
        QTest::newRow("decon") << "cmdDeCon" << "DeCON" << true;
        QTest::newRow("derts") << "cmdDeRTS" << "DeRTS" << true;
        QTest::newRow("frame3") << "Frame3" << "RTS/CON" << true;
        QTest::newRow("return frame") << "fraDeCon" << "Return to Original" << true;
        QTest::newRow("con sel") << "lblConSel" << "CON(s) Selected:" << true;
        QTest::newRow("user label") << "lblUser" << "User.con:" << true;
        QTest::newRow("game label") << "lblGame" << "Game.con:" << true;
        QTest::newRow("defs label") << "lblDefs" << "Defs.con:" << true;
        QTest::newRow("rts label") << "lblRts" << "RTS Selected:" << true;
        QTest::newRow("players label") << "lblPlayers" << "Select Item:" << true;
        QTest::newRow("category label") << "lblSelCat" << "Select Category:" << true;
        QTest::newRow("weapon label") << "lblSelWeap" << "Select Weapon:" << true;
        QTest::newRow("enemy label") << "lblSelEnemy" << "Select Enemy:" << true;
        QTest::newRow("misc label") << "lblConMisc" << "Select Item:" << true;
        QTest::newRow("value label 2") << "lblValue_2" << "Current Value:" << false;
        QTest::newRow("play rnd") << "cmdPlayRnd" << "Randomize the Players Section" << true;
        QTest::newRow("weap rnd") << "cmdWeapRand" << "Randomize the Weapons Section" << true;
        QTest::newRow("enemy rnd") << "cmdEnemyRand" << "Randomize the Enemies Section" << true;
        QTest::newRow("misc rnd") << "cmdMiscRand" << "Randomize the Misc Section" << true;
        QTest::newRow("camera frame") << "fraConCamera" << "Cameras Destructable:" << true;
        QTest::newRow("freeze frame") << "fraConFreeze" << "Freeze Hurt Owner:" << true;
        QTest::newRow("cam yes") << "optCamYes" << "Yes" << true;
        QTest::newRow("freeze no") << "optFreezNo" << "No" << true;
        QTest::newRow("user con label") << "lblUserCon" << "Default User Con File" << true;
        QTest::newRow("open") << "cmdLoadCon" << "Open Con File" << true;
        QTest::newRow("save") << "cmdPlaySave" << "Save Current Con" << true;
        QTest::newRow("default") << "cmdDefCon" << "Load Default User Con" << true;
        QTest::newRow("revert") << "cmdConEditClear" << "Clear All Changes Since Last Save" << true;
        QTest::newRow("randomize all") << "cmdRand" << "Randomize Entire User Con" << true;
        QTest::newRow("use con") << "chkUseCon" << "Use This Con When Launching Duke3d" << true;
        QTest::newRow("editor exit") << "cmdOptExit" << "Exit" << true;
        QTest::newRow("options strip") << "tbsOptions" << "" << true;
        // Tab widgets match none of the three casts in the test, so their shown caption stays
        // empty and only their enabled state and accessible name are checked.
        QTest::newRow("main strip") << "tbsOpt" << "" << true;
    }
    void widgetsCarryTheirCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        // Unconfigured, so the enabled column reflects the start-up state without a game
        // directory.
        Fixture f(false);
        f.load();
        QWidget *w = f.child(name);
        // Prints the object name on failure, since a missing widget would otherwise crash the
        // dereferences below.
        QVERIFY2(w, qPrintable(name));
        QString shown;
        // A button with an icon shows a picture, so its tool tip is the caption; otherwise its
        // text is.
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            shown = button->icon().isNull() ? button->text() : button->toolTip();
        else if (auto *label = qobject_cast<QLabel *>(w))
            shown = label->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            shown = frame->title();
        QCOMPARE(shown, caption);
        // As the player meets it: its own flag and its containers'.
        QCOMPARE(w->isEnabled(), enabled);
        // Labels are exempt; every other listed control must carry an accessible name.
        QVERIFY2(!w->accessibleName().isEmpty() || qobject_cast<QLabel *>(w), qPrintable(name));
    }

    void tabsHaveCaptionsAndTips()
    {
        Fixture f;
        f.load();
        auto *options = f.child<QTabWidget>("tbsOptions");
        const QStringList titles{"Single Player", "Multi Player", "CON/RTS", "Misc"};
        const QStringList tips{"Single Player Options", "Mulit Player Options", "CON and RTS Options",
                               "Miscellaneous Options"};
        // Example: page 2 must read "CON/RTS", carry its tip and be the widget named picOptions_2.
        QCOMPARE(options->count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(options->tabText(i), titles[i]);
            QCOMPARE(options->tabToolTip(i), tips[i]);
            QCOMPARE(options->widget(i)->objectName(), QStringLiteral("picOptions_%1").arg(i));
        }
        auto *main = f.child<QTabWidget>("tbsOpt");
        QCOMPARE(main->tabText(0), QStringLiteral("Duke3D"));
        QCOMPARE(main->tabText(1), QStringLiteral("User Con Editor"));
        QCOMPARE(main->widget(1)->objectName(), QStringLiteral("PicOpt_1"));
        auto *categories = f.child<QTabWidget>("tbsCon");
        const QStringList pages{"Players", "Weapons", "Enemies", "Misc"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(categories->tabText(i), pages[i]);
            QCOMPARE(categories->widget(i)->objectName(), QStringLiteral("PicCon_%1").arg(i));
            auto *box = f.child<QComboBox>(QStringLiteral("cmbweap_%1").arg(i));
            // The four category combos must exist, be editable and be switched off on their own,
            // whatever their page's state.
            QVERIFY(box && box->isEditable() && !f.ownEnabled(box->objectName()));
        }
        // Each list must exist and have an accessible name; the name is printed on failure.
        for (const char *list : {"lstUser", "lstGame", "lstDefs", "lstRTS", "lstPlayers", "lstWeapInfo",
                                 "lstWeapon", "lstEnemy", "lstConMisc"})
            QVERIFY2(f.child<QListWidget>(list) && !f.child(list)->accessibleName().isEmpty(), list);
        QVERIFY(f.child<QPlainTextEdit>("rtbCon"));
    }

    void menusInOrderWithCaptions()
    {
        Fixture f(false);
        f.load();
        QStringList bar;
        // Assumes each menu bar action opens a menu; entries read as menu object name, '=', then
        // the bar caption.
        for (QAction *a : f.window->menuBar()->actions())
            bar << a->menu()->objectName() + '=' + a->text();
        QCOMPARE(bar, (QStringList{"mnuFile=&File", "mnuView=&View", "mnuLaunch=&Launch", "mnuPopup=&Game Timer",
                                   "mnuVersion=&Duke Version", "munUserDef=&User Defined", "mnuHelp=&Help"}));

        // Builds one "name=text" entry per item. An unnamed action that opens a submenu is keyed
        // by the submenu's name, separators show as "-", and visible disabled items get " (off)"
        // while hidden ones get only " (hidden)".
        auto items = [&](const char *menu) {
            QStringList out;
            for (QAction *a : f.child<QMenu>(menu)->actions()) {
                QString entry = a->objectName().isEmpty() && a->menu() ? a->menu()->objectName() : a->objectName();
                entry += '=' + (a->isSeparator() ? QStringLiteral("-") : a->text());
                if (!a->isEnabled() && a->isVisible()) // a hidden action reads as disabled
                    entry += QStringLiteral(" (off)");
                if (!a->isVisible())
                    entry += QStringLiteral(" (hidden)");
                out << entry;
            }
            return out;
        };
        QCOMPARE(items("mnuFile"), QStringList{"mnuFileExit=&Exit"});
        QCOMPARE(items("mnuView"), (QStringList{"mnuViewOptions=&Options", "mnuViewPrefs=&Preferences"}));
        // Unconfigured: every launch item is off except Show Launch Plan.
        QCOMPARE(items("mnuLaunch"), (QStringList{"mnuLaunchUnhide=&Unhide Duke3D (off)", "mnuLaunchDuke=&Duke3D (off)",
                                                  "mnuLaunchRelaunch=&Relaunch Last Game (off)",
                                                  "mnuLaunchPlan=Show Launch &Plan",
                                                  "mnuLaunchSetup=&Duke3D Setup (off)", "mnuLaunchBUild=&Build (off)"}));
        QCOMPARE(items("mnuPopup"), (QStringList{"mnuPopupCancel=&Cancel Timer (off)", "mnuPopupPause=&Pause (off)",
                                                 "mnuPopupStart=&Start (off)"}));
        QCOMPARE(items("mnuVersion"), (QStringList{"mnuVersion13d=&Version 1.3d", "mnuVersion15=&Version 1.4 / 1.5"}));
        // The menu manager's separator exists but is hidden, so it reads as "mnuUserDefSpace_0=-
        // (hidden)".
        QCOMPARE(items("munUserDef"), (QStringList{"mnuUserDef=&Menu Manager", "mnuUserDefSpace_0=- (hidden)"}));
        QCOMPARE(items("mnuHelp"),
                 (QStringList{"mnuHelpDuke=&Zentrel Help", "mnuHelpDuke3d=Duke3d &Help File  (off)",
                              "mnuHelpBuild=&Build Help FIle (off)", "mnuHelpSpace=-", "mnuHelpWebAction=Zentrel on the &Web",
                              "mnuHelpAbout=&About Zentrel"}));
        // The submenu reached from mnuHelpWebAction, looked up by its own object name.
        QCOMPARE(items("mnuHelpWeb"), (QStringList{"mnuHelpWebMain=DO98 &Main Web Page",
                                                   "mnuHelpWebFaq=&Frequently Asked Questions"}));
        QCOMPARE(items("mnuSystemTray"), (QStringList{"mnuSysUnhide=&Unhide Duke3d (off)", "mnuSysLaunch=&Relaunch Duke3d",
                                                      "mnuSysShow=&Show Zentrel", "space=-", "mnuSysExit=&Exit"}));
        // Both version items are checkable; which one is ticked depends on the stored version and
        // is checked elsewhere.
        QVERIFY(f.action("mnuVersion13d")->isCheckable() && f.action("mnuVersion15")->isCheckable());
    }

    void timersAndStatusBar()
    {
        Fixture f;
        f.load();
        GameSupervisor &supervisor = f.window->session().supervisor();
        // Intervals in milliseconds: 5000 and 2000 for the two supervisor timers, 2000 and 60000
        // for the game-timer pair.
        const QList<QPair<QTimer *, int>> timers{{&supervisor.tmrTopWin, 5000}, {&supervisor.tmrChkWin, 2000},
                                                 {&f.window->gameTimer().tmrBeep, 2000},
                                                 {&f.window->gameTimer().tmrGameTimer, 60000}};
        for (const auto &[timer, interval] : timers) {
            QVERIFY(timer);
            QCOMPARE(timer->interval(), interval);
            // No timer may run straight after load.
            QVERIFY(!timer->isActive());
        }
        QStringList panels;
        // findChildren returns labels in creation order, so this compares the status bar panels
        // left to right.
        for (QLabel *label : f.child<QStatusBar>("StatusBar1")->findChildren<QLabel *>())
            panels << label->text();
        QCOMPARE(panels, (QStringList{"Zentrel 98", "9/25/98"}));
        auto *timerLabel = f.child<QLabel>("lblGameTimer");
        // The game-timer label starts hidden and blank.
        QVERIFY(timerLabel->isHidden() && timerLabel->text().isEmpty());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Zentrel"));
        QVERIFY(!f.window->windowIcon().isNull());
    }

    void unconfiguredLoadKeepsLaunchingOff()
    {
        Fixture f(false, {"duke3d.exe"});
        f.load();
        // Reads only the tab bar's enabled state, not the pages'.
        auto tabs = [&](const char *name) { return f.child<QTabWidget>(name)->tabBar()->isEnabled(); };
        // Only the tabs are off, not the pages: both Exit buttons stay usable.
        QVERIFY(!tabs("tbsOpt") && !tabs("tbsOptions"));
        for (const char *name : {"fraSingPl", "cmdLaunch", "cmdReset", "cmdGameTimer"})
            QVERIFY2(!f.child(name)->isEnabled(), name);
        for (const char *name : {"cmdExit", "cmdOptExit", "chkSingle"})
            QVERIFY2(f.child(name)->isEnabled() == (QByteArray(name) != "chkSingle"), name);
        QVERIFY(f.window->menuBar()->isEnabled());
        QVERIFY(!f.action("mnuLaunchDuke")->isEnabled());
        // Without a game directory neither version is ticked.
        QVERIFY(!f.action("mnuVersion13d")->isChecked() && !f.action("mnuVersion15")->isChecked());

        // Options OK later in the run: everything but the Game Timer button comes on.
        f.m.DukePath = f.dir.path();
        // Replays what accepting the options does once DukePath is set; with nothing stored the
        // 1.3d version becomes ticked.
        f.window->gameDirectoryConfigured();
        QVERIFY(tabs("tbsOpt") && tabs("tbsOptions"));
        for (const char *name : {"fraSingPl", "chkSingle", "cmdLaunch", "cmdReset"})
            QVERIFY2(f.child(name)->isEnabled(), name);
        // The Game Timer button alone stays off after configuring.
        QVERIFY(!f.child("cmdGameTimer")->isEnabled());
        QVERIFY(f.action("mnuLaunchDuke")->isEnabled());
        QVERIFY(f.action("mnuVersion13d")->isChecked());
    }

    void configuredLoadEnablesToolsByFilesInAnyCase()
    {
        // File names in mixed case must still be found as the game, setup and help programs.
        Fixture f(true, {"DUKE3D.EXE", "Setup.Exe", "dn3dhelp.EXE"});
        // Set before load so the test can show that loading clears it.
        f.m.ConModified = true;
        f.load();
        QVERIFY(f.child<QTabWidget>("tbsOpt")->tabBar()->isEnabled());
        QVERIFY(f.child<QTabWidget>("tbsOptions")->tabBar()->isEnabled());
        for (const char *name : {"fraSingPl", "cmdLaunch", "cmdReset", "cmdGameTimer"})
            QVERIFY2(f.child(name)->isEnabled(), name);
        QVERIFY(!f.m.ConModified);
        QVERIFY(!f.m.FileFound);
        QVERIFY(f.action("mnuLaunchDuke")->isEnabled());
        QVERIFY(f.action("mnuLaunchSetup")->isEnabled());
        QVERIFY(f.action("mnuHelpDuke3d")->isEnabled());
        // No build program exists yet, so both build items stay off.
        QVERIFY(!f.action("mnuLaunchBUild")->isEnabled());
        QVERIFY(!f.action("mnuHelpBuild")->isEnabled());

        // A tool that disappears is switched off by the next refresh.
        QVERIFY(QFile::remove(f.dir.filePath("Setup.Exe")));
        f.touch("BUILD.exe");
        // Re-reads the directory: the removed setup program switches its item off and the newly
        // created build program switches its item on.
        f.window->RefreshMainMenus();
        QVERIFY(!f.action("mnuLaunchSetup")->isEnabled());
        QVERIFY(f.action("mnuLaunchBUild")->isEnabled());
    }

    // Only the exact stored text "15" picks 1.4/1.5; "13", a malformed value or no value all fall
    // back to 1.3d.
    void lastVersionChoosesTheVersion_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("version15");
        QTest::newRow("15") << "15" << true;
        QTest::newRow("13d") << "13d" << false;
        QTest::newRow("13") << "13" << false;
        QTest::newRow("garbage") << "1.5x" << false;
        QTest::newRow("none") << "" << false;
    }
    void lastVersionChoosesTheVersion()
    {
        QFETCH(QString, stored);
        QFETCH(bool, version15);
        Fixture f;
        // The "none" row leaves the key unset rather than storing an empty string.
        if (!stored.isEmpty())
            f.store.setValue("Prefs", "LastVersion", stored);
        f.load();
        QCOMPARE(f.action("mnuVersion15")->isChecked(), version15);
        QCOMPARE(f.action("mnuVersion13d")->isChecked(), !version15);
    }

    void versionCommandsTickExactlyOne()
    {
        Fixture f;
        f.load();
        // Counts every version change the window reports.
        QSignalSpy changed(f.window.get(), &frmMain::gameVersionChanged);
        QAction *v13 = f.action("mnuVersion13d");
        QAction *v15 = f.action("mnuVersion15");
        v15->trigger();
        QVERIFY(v15->isChecked() && !v13->isChecked());
        QVERIFY(f.window->launchOptions().isVersion15());
        // Triggering the ticked item again must not untick it and still reports a change, which is
        // why the count is three and not two.
        v15->trigger(); // choosing the ticked item again keeps it ticked
        QVERIFY(v15->isChecked() && !v13->isChecked());
        v13->trigger();
        QVERIFY(v13->isChecked() && !v15->isChecked());
        QCOMPARE(changed.count(), 3);
    }

    void ctrlTabWrapsThroughOptionTabs()
    {
        Fixture f;
        f.load();
        auto *options = f.child<QTabWidget>("tbsOptions");
        // Sent to different controls: the focused tab bar would otherwise switch by itself.
        QWidget *targets[] = {f.child("cmdExit"), options->tabBar(), f.child("lstUser"), f.child("rtbCon")};
        for (int step = 1; step <= 4; ++step) {
            QTest::keyClick(targets[step - 1], Qt::Key_Tab, Qt::ControlModifier);
            // Starting on page 0, the four presses give 1, 2, 3, then wrap to 0, which step % 4
            // expresses.
            QCOMPARE(options->currentIndex(), step % 4);
        }
        // From the last page, the three presses below, with their differing modifiers and targets,
        // must together leave the current page at 3.
        options->setCurrentIndex(3);
        QTest::keyClick(options->tabBar(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(options->tabBar(), Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(f.child("cmdExit"), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(options->currentIndex(), 3);
    }

    void editorTabAsksForRefreshEachTime()
    {
        Fixture f;
        f.load();
        // Counts requests to refresh the editor page.
        QSignalSpy refresh(f.window.get(), &frmMain::editorTabShown);
        auto *main = f.child<QTabWidget>("tbsOpt");
        main->setCurrentIndex(1);
        // Switching to the editor page emits once; leaving it emits nothing, and each return emits
        // again.
        QCOMPARE(refresh.count(), 1);
        main->setCurrentIndex(0);
        QCOMPARE(refresh.count(), 1);
        main->setCurrentIndex(1);
        QCOMPARE(refresh.count(), 2);
        QVERIFY(main->currentWidget()->isEnabled());
    }

    void exitRoutesUnloadAndQuit_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Exit button") << "cmdExit";
        QTest::newRow("editor Exit button") << "cmdOptExit";
        QTest::newRow("File > Exit") << "mnuFileExit";
        QTest::newRow("tray Exit") << "mnuSysExit";
        // An empty route means closing the window through its frame rather than a command.
        QTest::newRow("window frame") << "";
    }
    void exitRoutesUnloadAndQuit()
    {
        QFETCH(QString, route);
        // Working files in assorted case must all be removed at exit, while User.con and
        // KVuser.dat must survive.
        Fixture f(true, {"KVUSER.MAP", "kvuser.con", "KVgame.con", "KvDefs.Con", "User.con", "KVuser.dat"});
        // Stored 15 and then 1.3d ticked, so the exit must write the ticked version over the
        // stored one.
        f.store.setValue("Prefs", "LastVersion", "15");
        f.load();
        f.action("mnuVersion13d")->trigger();
        f.window->show();

        // Object names are tried as actions first; findChild filters by type, so a button's name
        // yields null and falls through to clicking the button.
        if (route.isEmpty())
            f.window->close();
        else if (QAction *item = f.action(route))
            item->trigger();
        else
            f.child<QAbstractButton>(route)->click();

        QCOMPARE(f.store.value("Prefs", "LastVersion"), QStringLiteral("13d"));
        for (const char *gone : {"KVUSER.MAP", "kvuser.con", "KVgame.con", "KvDefs.Con"})
            QVERIFY2(!f.onDisk(gone), gone);
        QVERIFY(f.onDisk("User.con") && f.onDisk("KVuser.dat"));
        // Closing through the frame never calls the quit hook; each command route calls it once.
        QCOMPARE(f.quits, route.isEmpty() ? 0 : 1);
        QVERIFY(!f.window->isVisible());
    }

    void unloadDeletesEverySpellingOfAWorkingFile()
    {
        // On a case-sensitive file system these are three separate files, and all must go so the
        // directory ends up empty.
        Fixture f(true, {"KVuser.con", "KVUSER.CON", "kvuser.con"});
        f.load();
        f.window->close();
        QVERIFY(QDir(f.dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Without a game directory, closing must neither rewrite the stored version nor delete working
    // files.
    void unconfiguredUnloadKeepsStoredVersionAndFiles()
    {
        Fixture f(false, {"KVuser.con"});
        f.store.setValue("Prefs", "LastVersion", "13d");
        f.load();
        f.window->close();
        QCOMPARE(f.store.value("Prefs", "LastVersion"), QStringLiteral("13d"));
        QVERIFY(f.onDisk("KVuser.con"));
    }

    // Options OK with nothing changed keeps the version the player ticked and the options chosen.
    void optionsOkKeepsTheTickedVersionAndChoices()
    {
        Fixture f(true, {"duke3d.exe"});
        f.store.setValue("Prefs", "LastVersion", "13d");
        f.load();
        ControlDriver d(f.window.get());
        // Ticked before the configure step, which must not reset it to the stored 1.3d.
        f.action("mnuVersion15")->trigger();
        d.tick("chkSingle");
        d.choose("cmbEpisode", "The Birth");
        f.window->gameDirectoryConfigured();
        QVERIFY(f.action("mnuVersion15")->isChecked() && !f.action("mnuVersion13d")->isChecked());
        QCOMPARE(d.combo("cmbEpisode")->currentText(), QString("The Birth"));
        // The episode list holds four entries.
        QCOMPARE(d.items("cmbEpisode").size(), 4);
        // Choosing "The Birth" must produce the episode switch " /v4" in the built command line.
        QCOMPARE(f.window->launchOptions().commandLine().EpisodeSwitch, QString(" /v4"));
    }

    // However the main window ends, every game window supervision hid comes back.
    void everyWayOutShowsHiddenGameWindows_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("window frame") << "";
        QTest::newRow("File > Exit") << "mnuFileExit";
    }
    void everyWayOutShowsHiddenGameWindows()
    {
        QFETCH(QString, route);
        FakeGameWindows windows;
        Fixture f(true, {"duke3d.exe"});
        // The fake window service is installed before load so the window and its supervisor use
        // it.
        f.platform.windows = &windows;
        f.load();
        // Set after load, so these choices govern only the launches below: hide the game window
        // but do not close it.
        f.m.prefs.HideDosWin = true;
        f.m.prefs.CloseDosWin = false;
        f.window->show();
        GameSupervisor &supervisor = f.window->session().supervisor();
        ControlDriver d(f.window.get());

        // Two launches; the first game is hidden before the second starts, the second after.
        constexpr GameWindows::Handle first = 0x100001, second = 0x200002;
        const QList<QPair<qint64, GameWindows::Handle>> games{{4242, first}, {4343, second}};
        // For each game, the runner is told which process id to report and the fake gets a window
        // owned by that id; after the launch the game window is put in front for the first timer
        // tick, then another handle for the second.
        for (const auto &[pid, window] : games) {
            f.runner.answer.pid = pid;
            windows.windows[window] = {pid, "Duke3d"};
            d.tick("chkSingle");
            d.choose("cmbEpisode", "LA Meltdown");
            d.choose("cmbLevel", "DEATH ROW");
            d.button("cmdLaunch")->click();
            windows.front = {true, window};
            supervisor.tmrTopWin_Timer();
            windows.front = {true, 0x999};
            supervisor.tmrChkWin_Timer();
        }
        // Both game windows were hidden, in launch order, and the unhide command is now available.
        QCOMPARE(windows.hidden, (QList<GameWindows::Handle>{first, second}));
        QVERIFY(f.action("mnuLaunchUnhide")->isEnabled());

        if (route.isEmpty())
            f.window->close();
        else
            f.action(route)->trigger();
        // Either way out must show both windows again, in the same order.
        QCOMPARE(windows.shown, (QList<GameWindows::Handle>{first, second}));
        QVERIFY(windows.windows[first].visible && windows.windows[second].visible);
    }

    // Start-up lists the saved games; a game that ends lists what it saved, and the slot the
    // player had chosen stays chosen.
    void savedGamesAreListedAtStartAndAfterAGame()
    {
        FakeGameWindows windows;
        Fixture f(true, {"duke3d.exe"});
        f.platform.windows = &windows;
        // A save in slot 0: the list entry is the slot digit from the file name followed by the
        // text after 26 leading bytes, giving "0 FIRST SAVE".
        f.touch("GAME0.SAV", QByteArray(26, '\x01') + "FIRST SAVE" + '\0');
        f.store.setValue("Prefs", "LastVersion", "15");
        f.load();
        auto *saved = f.child<QComboBox>("cmbSaved");
        QCOMPARE(saved->count(), 1);
        QCOMPARE(saved->itemText(0), QStringLiteral("0 FIRST SAVE"));

        ControlDriver d(f.window.get());
        d.tick("chkSingle");
        d.choose("cmbEpisode", "LA Meltdown");
        d.choose("cmbLevel", "DEATH ROW");
        f.runner.answer.pid = 4242;
        constexpr GameWindows::Handle game = 0x100001;
        windows.windows[game] = {4242, "Duke3d"};
        d.button("cmdLaunch")->click();
        // The launch was accepted and recorded once.
        QCOMPARE(f.runner.requests.size(), 1);
        GameSupervisor &supervisor = f.window->session().supervisor();
        windows.front = {true, game};
        supervisor.tmrTopWin_Timer();

        // While the game runs, the player saves in slot 4 and picks the next game in Zentrel.
        f.touch("game4.sav", QByteArray(26, '\0') + "IN THE GAME" + '\0');
        d.tick("chkSingle");
        QVERIFY(saved->isEnabled());
        // Re-selects slot 0 while the game runs; this choice must survive the list being rebuilt.
        d.choose("cmbSaved", "0 FIRST SAVE");
        supervisor.tmrChkWin_Timer();
        // With the title unchanged the check treats the game as still running and leaves the list
        // alone.
        QCOMPARE(saved->count(), 1); // still playing
        QVERIFY(f.window->statusBar()->currentMessage().startsWith("Duke3D started"));
        windows.windows[game].title = "Finished - Duke3d";
        // With the window title changed, this check treats the game as ended and rebuilds the list
        // from disk.
        supervisor.tmrChkWin_Timer();
        QCOMPARE(d.items("cmbSaved"), (QStringList{"0 FIRST SAVE", "4 IN THE GAME"}));
        // The status bar no longer says the game was started, but when it ended.
        QVERIFY2(f.window->statusBar()->currentMessage().startsWith("Duke3D ended at "),
                 qPrintable(f.window->statusBar()->currentMessage()));
        QCOMPARE(saved->currentText(), QStringLiteral("0 FIRST SAVE"));
        // The kept slot 0 drives the saved-game switch " /0".
        QCOMPARE(f.window->launchOptions().commandLine().SavedGameSwitch, QStringLiteral(" /0"));
    }

    // A launch that asked for closing the game's window where nothing can see it says so in the
    // status bar.
    // Launch > "Relaunch Last Game" (Ctrl+R) is the tray's Relaunch for a player without a tray:
    // off until a game was started, then the same game again although the launch cleared the
    // options; a refused launch does not turn it on.
    void relaunchLastGameRepeatsTheGame()
    {
        Fixture f(true, {"duke3d.exe"});
        f.load();
        QAction *relaunch = f.window->findChild<QAction *>("mnuLaunchRelaunch");
        QVERIFY(relaunch);
        QCOMPARE(relaunch->text(), QStringLiteral("&Relaunch Last Game"));
        QCOMPARE(relaunch->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(!relaunch->isEnabled());

        ControlDriver d(f.window.get());
        // Nothing is ticked, so the launch is refused and no request reaches the runner.
        d.button("cmdLaunch")->click(); // nothing ticked: refused
        QVERIFY(f.runner.requests.isEmpty());
        QVERIFY(!relaunch->isEnabled());

        d.tick("chkSingle");
        d.choose("cmbEpisode", "LA Meltdown");
        d.choose("cmbLevel", "DEATH ROW");
        d.button("cmdLaunch")->click();
        QCOMPARE(f.runner.requests.size(), 1);
        // The launch reset the options, yet relaunching must still reuse the switches of the last
        // accepted launch.
        QCOMPARE(f.child<QComboBox>("cmbEpisode")->currentIndex(), -1); // the launch cleared the options
        QVERIFY(relaunch->isEnabled());
        relaunch->trigger();
        QCOMPARE(f.runner.requests.size(), 2);
        QCOMPARE(f.runner.requests[1].switches, f.runner.requests[0].switches);
        // For "LA Meltdown" and "DEATH ROW" the recorded switches read " /v1 /l3 /s1".
        QCOMPARE(f.runner.requests[1].switches, QString(" /v1 /l3 /s1"));
    }

    void unavailableSupervisionIsToldAfterTheLaunch()
    {
        FakeGameWindows windows;
        // The fake reports window supervision as unavailable and gives its reason.
        windows.up = false;
        windows.why = "This Wayland session offers no X11 display (Xwayland), so Zentrel cannot hide or close "
                      "the game's window.";
        Fixture f(true, {"duke3d.exe"});
        f.platform.windows = &windows;
        f.load();
        // Closing the game's window is asked for, which needs that supervision.
        f.m.prefs.CloseDosWin = true;
        ControlDriver d(f.window.get());
        d.tick("chkSingle");
        d.choose("cmbEpisode", "LA Meltdown");
        d.choose("cmbLevel", "DEATH ROW");
        d.button("cmdLaunch")->click();
        // After the launch the status bar must show the fake's reason word for word.
        QCOMPARE(f.window->statusBar()->currentMessage(), windows.why);
    }

    // The version written at exit that cannot be saved is told, once.
    void failedSaveAtExitIsTold()
    {
        Fixture f(true, {"duke3d.exe"});
        // A separate module and window are built over the failing store, sharing the fixture's
        // files and prompts so the prompt count can be read from f.prompts.
        FailingSettingsStore failing;
        Platform platform{failing, f.files, f.prompts, QString()};
        Module1 m(platform);
        m.DukePath = f.dir.path();
        frmMain window(m);
        // A no-op quit hook keeps the test process running when the window closes.
        window.quitProgram = [] {};
        window.Form_Load();
        window.show();
        window.close();
        // Exactly one prompt, and it must contain the store's failure reason.
        QCOMPARE(f.prompts.shown.size(), 1);
        QVERIFY(f.prompts.texts()[0].contains(failing.reason));
    }

    // "Clear All Options" in the real window, as the player presses it.
    void clearAllOptionsUnticksUseCon()
    {
        Fixture f;
        f.load();
        ControlDriver d(f.window.get());
        d.tick("chkUseCon");
        d.tick("chkMulti");
        d.button("cmdReset")->click();
        // Clearing unticks the Use Con and multiplayer boxes and leaves single player ticked.
        QVERIFY(!d.ticked("chkUseCon"));
        QVERIFY(d.ticked("chkSingle"));
        QVERIFY(!d.ticked("chkMulti"));
    }

    // The runner refuses (DOSBox missing) a network game under "Minimized" and "Minimized to
    // Tray": the window, the tray and the game's files stay as they were.
    void refusedStartLeavesWindowTrayAndFiles_data()
    {
        QTest::addColumn<LaunchWindow>("dukeWin");
        QTest::newRow("minimized") << LaunchWindow::Minimised;
        QTest::newRow("minimized to tray") << LaunchWindow::Tray;
    }
    void refusedStartLeavesWindowTrayAndFiles()
    {
        QFETCH(LaunchWindow, dukeWin);
        // Both files are read back after the refused launch and must be byte for byte unchanged.
        const QByteArray cfg = "SocketNumber = 0x4321\r\nNumberPlayers = 4\r\nPlayerName = \"DUKE\"\r\n";
        const QByteArray commit = "NumPlayers = 4\r\nSOCKETNUMBER = 17185\r\n";
        Fixture f(true, {"duke3d.exe", "commit.exe"});
        f.touch("duke3d.cfg", cfg);
        f.touch("commit.dat", commit);
        f.load();
        f.m.prefs.DukeWin = dukeWin;
        // Forces the tray to count as available so the tray setting is exercised.
        f.window->session().tray().trayAvailable = [] { return true; };
        f.window->show();
        // The window must be on screen first, so any minimizing or hiding would be observable.
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.runner.refuse = GameRunner::Result{false, QStringLiteral("DOSBox is needed."), 0, {}, true};

        ControlDriver d(f.window.get());
        d.tick("chkMulti");
        d.tick("optCoop");
        // The chosen player count and socket differ from those in the files, so any write to them
        // would change their bytes.
        d.choose("cmbNumPlayers", "6");
        control<QLineEdit>(*f.window, "txtSocket")->setText("1234");
        d.button("cmdLaunch")->click();

        // The runner's refusal text is the only prompt shown.
        QCOMPARE(f.prompts.texts(), QStringList{"DOSBox is needed."});
        // The refusing runner records no request.
        QVERIFY(f.runner.requests.isEmpty());
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.window->isMinimized());
        QVERIFY(!f.window->session().tray().iconShown());
        QCOMPARE(f.bytes("duke3d.cfg"), cfg);
        QCOMPARE(f.bytes("commit.dat"), commit);
        // The multiplayer options stay selected after the refusal.
        QVERIFY(d.ticked("optCoop")); // the options stay for another try
    }

    void windowHasFixedSize()
    {
        Fixture f;
        frmMain &w = f.load();
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // The startup width and height strings are converted with toInt and must match the
        // window's size.
        QCOMPARE(QSize(f.window->StartupWidth.toInt(), f.window->StartupHeight.toInt()), w.size());
        QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w.width() >= 600 && w.height() >= 360);
        w.show();
        w.setWindowState(Qt::WindowMinimized);
        // Restoring after minimizing must bring back the same fixed size.
        w.setWindowState(Qt::WindowNoState);
        QCOMPARE(w.size(), QSize(f.window->StartupWidth.toInt(), f.window->StartupHeight.toInt()));
    }
};

// Creates the application object and runs every private slot as a test case.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
