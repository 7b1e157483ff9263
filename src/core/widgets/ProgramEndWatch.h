#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class GameRunner;
class Prompts;
class QWidget;

// Watches how a DOS program just started in DOSBox ends, and tells the player what went wrong in
// the program's own words: DOSBox that ended at once (no display, a broken setting of the
// player's: DOSBox's last lines), DOS that could not start the program, a program that started and
// stopped at once (the game without its data file). The game is watched for its first seconds; a
// tool, whose DOSBox closes with it, until it ends, and one that ends with an error code is told
// too. It deletes itself when done.
class ProgramEndWatch : public QObject
{
    Q_OBJECT
public:
    enum class Until { FirstSeconds, ProgramEnds };

    // How long "at once" is.
    static inline int WatchMs = 5000;

    ProgramEndWatch(GameRunner &runner, Prompts &prompts, QWidget *owner, qint64 pid, const QString &program,
                    Until until = Until::FirstSeconds);
    static QString message(const QString &program, const QString &lastOutput);
    static QString stoppedMessage(const QString &program, const QString &screen);
    static QString failedMessage(const QString &program, int exitCode, const QString &screen);

private:
    void check();
    void ended(const QString &screen, bool atOnce);
    void tell(const QString &text);

    GameRunner &m_runner;
    Prompts &m_prompts;
    QPointer<QWidget> m_owner;
    qint64 m_pid;
    QString m_program;
    Until m_until;
    QTimer m_timer;
    QElapsedTimer m_since;
};
