#pragma once

#include "launch/DosBoxNetwork.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class GameRunner;
class LaunchHost;
class Prompts;
class QWidget;

// Follows a joiner's DOSBox while it tries to reach the host of a network game: each try is told
// in the status bar, and a message tells the player when it gave up. Deletes itself once the
// host was reached, the joiner gave up, or DOSBox has ended.
class JoinWatch : public QObject
{
    Q_OBJECT
public:
    JoinWatch(GameRunner &runner, LaunchHost &host, Prompts &prompts, QWidget *owner, qint64 pid,
              const DosBoxNetwork &network);

    // The status bar's sentence for a state of the joining; attempts 0 leaves the count out.
    static QString news(const DosBoxNetwork &network, const DosBoxNetwork::JoinState &state);
    static QString gaveUpMessage(const DosBoxNetwork &network, int attempts);

private:
    void check();
    void finish();

    GameRunner &m_runner;
    LaunchHost &m_host;
    Prompts &m_prompts;
    QPointer<QWidget> m_owner;
    qint64 m_pid;
    DosBoxNetwork m_network;
    QByteArray m_last; // the state file as last read
    QTimer m_timer;
};
