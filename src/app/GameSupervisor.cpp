#include "app/GameSupervisor.h"

#include "core/Module1.h"

namespace {
const QString kDuke3d = QStringLiteral("Duke3d");
const QString kCommit = QStringLiteral("Commit");
const QString kFinishedCommit = QStringLiteral("Finished - Commit");
} // namespace

GameSupervisor::GameSupervisor(Module1 &module, GameWindows &windows, QObject *parent)
    : QObject(parent), m_module(module), m_windows(windows)
{
    tmrTopWin.setObjectName(QStringLiteral("tmrTopWin"));
    tmrTopWin.setInterval(5000);
    tmrChkWin.setObjectName(QStringLiteral("tmrChkWin"));
    tmrChkWin.setInterval(2000);
    connectSignals();
}

void GameSupervisor::connectSignals()
{
    connect(&tmrTopWin, &QTimer::timeout, this, &GameSupervisor::tmrTopWin_Timer);
    connect(&tmrChkWin, &QTimer::timeout, this, &GameSupervisor::tmrChkWin_Timer);
}

// Enabling a running timer leaves its rhythm alone, as setting Enabled again would.
void GameSupervisor::enable(QTimer &timer)
{
    if (!timer.isActive())
        timer.start();
}

void GameSupervisor::findGameWindow()
{
    GameWindow = m_windows.findWindow(kDuke3d);
    if (GameWindow == 0)
        GameWindow = m_windows.findWindow(kCommit);
    // A game that ended within its first seconds is found by its finished window.
    if (GameWindow == 0 && !m_module.FinishedTitle.isEmpty()) {
        if (m_pid != 0 && programHasEnded && programHasEnded(m_pid))
            m_windows.programEnded(m_pid); // its name may never have shown in the window's title
        GameWindow = m_windows.findWindow(m_module.FinishedTitle);
    }
    // Until the new game's window is up, the look-up would find an earlier game still running.
    if (GameWindow == m_earlierGameWindow)
        GameWindow = 0;
}

bool GameSupervisor::isFinished(GameWindows::Handle window)
{
    return window != 0 && !m_module.FinishedTitle.isEmpty() && m_windows.findWindow(m_module.FinishedTitle) == window;
}

GameWindows::Handle GameSupervisor::currentGameWindow()
{
    if (GameWindow != 0 && m_windows.isWindow(GameWindow))
        return GameWindow;
    if (const GameWindows::Handle game = m_windows.findWindow(kDuke3d))
        return game;
    return m_windows.findWindow(kCommit);
}

void GameSupervisor::WatchGame(qint64 pid, const QString &program, bool inDosBox)
{
    // Told once, and only to a player who asked for hiding or closing the game's window.
    const bool asked = m_module.prefs.HideDosWin || m_module.prefs.CloseDosWin;
    if (!m_windows.available() && !m_unavailableTold && asked) {
        m_unavailableTold = true;
        emit supervisionUnavailable(m_windows.reason());
    }
    m_earlierGameWindow = 0;
    if (m_watchedBefore) {
        findGameWindow();
        m_earlierGameWindow = GameWindow;
    }
    m_watchedBefore = true;
    m_endTold = false;
    m_pid = pid;
    m_windows.registerProcess(pid, program, inDosBox);
    findGameWindow();
    // A new game waits for the foreground afresh.
    tmrChkWin.stop();
    // DOSBox opens its window a moment after the process starts, so a window not up yet is
    // looked for again at the next few ticks instead of giving up at once.
    m_lookupTicksLeft = kLookupTicks;
    enable(tmrTopWin);
}

void GameSupervisor::tmrTopWin_Timer()
{
    if (GameWindow == 0 && m_lookupTicksLeft > 0) {
        --m_lookupTicksLeft;
        findGameWindow();
        if (GameWindow == 0)
            return;
    }
    if (!m_windows.isWindow(GameWindow)) {
        tmrTopWin.stop();
        tellEnded();
        return;
    }
    m_lookupTicksLeft = 0;
    const GameWindows::Foreground front = m_windows.foreground();
    // A window whose game has ended already needs no look from the player before it is closed.
    if ((front.known && front.window == GameWindow) || isFinished(GameWindow))
        enable(tmrChkWin);
}

void GameSupervisor::tmrChkWin_Timer()
{
    tmrTopWin.stop();
    if (!m_windows.isWindow(GameWindow)) {
        tmrChkWin.stop();
        tellEnded();
        return;
    }
    if (!m_endTold && isFinished(GameWindow))
        tellEnded();
    CheckGameWindow();
}

void GameSupervisor::tellEnded()
{
    if (m_endTold)
        return;
    m_endTold = true;
    emit gameEnded();
}

void GameSupervisor::CheckGameWindow()
{
    const bool close = m_module.prefs.CloseDosWin;
    const bool hide = m_module.prefs.HideDosWin;
    if (close)
        CloseStep(hide);
    else if (hide)
        HideStep();
}

void GameSupervisor::HideStep()
{
    const GameWindows::Handle game = m_windows.findWindow(kDuke3d);
    // No game window yet (the network launcher waits for its players) or any more (the game has
    // ended): nothing to hide, and the launcher's window is followed until the game's comes up.
    if (game == 0)
        return;
    if (game != GameWindow) {
        // The game opened a window of its own beside the launcher's: the player sees it first.
        GameWindow = game;
        tmrChkWin.stop();
        enable(tmrTopWin);
        return;
    }
    const GameWindows::Foreground front = m_windows.foreground();
    // An unknown foreground may well be the game itself: never hide on a guess.
    if (!front.known || front.window == GameWindow)
        return;
    m_windows.hide(GameWindow);
    // A relaunch may hide a second game's window before the first is shown again: keep them all.
    if (!m_hidden.contains(GameWindow))
        m_hidden.append(GameWindow);
    tmrChkWin.stop();
    setUnhideEnabled(true);
}

void GameSupervisor::CloseStep(bool hideAsFallback)
{
    const bool multi = multiPlayerTicked && multiPlayerTicked();
    if (const GameWindows::Handle finished = m_windows.findWindow(m_module.FinishedTitle)) {
        m_windows.requestClose(finished);
        tmrChkWin.stop();
        if (multi) {
            const GameWindows::Handle commit = m_windows.findWindow(kFinishedCommit);
            // DOSBox runs the launcher and the game in one window: it may be the same one.
            if (commit != 0 && commit != finished)
                m_windows.requestClose(commit);
        }
        return;
    }
    if (multi) {
        if (const GameWindows::Handle commit = m_windows.findWindow(kFinishedCommit)) {
            m_windows.requestClose(commit);
            tmrChkWin.stop();
            return;
        }
    }
    if (hideAsFallback)
        HideStep();
}

void GameSupervisor::UnhideGame()
{
    enable(tmrTopWin);
    showHidden();
    setUnhideEnabled(false);
}

void GameSupervisor::ShowHiddenGame()
{
    tmrTopWin.stop();
    tmrChkWin.stop();
    if (m_unhideEnabled)
        showHidden();
    setUnhideEnabled(false);
}

void GameSupervisor::showHidden()
{
    for (const GameWindows::Handle window : std::as_const(m_hidden))
        m_windows.showWithoutActivating(window);
    m_hidden.clear();
}

void GameSupervisor::setUnhideEnabled(bool enabled)
{
    if (m_unhideEnabled == enabled)
        return;
    m_unhideEnabled = enabled;
    emit unhideEnabledChanged(enabled);
}
