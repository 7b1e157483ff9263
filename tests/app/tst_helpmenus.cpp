// The Help menu, F1, About, the game's tools in the Launch and Help menus, and the user menus in
// the main window.
#include "ControlDriver.h"
#include "FakeDesktopOpener.h"
#include "FakeGameRunner.h"
#include "FakePrompts.h"
#include "MemorySettingsStore.h"

#include "app/widgets/HelpDesk.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/ToolMenus.h"
#include "app/widgets/frmMain.h"
#include "app/widgets/frmPrefs.h"
#include "app/widgets/frmSplash.h"
#include "core/Module1.h"
#include "core/widgets/ProgramEndWatch.h"
#include "help/widgets/HelpViewer.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"
#include "usermenus/UserMenus.h"
#include "usermenus/widgets/UserMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds a real frmMain over in-memory settings, fake prompts, a fake game runner and a fake
// desktop opener, with a temporary directory as the game directory holding empty files named by
// each test. Tests construct a Fixture, may seed the store or add files, then call load();
// action(), viewer() and userMenuCaptions() all dereference window, so they need load() first.
// Tests then trigger actions by object name or press keys, and check what the fakes recorded: run
// requests, opened files and addresses, and prompt texts.
struct Fixture
{
    QTemporaryDir dir;
    MemorySettingsStore store;
    DiskFiles files;
    FakePrompts prompts;
    FakeGameRunner runner;
    FakeDesktopOpener desktop;
    Platform platform{store, files, prompts, QStringLiteral(ZENTREL_BIN_DIR)};
    Module1 m{platform};
    std::unique_ptr<frmMain> window;

    // Each name becomes an empty file, and only its presence matters: a tool item is enabled only
    // when its file is here, so the default list leaves every tool off.
    explicit Fixture(const QStringList &gameFiles = {"duke3d.exe"})
    {
        // Set before load() so that the window's starts and opens go to the fakes, where requests,
        // files and addresses can be read back.
        platform.runner = &runner;
        platform.desktop = &desktop;
        for (const QString &name : gameFiles) {
            QFile f(dir.filePath(name));
            f.open(QIODevice::WriteOnly);
        }
        m.DukePath = dir.path();
    }
    frmMain &load()
    {
        // Preferences are read before the window is built, so values a test stored beforehand (the
        // Splash "No" in the About test) are what the window sees.
        m.LoadPreferences();
        window = std::make_unique<frmMain>(m);
        // A no-op, so a test may call cmdExit_Click without the test application quitting.
        window->quitProgram = [] {};
        window->Form_Load();
        return *window;
    }
    // Null when no action has that name; callers use the result directly, so a misspelt name fails
    // with a crash rather than a comparison.
    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }
    // Null until the main window's help has first been opened; several tests rely on that null to
    // show no viewer was made.
    HelpViewer *viewer() const { return window->helpDesk().viewer(); }
    // Separators and mnuUserDef itself are skipped, leaving only the stored user items, in menu
    // order.
    QStringList userMenuCaptions() const
    {
        QStringList out;
        for (QAction *a : window->menus().munUserDef->actions())
            if (!a->isSeparator() && a != window->menus().mnuUserDef)
                out << a->text();
        return out;
    }
};
} // namespace

class TestHelpMenus : public QObject
{
    Q_OBJECT
private slots:
    void f1OpensThePageOfTheShownPanel_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("help");
        QTest::newRow("Single Player") << 0 << 0 << "single-player.html";
        // page selects tbsOpt's index and panel selects tbsOptions', so each row names the panel
        // shown when F1 is pressed.
        QTest::newRow("Multi Player") << 0 << 1 << "multi-player.html";
        QTest::newRow("CON/RTS") << 0 << 2 << "con-rts.html";
        QTest::newRow("Misc") << 0 << 3 << "misc.html";
        QTest::newRow("User Con Editor") << 1 << 0 << "editor.html";
    }
    void f1OpensThePageOfTheShownPanel()
    {
        QFETCH(int, page);
        QFETCH(int, panel);
        QFETCH(QString, help);
        Fixture f;
        frmMain &w = f.load();
        w.show();
        w.findChild<QTabWidget *>("tbsOptions")->setCurrentIndex(panel);
        w.findChild<QTabWidget *>("tbsOpt")->setCurrentIndex(page);
        // F1 goes to whatever has focus, falling back to the window itself when nothing does.
        QWidget *target = w.focusWidget() ? w.focusWidget() : &w;
        QTest::keyClick(target, Qt::Key_F1);
        QVERIFY(f.viewer());
        QTRY_VERIFY(f.viewer()->isVisible());
        QCOMPARE(f.viewer()->currentPage(), help);
        QVERIFY(f.prompts.shown.isEmpty());
    }

    // A modal dialog blocks the main window's viewer: the page opens over the dialog instead.
    void f1InAModalDialogOpensOverIt()
    {
        Fixture f;
        frmMain &w = f.load();
        w.show();
        frmPrefs prefs(f.m, &w);
        prefs.open();
        // Waits until the dialog really is the active modal widget, since the point is that it
        // blocks the main window.
        QTRY_COMPARE(QApplication::activeModalWidget(), &prefs);
        QTest::keyClick(&prefs, Qt::Key_F1);
        auto *viewer = prefs.findChild<HelpViewer *>();
        QVERIFY(viewer);
        QTRY_VERIFY(viewer->isVisible());
        QCOMPARE(viewer->currentPage(), QStringLiteral("preferences.html"));
        // No viewer was created on the main window: the page went only to the dialog's own viewer.
        QVERIFY(!f.viewer());
    }

    void helpAndWebItemsOpenTheManual()
    {
        Fixture f;
        f.load();
        f.action("mnuHelpDuke")->trigger();
        QCOMPARE(f.viewer()->currentPage(), QStringLiteral("index.html"));
        f.action("mnuHelpWebFaq")->trigger();
        QCOMPARE(f.viewer()->currentPage(), QStringLiteral("faq.html"));
        f.action("mnuHelpWebMain")->trigger();
        QCOMPARE(f.viewer()->currentPage(), QStringLiteral("index.html"));
        // The web items open local pages, so the fake desktop opener is never asked for an
        // address.
        QVERIFY(f.desktop.addresses.isEmpty()); // no web site: no browser either

        f.window->cmdExit_Click(); // CloseHelp with the main window
        QVERIFY(!f.viewer()->isVisible());
    }

    void aMissingManualIsTold()
    {
        Fixture f;
        QTemporaryDir program;
        // A fresh directory with no manual, so the path is bin's parent plus share/zentrel/help:
        // "<tmp>/bin" gives "<tmp>/share/zentrel/help/index.html" after cleanPath.
        f.platform.programDir = program.filePath("bin");
        f.load();
        f.action("mnuHelpDuke")->trigger();
        QCOMPARE(f.prompts.texts(),
                 QStringList{QDir::cleanPath(program.path() + "/share/zentrel/help/index.html") + " not found"});
        QCOMPARE(f.prompts.shown[0].icon, Prompts::Icon::None);
        QVERIFY(!f.viewer());
    }

    void aboutShowsTheSplashWithItsOkButton()
    {
        Fixture f;
        // Stored before load, and checked again at the end to show that About leaves the start-up
        // splash preference as it was.
        f.store.setValue("Prefs", "Splash", "No");
        frmMain &w = f.load();
        w.show();
        f.action("mnuHelpAbout")->trigger();
        frmSplash *about = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<frmSplash *>(top); s && s->isVisible())
                about = s;
        QVERIFY(about);
        QVERIFY(f.m.AboutMode);
        QVERIFY(!about->isModal() && QApplication::activeModalWidget() == nullptr);
        // Chosen again, the menu item brings the same window to the front rather than a second.
        f.action("mnuHelpAbout")->trigger();
        // Counts the visible splash windows after the second trigger; exactly one means the
        // existing one was reused.
        int shown = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            shown += qobject_cast<frmSplash *>(top) && top->isVisible();
        QCOMPARE(shown, 1);
        auto *ok = about->findChild<QAbstractButton *>("cmdOk");
        QVERIFY(ok->isVisible() && ok->isEnabled());
        // In About mode the splash timer is not running, so the window stays until OK is clicked.
        QCOMPARE(about->findChild<QTimer *>("tmrSplash")->isActive(), false);
        // A QPointer becomes null when its object is deleted, which is how the test sees OK
        // destroy the window.
        QPointer<frmSplash> alive(about);
        ok->click();
        QTRY_VERIFY(!alive);
        QVERIFY(!f.m.AboutMode);
        QCOMPARE(f.store.value("Prefs", "Splash"), QStringLiteral("No"));
    }

    // Each tool is on only when its file is in the game directory, in any letter case, and starts
    // in DOSBox in the game directory; a start that fails says the Part's sentence.
    void toolsStartFromTheGameDirectory_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("notFound");
        // onDisk differs in case from file, proving the lookup ignores case, while the request
        // still names the lowercase file; the Duke3d help message alone ends with a full stop.
        QTest::newRow("Setup") << "mnuLaunchSetup" << "setup.exe" << "SETUP.EXE" << "/setup.exe not found";
        QTest::newRow("Build") << "mnuLaunchBUild" << "build.exe" << "Build.exe" << "/build.exe not found";
        QTest::newRow("Build help") << "mnuHelpBuild" << "buildhlp.exe" << "BUILDHLP.EXE" << "/buildhlp.exe not found";
        QTest::newRow("Duke3d help") << "mnuHelpDuke3d" << "dn3dhelp.exe" << "dn3dhelp.exe" << "/dn3dhelp.exe not found.";
    }
    void toolsStartFromTheGameDirectory()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, onDisk);
        QFETCH(QString, notFound);
        {
            Fixture absent;
            absent.load();
            QVERIFY(!absent.action(qPrintable(item))->isEnabled());
        }
        Fixture f({"duke3d.exe", onDisk});
        f.load();
        QAction *tool = f.action(qPrintable(item));
        QVERIFY(tool->isEnabled());
        tool->trigger();
        QCOMPARE(f.runner.requests.size(), 1);
        QCOMPARE(f.runner.requests[0].directory, f.dir.path());
        QCOMPARE(f.runner.requests[0].program, file);
        QVERIFY(f.runner.requests[0].switches.isEmpty() && !f.runner.requests[0].network);
        QVERIFY(f.prompts.shown.isEmpty());

        // A default Result makes the fake runner refuse the start; the item stays enabled because
        // it was checked only at load.
        f.runner.refuse = GameRunner::Result{}; // gone since start-up
        tool->trigger();
        QCOMPARE(f.prompts.texts(), QStringList{f.dir.path() + notFound});
    }

    // A tool's DOSBox closes with it, so what a failing tool printed would vanish with the window:
    // the player reads it when the tool stopped at once or ended with an error code, from the
    // Launch menu as from a user menu. A tool that ran a while and ended well, or whose DOSBox
    // the player closed, says nothing.
    void aToolThatFailsIsToldWhatItPrinted_data()
    {
        QTest::addColumn<bool>("userMenu");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QString>("screen"); // "-": DOSBox ended, no screen
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("said");
        const QString spawn = "C:\\>SETUP.EXE\nSpawn Error: No such file or directory";
        QTest::newRow("stopped at once") << false << true << spawn << 1
                                         << "setup.exe started and stopped at once. What it printed last:\n\n" + spawn;
        QTest::newRow("error code later") << false << false << spawn << 3
                                          << "setup.exe ended with error code 3. What it printed last:\n\n" + spawn;
        QTest::newRow("ended well later") << false << false << spawn << 0 << "";
        QTest::newRow("DOSBox closed later") << false << false << "-" << 0 << "";
        QTest::newRow("DOSBox ended at once") << false << true << "-" << 0
                                              << "DOSBox ended right after it started, so setup.exe did not run. "
                                                 "DOSBox wrote nothing about why.";
        QTest::newRow("user menu, at once") << true << true << spawn << 0
                                            << "SETUP.EXE started and stopped at once. What it printed last:\n\n" + spawn;
    }
    void aToolThatFailsIsToldWhatItPrinted()
    {
        QFETCH(bool, userMenu);
        QFETCH(bool, atOnce);
        QFETCH(QString, screen);
        QFETCH(int, code);
        QFETCH(QString, said);
        // The watch length decides "at once": 60000 ms means the end falls inside the watch, 0
        // means it comes later.
        const int watch = ProgramEndWatch::WatchMs;
        ProgramEndWatch::WatchMs = atOnce ? 60000 : 0;
        Fixture f({"duke3d.exe", "SETUP.EXE"});
        // The test requires an empty result from save before loading, so the user menu holds
        // exactly this one item.
        QVERIFY(UserMenus::save(f.store, {{"Setup", f.dir.filePath("SETUP.EXE")}}).isEmpty());
        f.load();
        if (userMenu)
            f.window->userMenus().items().at(0)->trigger();
        else
            f.action("mnuLaunchSetup")->trigger();
        QVERIFY(f.window->findChild<ProgramEndWatch *>());
        QVERIFY(f.prompts.shown.isEmpty()); // running
        // Reports process 4242 as ended, so the watch ends and the message is chosen from screen
        // and code.
        f.runner.ended = {4242};
        // For "-" no screen is set, the case where DOSBox itself ended and nothing was captured.
        if (screen != "-")
            f.runner.screen = screen;
        f.runner.code = code;
        // Waits until the watch object has gone, which is when any message has already been shown.
        QTRY_VERIFY(!f.window->findChild<ProgramEndWatch *>()); // the watch is over
        ProgramEndWatch::WatchMs = watch;
        QCOMPARE(f.prompts.texts(), said.isEmpty() ? QStringList{} : QStringList{said});
    }

    void duke3dHelpWithoutAGameDirectoryPointsToOptions()
    {
        Fixture f;
        // With no game directory, the Duke3d help item asks for Options instead of starting
        // anything; ToolMenus is built on its own, without a main window.
        f.m.DukePath.clear();
        QWidget owner;
        ToolMenus tools(f.m, owner);
        tools.mnuHelpDuke3d_Click();
        QCOMPARE(f.prompts.texts(), QStringList{"Please locate the Duke3d.exe directory using View\\Options."});
        QVERIFY(f.runner.requests.isEmpty());
    }

    // The stored menus come back in stored order, once, also after Options OK refreshes the
    // menus; choosing one opens its file.
    void userMenusAtStartUp()
    {
        Fixture f;
        // The two entries show both routes: the text file is opened through the desktop, the EXE
        // is started through the runner.
        QVERIFY(UserMenus::save(f.store, {{"Notes", f.dir.filePath("notes.txt")}, {"Map editor", f.dir.filePath("MAPEDIT.EXE")}}).isEmpty());
        for (const char *name : {"notes.txt", "MAPEDIT.EXE"}) {
            QFile file(f.dir.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
        f.load();
        QCOMPARE(f.userMenuCaptions(), (QStringList{"Notes", "Map editor"}));
        QVERIFY(f.window->menus().mnuUserDefSpace0->isVisible());
        // Refreshing must rebuild the menus without adding a second copy of the stored items.
        f.window->RefreshMainMenus();
        QCOMPARE(f.userMenuCaptions(), (QStringList{"Notes", "Map editor"}));

        f.window->userMenus().items().at(0)->trigger();
        QCOMPARE(f.desktop.files, QStringList{f.dir.filePath("notes.txt")});
        f.window->userMenus().items().at(1)->trigger();
        QCOMPARE(f.runner.requests.size(), 1);
        QCOMPARE(f.runner.requests[0].program, QStringLiteral("MAPEDIT.EXE"));
    }

    void noUserMenusNoSeparator()
    {
        Fixture f;
        f.load();
        QVERIFY(f.userMenuCaptions().isEmpty());
        // The separator before the user items is shown only when there is at least one item.
        QVERIFY(!f.window->menus().mnuUserDefSpace0->isVisible());
    }
};

QTEST_MAIN(TestHelpMenus)
#include "tst_helpmenus.moc"
