#include "app/widgets/GameSession.h"

#include <QAccessible>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>
#include <QTime>

#include "app/GameSupervisor.h"
#include "confiles/StockStore.h"
#include "core/Module1.h"
#include "platform/Files.h"
#include "platform/GameRunner.h"
#include "app/widgets/MainMenus.h"
#include "app/widgets/TrayIcon.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "gametimer/widgets/GameTimerPanel.h"
#include "launch/NetworkKeys.h"
#include "launch/widgets/LaunchOptions.h"
#include "launch/widgets/Launcher.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"

#include <QAction>

namespace {
// Stands in when no window layer was given (tests that do not look at windows): supervision is
// then simply unavailable.
class NoGameWindows : public GameWindows
{
public:
    bool available() const override { return false; }
    QString reason() const override { return QStringLiteral("No window system was given to Zentrel."); }
    void registerProcess(qint64, const QString &, bool) override {}
    Handle findWindow(const QString &) override { return 0; }
    bool isWindow(Handle) override { return false; }
    Foreground foreground() override { return {}; }
    void hide(Handle) override {}
    void showWithoutActivating(Handle) override {}
    void requestClose(Handle) override {}
    void iconify(Handle) override {}
    void activate(Handle) override {}
};
} // namespace

GameSession::GameSession(Module1 &module1, Parts parts)
    : QObject(&parts.window), m(module1), p(std::move(parts)), window(p.window)
{
    if (!m.platform.windows)
        m_noWindows = std::make_unique<NoGameWindows>();
    GameWindows &windows = m.platform.windows ? *m.platform.windows : *m_noWindows;
    m_supervisor = std::make_unique<GameSupervisor>(m, windows);
    m_tray = std::make_unique<TrayIcon>(&window, p.menus);
    m_tray->minimisingStrands = m.WaylandWindows;
    m_launcher = std::make_unique<Launcher>(m, p.options, *this, &window);
    connectSignals();
}

GameSession::~GameSession() = default;

void GameSession::connectSignals()
{
    MainMenus &mn = p.menus;
    connect(m_tray.get(), &TrayIcon::relaunchRequested, this, [this] { m_launcher->Relaunch(); });
    connect(mn.mnuLaunchRelaunch, &QAction::triggered, this, [this] { m_launcher->Relaunch(); });
    connect(m_tray.get(), &TrayIcon::exitRequested, this, [this] { p.exitCommand(); });
    m_supervisor->multiPlayerTicked = [this] {
        const MultiPlayerPanel *multi = p.options.multi();
        return multi && multi->isOn();
    };
    m_supervisor->programHasEnded = [this](qint64 pid) {
        return m.platform.runner && m.platform.runner->endScreen(pid).has_value();
    };
    connect(m_tray.get(), &TrayIcon::unhideRequested, m_supervisor.get(), &GameSupervisor::UnhideGame);
    // A launch that asked for hiding or closing the game's window, where that cannot happen.
    connect(m_supervisor.get(), &GameSupervisor::supervisionUnavailable, this,
            [this](const QString &reason) { window.statusBar()->showMessage(reason); });
    // A game that has ended may have saved: its saved games show up without a restart.
    connect(m_supervisor.get(), &GameSupervisor::gameEnded, &p.options, &LaunchOptions::ScanSavedGames);
    // "Duke3D started" is no longer true once the game has ended: say when it ended.
    connect(m_supervisor.get(), &GameSupervisor::gameEnded, this, [this] {
        QStatusBar *bar = window.statusBar();
        if (bar->currentMessage() != m_startedMessage || m_startedMessage.isEmpty())
            return;
        const QString ended =
            QStringLiteral("Duke3D ended at %1").arg(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
        bar->showMessage(ended);
        bar->setAccessibleDescription(ended);
        m_startedMessage.clear();
    });
    connect(mn.mnuLaunchUnhide, &QAction::triggered, m_supervisor.get(), &GameSupervisor::UnhideGame);
    connect(m_supervisor.get(), &GameSupervisor::unhideEnabledChanged, this, [this, &mn](bool enabled) {
        mn.mnuLaunchUnhide->setEnabled(enabled);
        m_tray->setUnhideEnabled(enabled);
    });
}

ChosenFiles GameSession::chosenFiles() const
{
    ChosenFiles chosen = p.conRts.chosen();
    if (chosen.editorUserCon)
        chosen.editorUserCon = TextBuffer::toBytes(p.editor.buffer().Text());
    return chosen;
}

void GameSession::showMainWindowNormal() { window.showNormal(); }
void GameSession::minimizeMainWindow()
{
    // On Wayland a minimised window can only come back through a tray or a task list, and Zentrel
    // cannot know of the latter: without a tray it stays as it is.
    if (m.WaylandWindows && !m_tray->trayAvailable())
        return;
    window.showMinimized();
}
bool GameSession::inTray() const { return m_tray->InTray; }
void GameSession::addTrayIcon() { m_tray->AddTrayIcon(); }
void GameSession::exitCommand() { p.exitLeavingGameFiles(); }
void GameSession::startGameTimer() { p.startGameTimer(); }
GameWindows::Handle GameSession::gameWindow() const { return m_supervisor->currentGameWindow(); }

void GameSession::watchGame(qint64 pid, const QString &program, bool inDosBox)
{
    m_supervisor->WatchGame(pid, program, inDosBox);
    p.menus.mnuLaunchRelaunch->setEnabled(true); // a game was started: there is one to repeat
}

void GameSession::ReadCfgKeys()
{
    // A missing or unreadable duke3d.cfg leaves the values empty; nothing to tell the player yet.
    NetworkKeys::ReadCfgKeys(m.platform.files, m.DukePath, p.options.networkValues());
}

bool GameSession::editNetworkKeys()
{
    MultiPlayerPanel *multi = p.options.multi();
    const NetworkKeys::Outcome outcome =
        NetworkKeys::EditNetworkKeys(m.platform.files, m.DukePath, p.options.networkValues(),
                                     multi->socket(), multi->playerCount());
    if (outcome.writeFailed) {
        m.platform.prompts.message(&window,
                                   outcome.error + QStringLiteral("\n\nThe game was not started: its players would "
                                                                  "not find each other with the old settings."),
                                   Prompts::Icon::Exclamation);
        return false;
    }
    // A key the files lack: the game still starts and reads whatever the files hold, as it would
    // have without Zentrel.
    if (!outcome.ok())
        m.platform.prompts.message(&window, outcome.error, Prompts::Icon::Exclamation);
    return true;
}

QString GameSession::keepOriginals()
{
    return p.keepOriginals();
}

void GameSession::swappedIn(const SwapIn::Prepared &swap)
{
    // Only what a game file holds now is recorded: a swap-in cut short left the rest as it was.
    for (const SwapIn::Step &step : swap.steps)
        if (m.platform.files.read(m.gameFile(StockNames::gameFile(step.role))) == step.bytes)
            p.stock.recordSwapIn(m.DukePath, step.role, step.sourceName, step.bytes);
    p.refreshGameFilesNow();
}

void GameSession::unhideForExit()
{
    m_supervisor->ShowHiddenGame();
}

void GameSession::writePlayerName()
{
    if (m.DukePath.isEmpty())
        return;
    const NetworkKeys::Outcome outcome =
        NetworkKeys::WritePlayerName(m.platform.files, m.DukePath, p.options.networkValues());
    if (!outcome.ok())
        m.platform.prompts.message(&window, outcome.error, Prompts::Icon::Exclamation);
}

void GameSession::RemoveTrayIcon()
{
    m_tray->RemoveTrayIcon();
}

// The status bar's message is also told to assistive technology, which reads it out.
void GameSession::gameNews(const QString &what)
{
    QStatusBar *bar = window.statusBar();
    m_startedMessage = what;
    bar->showMessage(what);
    bar->setAccessibleDescription(what);
    QAccessibleEvent event(bar, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
