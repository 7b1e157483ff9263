/*
 * Polls a freshly started DOSBox every 200 ms for up to WatchMs, watching for signs that the
 * program did not run. It checks for a screen left by a program that stopped, or for DOSBox itself
 * having ended. Either case stops the timer, shows one message and schedules the watch's deletion;
 * reaching WatchMs without either deletes it silently.
 */
#include "launch/widgets/EarlyExitWatch.h"

#include "platform/GameRunner.h"
#include "platform/Prompts.h"
#include "platform/ScreenDump.h"

#include <QWidget>

EarlyExitWatch::EarlyExitWatch(GameRunner &runner, Prompts &prompts, QWidget *owner, qint64 pid,
                               const QString &program)
    : QObject(owner), m_runner(runner), m_prompts(prompts), m_owner(owner), m_pid(pid), m_program(program)
{
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &EarlyExitWatch::check);
    m_since.start();
    m_timer.start();
}

QString EarlyExitWatch::message(const QString &program, const QString &lastOutput)
{
    const QString first = QStringLiteral("DOSBox ended right after it started, so %1 did not run.").arg(program);
    if (lastOutput.isEmpty())
        return first + QStringLiteral(" DOSBox wrote nothing about why.");
    return first + QStringLiteral(" The last lines DOSBox wrote:\n\n") + lastOutput;
}

QString EarlyExitWatch::stoppedMessage(const QString &program, const QString &screen)
{
    // Only the last 8 screen lines are read. A DOS refusal, in either phrasing and any letter
    // case, wins over the plain started-and-stopped messages.
    const QString said = ScreenDump::lastLines(screen, 8);
    // DOSBox's shell answers a program it cannot run with "Illegal command".
    if (said.contains(QLatin1String("Illegal command"), Qt::CaseInsensitive)
        || said.contains(QLatin1String("Bad command"), Qt::CaseInsensitive))
        return QStringLiteral("DOS could not start %1. It said:\n\n%2").arg(program, said);
    if (said.isEmpty())
        return QStringLiteral("%1 started and stopped at once, without a word on the screen.").arg(program);
    return QStringLiteral("%1 started and stopped at once. What it printed last:\n\n%2").arg(program, said);
}

void EarlyExitWatch::check()
{
    // The program's own words come first: DOSBox may well have ended after it.
    if (const std::optional<QString> screen = m_runner.endScreen(m_pid)) {
        // The timer stops before the message, so no further tick can report the same ending twice
        // while the dialog is open.
        m_timer.stop();
        m_prompts.message(m_owner, stoppedMessage(m_program, *screen), Prompts::Icon::Exclamation);
        // deleteLater rather than delete, because check runs inside the timer's own signal.
        deleteLater();
        return;
    }
    if (m_runner.hasEnded(m_pid)) {
        m_timer.stop();
        m_prompts.message(m_owner, message(m_program, m_runner.lastOutput(m_pid, 8)), Prompts::Icon::Exclamation);
        deleteLater();
        return;
    }
    if (m_since.elapsed() >= WatchMs) {
        m_timer.stop();
        deleteLater();
    }
}
