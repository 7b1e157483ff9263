#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;

// One Zentrel per settings file (so one per user, while a demo or a test with settings of its own
// runs beside it). Two at once would each rewrite the settings as they read them at their start,
// and swap their CON files over each other's game. The first to start holds a lock in the user's
// runtime folder and listens on a socket beside it; a later start finds the lock held, hands its
// arguments to the first through the socket and ends without reading or writing anything. The
// lock goes with the process that holds it, however it ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // The settings file the instance is for; the lock and socket are named after it.
    explicit SingleInstance(const QString &settingsFile);
    ~SingleInstance() override;

    enum class Claim {
        First,  // this process is the one; it listens once listen() is called
        Handed, // another one runs and has the arguments: end now
        Alone,  // no lock could be made (no runtime folder): run without the guard
        Silent, // another one holds the lock but does not answer
    };
    // Before anything reads the settings, and before any thread is started that could fork.
    Claim claim(const QStringList &arguments);
    QString error() const { return m_error; }

    // Once the application's event loop exists: later starts are heard.
    void listen();

    // The folder that holds the lock and the socket: $XDG_RUNTIME_DIR, or a folder of this user's
    // own under /tmp.
    static QString runtimeDir();
    QString socketPath() const { return m_socketPath; }

signals:
    // Another start of Zentrel, with its arguments: the first one's window comes to the front.
    void activationRequested(const QStringList &arguments);

private:
    void acceptConnection();

    QString m_lockPath;
    QString m_socketPath;
    QString m_error;
    int m_lockFd = -1;
    int m_listenFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
