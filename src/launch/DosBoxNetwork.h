#pragma once

#include "platform/GameRunner.h"

#include <QByteArray>
#include <QString>

class SettingsStore;

// How this computer takes part in a network game: DOSBox's IPX works only through its own
// tunnel, so one player's DOSBox hosts it ("ipxnet startserver <port>") and every other one joins
// ("ipxnet connect <host> <port>") before the network launcher starts.
struct DosBoxNetwork
{
    static constexpr int DefaultPort = 213;

    bool join = false;   // false: this computer hosts
    QString address;     // the host to join: a host name, IPv4 or IPv6 address
    QString port = QString::number(DefaultPort); // as stored; checked before use

    static DosBoxNetwork load(const SettingsStore &store);
    // False when the store could not save.
    bool save(SettingsStore &store) const;

    // Why these settings cannot go to DOSBox, or empty. Checked before anything is written or
    // started; the address and port reach DOSBox's shell, which acts on many characters.
    QString problem() const;
    static QString addressProblem(const QString &address);
    static QString portProblem(const QString &port);

    // The DOS command that opens the tunnel: the host's, or one try of the joiner's.
    QString ipxnetCommand() const;

    // A joiner tries to reach the host this many times (DOSBox waits five seconds for each
    // answer), so a player who joins before the host has launched is not left waiting forever.
    static inline int JoinAttempts = 12;
    static constexpr const char *JoinBatchName = "JOIN.BAT";
    static constexpr const char *JoinCheckName = "ZJOINED.COM";
    // How the joining goes, as the batch writes it: "try N of M", "joined" or "gave up".
    static constexpr const char *JoinStateName = "JOIN.TXT";

    // Puts the tunnel into the request: the host's command, or the joiner's batch, which tries
    // again while nobody answers, says so on DOSBox's screen and in JOIN.TXT, and lets the
    // launcher run only once the host was reached.
    void prepare(GameRunner::Request &request) const;
    QByteArray joinBatch(int attempts) const;
    // The DOS program that tells from what "ipxnet connect" printed whether it got through
    // (assembled from src/launch/dos/zjoined.asm).
    static QByteArray joinCheckProgram();

    struct JoinState
    {
        enum class Step { Unknown, Trying, Joined, GaveUp } step = Step::Unknown;
        int attempt = 0;
        int attempts = 0;
    };
    static JoinState joinState(const QByteArray &stateFile);
};
