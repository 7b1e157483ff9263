// Saves a picture of every window and page of Zentrel, as the player sees it, for looking at the
// layout at any scale (QT_SCALE_FACTOR=2 for 200 %). Runs on the demo game directory.
//   zentrel_screenshots <output dir> <game dir>
#include "app/widgets/HelpDesk.h"
#include "app/widgets/MainWindowHost.h"
#include "app/widgets/ProgramIdentity.h"
#include "app/widgets/frmDirSel.h"
#include "app/widgets/frmMain.h"
#include "app/widgets/frmOptions.h"
#include "app/widgets/frmPrefs.h"
#include "app/widgets/frmSplash.h"
#include "confiles/widgets/InstalledGamesOffer.h"
#include "core/Module1.h"
#include "gametimer/widgets/GameTimerPanel.h"
#include "gametimer/widgets/frmGameTimer.h"
#include "platform/DiskFiles.h"
#include "platform/IniSettingsStore.h"
#include "platform/Platform.h"
#include "platform/linux/MessageDialog.h"
#include "platform/linux/QtPrompts.h"
#include "platform/linux/ProcessGameRunner.h"
#include "platform/linux/X11GameWindows.h"
#include "launch/widgets/LaunchOptions.h"
#include "launch/widgets/LaunchPlanWindow.h"
#include "usermenus/UserMenus.h"
#include "usermenus/widgets/UserMenuBar.h"
#include "usermenus/widgets/frmUserDef.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Output folder, set in main before the first call to save; every picture is written under it.
QString g_out;

void settle()
{
    // Handling one batch of events can post more, such as layout requests and deferred updates, so
    // several rounds run. The count is fixed, with no check that the queue has gone quiet.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

void save(QWidget *w, const QString &name)
{
    settle();
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    // grab renders the widget itself into a pixmap. A failed write is only reported, and the run
    // goes on. On success the path is printed with the widget's logical size.
    if (!w->grab().save(path))
        std::fprintf(stderr, "could not save %s\n", qPrintable(path));
    else
        std::printf("%s %dx%d\n", qPrintable(path), w->width(), w->height());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramIdentity::apply();
    if (argc < 3) {
        std::fprintf(stderr, "usage: zentrel_screenshots <output dir> <game dir>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parents. Its failure is not checked, so it only shows later as
    // "could not save".
    QDir().mkpath(g_out);
    QTemporaryDir tmp;
    // The settings file lives in a temporary folder that is removed when main returns. Each run
    // therefore starts from a fresh store that holds only what this program writes.
    IniSettingsStore settings(tmp.filePath(QStringLiteral("Zentrel.ini")));
    settings.setValue(QStringLiteral("Paths"), QStringLiteral("DukePath"), QString::fromLocal8Bit(argv[2]));
    DiskFiles files;
    QtPrompts prompts;
    Platform platform{settings, files, prompts, QCoreApplication::applicationDirPath()};
    X11GameWindows windows; // the game timer offers "Force me out of the game" with it
    platform.windows = &windows;
    ProcessGameRunner runner; // describes the launch for the plan; nothing is started
    platform.runner = &runner;
    Module1 m(platform);
    // The game directory is both stored under Paths/DukePath and set on the module, before
    // LoadPreferences runs.
    m.DukePath = QString::fromLocal8Bit(argv[2]);
    m.LoadPreferences();

    MainWindowHost host(m);
    frmMain *main = host.window();
    main->show();
    auto *pages = main->findChild<QTabWidget *>(QStringLiteral("tbsOpt"));
    auto *options = main->findChild<QTabWidget *>(QStringLiteral("tbsOptions"));
    // The names follow the tab order of tbsOptions, so tab 2 is saved as main-conrts.png.
    const char *optionNames[] = {"single", "multi", "conrts", "misc"};
    for (int i = 0; i < options->count(); ++i) {
        options->setCurrentIndex(i);
        save(main, QStringLiteral("main-%1").arg(QLatin1String(optionNames[i])));
    }
    pages->setCurrentIndex(1);
    if (auto *categories = main->findChild<QTabWidget *>(QStringLiteral("tbsCon"))) {
        const char *editorNames[] = {"players", "weapons", "enemies", "misc"};
        // Capped at four tabs, the number of names in editorNames.
        for (int i = 0; i < categories->count() && i < 4; ++i) {
            categories->setCurrentIndex(i);
            save(main, QStringLiteral("editor-%1").arg(QLatin1String(editorNames[i])));
        }
    }
    // Later grabs of the main window show its first page again.
    pages->setCurrentIndex(0);

    {
        // Each dialog lives in its own block, so it is destroyed before the next one is built.
        frmOptions dialog(m, host, main);
        dialog.show();
        save(&dialog, QStringLiteral("options"));
    }
    {
        frmPrefs dialog(m, main);
        dialog.show();
        save(&dialog, QStringLiteral("preferences"));
        if (auto *launch = dialog.findChild<QComboBox *>(QStringLiteral("cmbDukeWin"))) {
            launch->setCurrentIndex(3); // "Closed" says what becomes of the chosen files
            save(&dialog, QStringLiteral("preferences-closed"));
        }
        if (auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("tabPrefs"))) {
            // The second tab of the preferences, grabbed with the launch choice still set to
            // "Closed".
            tabs->setCurrentIndex(1);
            save(&dialog, QStringLiteral("preferences-dosbox"));
        }
    }
    {
        // Set before the dialog is built, which reads the module it is given.
        m.DirSelMode = QStringLiteral("Duke");
        frmDirSel dialog(m, {}, main);
        dialog.show();
        save(&dialog, QStringLiteral("select-directory"));
    }
    {
        // A long path, as a store lays it out, with the game's files in it.
        const QString deep = tmp.filePath(QStringLiteral(
            "home/player/.local/share/Steam/steamapps/common/Duke Nukem 3D Megaton Edition/gameroot/classic"));
        QDir().mkpath(deep + QStringLiteral("/GOODIES"));
        for (const char *name : {"DUKE3D.EXE", "DUKE3D.GRP", "USER.CON", "SETUP.EXE"})
            QFile(deep + QLatin1Char('/') + QLatin1String(name)).open(QIODevice::WriteOnly);
        const QString game = m.DukePath;
        // The game directory is cleared while the dialog is built and shown, and restored before
        // the block ends so that later steps still see it.
        m.DukePath.clear();
        frmDirSel dialog(m, {}, main);
        dialog.setCurrentPath(deep);
        dialog.show();
        save(&dialog, QStringLiteral("select-directory-long"));
        m.DukePath = game;
    }
    {
        // The first start's offer, with a store's long folder names.
        FoundGames found;
        // Only the first copy is examined on disk. The other two are filled in by hand, and the
        // one under Wine keeps the default version and file state.
        found.copies.append(InstalledCopy::examine(m.DukePath));
        InstalledCopy steam;
        steam.directory = QDir::homePath()
                          + QStringLiteral("/.local/share/Steam/steamapps/common/Duke Nukem 3D Megaton Edition/"
                                           "gameroot/classic");
        steam.version = InstalledCopy::Version::V15;
        steam.files = InstalledCopy::Files::Changed;
        steam.changed = QStringList{QStringLiteral("USER.CON"), QStringLiteral("GAME.CON"), QStringLiteral("DUKE.RTS")};
        found.copies.append(steam);
        InstalledCopy wine;
        wine.directory = QDir::homePath() + QStringLiteral("/Games/duke-nukem-3d/drive_c/GOG Games/Duke Nukem 3D");
        found.copies.append(wine);
        // Marks the search as having stopped before it finished.
        found.stoppedEarly = true;
        InstalledGamesOffer offer(found, main);
        offer.show();
        save(&offer, QStringLiteral("games-found"));
    }
    {
        // The real game path is followed by a long made-up sub-path, to show how a long line lays
        // out in the box.
        MessageDialog box(main,
                          QStringLiteral("Could not locate ") + m.DukePath
                              + QStringLiteral("/a-long-sub-directory-name/duke3d.cfg!"),
                          Prompts::Icon::Exclamation, Prompts::Buttons::Ok, QString());
        box.show();
        save(&box, QStringLiteral("message"));
    }
    {
        // The game timer: its dialog for a new limit, the label of a forced limit, the notice.
        GameTimerPanel &timer = main->gameTimer();
        // The click opens the timer's dialog. Checking Force and pressing OK then sets a forced
        // limit, whose label the next grab of the main window shows.
        timer.cmdGameTimer_Click();
        save(timer.openDialog(), QStringLiteral("game-timer"));
        timer.openDialog()->findChild<QCheckBox *>(QStringLiteral("chkForce"))->setChecked(true);
        timer.openDialog()->cmdOk_Click();
        save(main, QStringLiteral("main-game-timer"));
        // 3600000 ms is one hour, so the started timer does not fire during the rest of the run.
        timer.tmrBeep.setInterval(3600000); // the notice, without its beeps
        timer.tmrBeep.start();
        timer.showDialog();
        save(timer.openDialog(), QStringLiteral("game-timer-expired"));
        timer.openDialog()->cmdOk_Click();
    }
    {
        // The plan of a single-player launch.
        main->findChild<QAbstractButton *>(QStringLiteral("chkSingle"))->setChecked(true);
        // The first episode and level are chosen so that the plan describes a complete
        // single-player launch.
        main->findChild<QComboBox *>(QStringLiteral("cmbEpisode"))->setCurrentIndex(0);
        main->findChild<QComboBox *>(QStringLiteral("cmbLevel"))->setCurrentIndex(0);
        LaunchPlanWindow plan(main->launchPlanText(), main);
        plan.show();
        save(&plan, QStringLiteral("launch-plan"));
        // Clears the options set for the plan before the next windows are built.
        main->launchOptions().ClearAllOptions();
    }
    {
        // The manual on the page F1 gives the Single Player panel.
        main->helpDesk().showPage(main->shownHelpPage());
        save(main->helpDesk().viewer(), QStringLiteral("help"));
        // The help viewer is closed once its picture is saved.
        main->helpDesk().CloseHelp();
    }
    {
        // Two menus are written to the same store the module uses, and the bar reloads them, so
        // the dialog opens listing both.
        UserMenus::save(settings, {{QStringLiteral("Map editor"), QStringLiteral("/games/duke3d/tools/MAPEDIT.EXE")},
                                   {QStringLiteral("Notes"), QStringLiteral("/home/player/duke-notes.txt")}});
        main->userMenus().loadFromStore();
        frmUserDef dialog(m, main->userMenus(), main);
        dialog.show();
        save(&dialog, QStringLiteral("user-menus"));
    }
    {
        frmSplash *about = frmSplash::showAbout(m, main);
        // The About window comes back already shown, is grabbed, and is then closed.
        save(about, QStringLiteral("about"));
        about->close();
    }
    {
        // Written to the store before the splash is built and loaded.
        settings.setValue(QStringLiteral("Prefs"), QStringLiteral("Splash"), QStringLiteral("Yes"));
        auto *splash = new frmSplash(m, host);
        splash->Form_Load();
        save(splash, QStringLiteral("splash"));
        splash->hide();
        splash->deleteLater();
    }
    // Returns without entering app.exec(). Every picture was grabbed synchronously through settle,
    // so the event loop never runs on its own.
    return 0;
}
