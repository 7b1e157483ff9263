#include "core/widgets/ProgramEndWatch.h"

#include "platform/GameRunner.h"
#include "platform/Prompts.h"
#include "platform/ScreenDump.h"

#include <QWidget>

ProgramEndWatch::ProgramEndWatch(GameRunner &runner, Prompts &prompts, QWidget *owner, qint64 pid,
                                 const QString &program, Until until)
    : QObject(owner), m_runner(runner), m_prompts(prompts), m_owner(owner), m_pid(pid), m_program(program),
      m_until(until)
{
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &ProgramEndWatch::check);
    m_since.start();
    m_timer.start();
}

QString ProgramEndWatch::message(const QString &program, const QString &lastOutput)
{
    const QString first = QStringLiteral("DOSBox ended right after it started, so %1 did not run.").arg(program);
    if (lastOutput.isEmpty())
        return first + QStringLiteral(" DOSBox wrote nothing about why.");
    return first + QStringLiteral(" The last lines DOSBox wrote:\n\n") + lastOutput;
}

QString ProgramEndWatch::stoppedMessage(const QString &program, const QString &screen)
{
    const QString said = ScreenDump::lastLines(screen, 8);
    // DOSBox's shell answers a program it cannot run with "Illegal command".
    if (said.contains(QLatin1String("Illegal command"), Qt::CaseInsensitive)
        || said.contains(QLatin1String("Bad command"), Qt::CaseInsensitive))
        return QStringLiteral("DOS could not start %1. It said:\n\n%2").arg(program, said);
    if (said.isEmpty())
        return QStringLiteral("%1 started and stopped at once, without a word on the screen.").arg(program);
    return QStringLiteral("%1 started and stopped at once. What it printed last:\n\n%2").arg(program, said);
}

QString ProgramEndWatch::failedMessage(const QString &program, int exitCode, const QString &screen)
{
    const QString said = ScreenDump::lastLines(screen, 8);
    if (said.isEmpty())
        return QStringLiteral("%1 ended with error code %2, without a word on the screen.").arg(program).arg(exitCode);
    return QStringLiteral("%1 ended with error code %2. What it printed last:\n\n%3").arg(program).arg(exitCode).arg(said);
}

void ProgramEndWatch::check()
{
    const bool atOnce = m_since.elapsed() < WatchMs;
    // The program's own words come first: DOSBox may well have ended after it.
    if (const std::optional<QString> screen = m_runner.endScreen(m_pid)) {
        ended(*screen, atOnce);
        return;
    }
    if (m_runner.hasEnded(m_pid)) {
        // DOSBox may have written the screen and ended since the look above.
        if (const std::optional<QString> screen = m_runner.endScreen(m_pid)) {
            ended(*screen, atOnce);
            return;
        }
        // Later, DOSBox was closed by the player while the program ran.
        m_timer.stop(); // before a message: its dialog runs the timers
        if (atOnce)
            tell(message(m_program, m_runner.lastOutput(m_pid, 8)));
        deleteLater();
        return;
    }
    if (atOnce)
        return;
    if (m_until == Until::FirstSeconds) {
        m_timer.stop();
        deleteLater();
        return;
    }
    m_timer.setInterval(1000); // a tool may run for hours: a look a second is enough
}

void ProgramEndWatch::ended(const QString &screen, bool atOnce)
{
    m_timer.stop();
    if (atOnce) {
        tell(stoppedMessage(m_program, screen));
    } else {
        const std::optional<int> code = m_runner.exitCode(m_pid);
        if (code && *code != 0)
            tell(failedMessage(m_program, *code, screen));
    }
    deleteLater();
}

void ProgramEndWatch::tell(const QString &text)
{
    m_prompts.message(m_owner, text, Prompts::Icon::Exclamation);
}
