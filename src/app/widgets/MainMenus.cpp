/*
 * Builds the main window's menu bar and the tray icon's pop-up menu, storing each menu and item in
 * a MainMenus member and giving each an object name. Three helpers do the building: addMenu names
 * a menu and its menu action and puts it on the bar only when the parent is the QMenuBar; addItem
 * and addSeparator add named entries. Submenus and the tray menu are not put on the bar by
 * addMenu, so the code hangs them where they belong or leaves them off the bar.
 */
#include "app/widgets/MainMenus.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu *addMenu(QWidget *parent, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name));
    // The menu's own action gets the same name plus "Action" (for example "mnuFileAction"), so the
    // entry on the bar can be looked up as well as the menu.
    menu->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Action"));
    // qobject_cast gives null for any other parent, so a submenu (mnuHelpWeb) and the tray menu
    // (parent window) are created here without being put on the bar.
    if (auto *bar = qobject_cast<QMenuBar *>(parent))
        bar->addMenu(menu);
    return menu;
}

QAction *addItem(QMenu *menu, const char *name, const QString &caption, bool enabled = true)
{
    // QMenu::addAction creates the action with the menu as parent, so the menu owns every item.
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    return action;
}

QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    return separator;
}

} // namespace

MainMenus::MainMenus(QMainWindow &window)
{
    // menuBar() creates the window's bar if it has none yet, so the first addMenu already has a
    // bar to join.
    QMenuBar *bar = window.menuBar();

    mnuFile = addMenu(bar, "mnuFile", QStringLiteral("&File"));
    mnuFileExit = addItem(mnuFile, "mnuFileExit", QStringLiteral("&Exit"));

    mnuView = addMenu(bar, "mnuView", QStringLiteral("&View"));
    mnuViewOptions = addItem(mnuView, "mnuViewOptions", QStringLiteral("&Options"));
    mnuViewPrefs = addItem(mnuView, "mnuViewPrefs", QStringLiteral("&Preferences"));

    // The tools start disabled: RefreshMainMenus enables those whose programs exist.
    mnuLaunch = addMenu(bar, "mnuLaunch", QStringLiteral("&Launch"));
    // Stays disabled until GameSupervisor::unhideEnabledChanged, which GameSession connects to
    // this item and to the tray.
    mnuLaunchUnhide = addItem(mnuLaunch, "mnuLaunchUnhide", QStringLiteral("&Unhide Duke3D"), false);
    mnuLaunchDuke = addItem(mnuLaunch, "mnuLaunchDuke", QStringLiteral("&Duke3D"), false);
    // The tray's Relaunch for a player without a tray: the last game again, although its launch
    // cleared the options. Enabled once a game was launched in this run.
    mnuLaunchRelaunch = addItem(mnuLaunch, "mnuLaunchRelaunch", QStringLiteral("&Relaunch Last Game"), false);
    // A disabled action's shortcut does not fire, so Ctrl+R does nothing until a launch enables
    // the item.
    mnuLaunchRelaunch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // What a launch would do, without launching: offered always, a refusal is worth reading too.
    mnuLaunchPlan = addItem(mnuLaunch, "mnuLaunchPlan", QStringLiteral("Show Launch &Plan"));
    mnuLaunchSetup = addItem(mnuLaunch, "mnuLaunchSetup", QStringLiteral("&Duke3D Setup"), false);
    mnuLaunchBUild = addItem(mnuLaunch, "mnuLaunchBUild", QStringLiteral("&Build"), false);

    mnuPopup = addMenu(bar, "mnuPopup", QStringLiteral("&Game Timer"));
    mnuPopupCancel = addItem(mnuPopup, "mnuPopupCancel", QStringLiteral("&Cancel Timer"), false);
    mnuPopupPause = addItem(mnuPopup, "mnuPopupPause", QStringLiteral("&Pause"), false);
    mnuPopupStart = addItem(mnuPopup, "mnuPopupStart", QStringLiteral("&Start"), false);

    // Checkable, but not an exclusive QActionGroup: the version commands tick one item and untick
    // the other themselves, also when the ticked item is chosen again.
    mnuVersion = addMenu(bar, "mnuVersion", QStringLiteral("&Duke Version"));
    mnuVersion13d = addItem(mnuVersion, "mnuVersion13d", QStringLiteral("&Version 1.3d"));
    mnuVersion15 = addItem(mnuVersion, "mnuVersion15", QStringLiteral("&Version 1.4 / 1.5"));
    mnuVersion13d->setCheckable(true);
    mnuVersion15->setCheckable(true);

    munUserDef = addMenu(bar, "munUserDef", QStringLiteral("&User Defined"));
    mnuUserDef = addItem(munUserDef, "mnuUserDef", QStringLiteral("&Menu Manager"));
    // Hidden here, so a User Defined menu holding only Menu Manager shows no divider under it.
    mnuUserDefSpace0 = addSeparator(munUserDef, "mnuUserDefSpace_0");
    mnuUserDefSpace0->setVisible(false);

    mnuHelp = addMenu(bar, "mnuHelp", QStringLiteral("&Help"));
    mnuHelpDuke = addItem(mnuHelp, "mnuHelpDuke", QStringLiteral("&Zentrel Help"));
    mnuHelpDuke3d = addItem(mnuHelp, "mnuHelpDuke3d", QStringLiteral("Duke3d &Help File "), false);
    mnuHelpBuild = addItem(mnuHelp, "mnuHelpBuild", QStringLiteral("&Build Help FIle"), false);
    mnuHelpSpace = addSeparator(mnuHelp, "mnuHelpSpace");
    // Its parent is a QMenu, not the bar, so addMenu leaves it unplaced; the next line makes it a
    // submenu of Help.
    mnuHelpWeb = addMenu(mnuHelp, "mnuHelpWeb", QStringLiteral("Zentrel on the &Web"));
    mnuHelp->addMenu(mnuHelpWeb);
    mnuHelpWebMain = addItem(mnuHelpWeb, "mnuHelpWebMain", QStringLiteral("DO98 &Main Web Page"));
    mnuHelpWebFaq = addItem(mnuHelpWeb, "mnuHelpWebFaq", QStringLiteral("&Frequently Asked Questions"));
    mnuHelpAbout = addItem(mnuHelp, "mnuHelpAbout", QStringLiteral("&About Zentrel"));

    // The window owns it because its parent is not the QMenuBar, so it never joins the bar; the
    // tray uses it as its pop-up.
    mnuSystemTray = addMenu(&window, "mnuSystemTray", QStringLiteral("SysTray"));
    mnuSysUnhide = addItem(mnuSystemTray, "mnuSysUnhide", QStringLiteral("&Unhide Duke3d"), false);
    // Unlike mnuLaunchRelaunch, the tray's Relaunch item starts enabled.
    mnuSysLaunch = addItem(mnuSystemTray, "mnuSysLaunch", QStringLiteral("&Relaunch Duke3d"));
    mnuSysShow = addItem(mnuSystemTray, "mnuSysShow", QStringLiteral("&Show Zentrel"));
    space = addSeparator(mnuSystemTray, "space");
    mnuSysExit = addItem(mnuSystemTray, "mnuSysExit", QStringLiteral("&Exit"));
}
