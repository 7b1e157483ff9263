/*
 * Polls the joiner's DOSBox every 500 ms for its join-state file and turns each new state into
 * status-bar news. The file is parsed only when its bytes differ from the last read, so a repeated
 * state is announced once. Reaching the host ends the watch quietly, giving up ends it with a
 * message, and a DOSBox that ended ends it too. finish stops the timer and schedules deletion.
 */
#include "launch/widgets/JoinWatch.h"

#include "launch/widgets/LaunchHost.h"
#include "platform/GameRunner.h"
#include "platform/Prompts.h"

#include <QWidget>

namespace {
QString where(const DosBoxNetwork &network)
{
    // The port is shown as a number, so a port that is not a number shows as 0.
    return QStringLiteral("%1, port %2").arg(network.address, QString::number(network.port.toInt()));
}
} // namespace

JoinWatch::JoinWatch(GameRunner &runner, LaunchHost &host, Prompts &prompts, QWidget *owner, qint64 pid,
                     const DosBoxNetwork &network)
    : QObject(owner), m_runner(runner), m_host(host), m_prompts(prompts), m_owner(owner), m_pid(pid),
      m_network(network)
{
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &JoinWatch::check);
    m_timer.start();
}

QString JoinWatch::news(const DosBoxNetwork &network, const DosBoxNetwork::JoinState &state)
{
    using Step = DosBoxNetwork::JoinState::Step;
    switch (state.step) {
    case Step::Trying:
        // Attempt 0 or 1 gets the plain sentence; a later attempt shows, for example, "trying
        // again (2 of 5)" with the counts from the state.
        if (state.attempt <= 1)
            return QStringLiteral("Joining the network game at %1\u2026").arg(where(network));
        return QStringLiteral("Nobody answers at %1 yet: trying again (%2 of %3)\u2026")
            .arg(where(network))
            .arg(state.attempt)
            .arg(state.attempts);
    case Step::Joined:
        return QStringLiteral("Joined the network game at %1").arg(where(network));
    case Step::GaveUp:
        return QStringLiteral("Gave up joining the network game at %1").arg(where(network));
    // An unknown state gives an empty string, which check never passes on to the status bar.
    case Step::Unknown:
        break;
    }
    return {};
}

QString JoinWatch::gaveUpMessage(const DosBoxNetwork &network, int attempts)
{
    return QStringLiteral("Nobody answered at %1 after %2 tries, so this computer did not join the network game.\n\n"
                          "The host launches first: its Zentrel opens the game's network. Check the host's address "
                          "and port (View > Preferences, \u201cNetwork games in DOSBox\u201d) and that the host's "
                          "firewall lets UDP port %3 in, then launch again.")
        .arg(where(network))
        .arg(attempts)
        .arg(network.port.toInt());
}

void JoinWatch::check()
{
    const std::optional<QByteArray> file = m_runner.runFile(m_pid, QLatin1String(DosBoxNetwork::JoinStateName));
    // A missing file or unchanged bytes skip straight to the test for an ended DOSBox.
    if (file && *file != m_last) {
        m_last = *file;
        const DosBoxNetwork::JoinState state = DosBoxNetwork::joinState(*file);
        using Step = DosBoxNetwork::JoinState::Step;
        if (state.step != Step::Unknown)
            m_host.gameNews(news(m_network, state));
        if (state.step == Step::Joined)
            return finish();
        if (state.step == Step::GaveUp) {
            m_timer.stop(); // before the message: its dialog runs the timers
            m_prompts.message(m_owner, gaveUpMessage(m_network, DosBoxNetwork::JoinAttempts),
                              Prompts::Icon::Exclamation);
            return finish();
        }
    }
    // Checked on every tick, so the watch also ends when DOSBox closes before any state file
    // appears.
    if (m_runner.hasEnded(m_pid))
        finish();
}

void JoinWatch::finish()
{
    m_timer.stop();
    deleteLater();
}
