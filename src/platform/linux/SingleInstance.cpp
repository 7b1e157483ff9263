/*
 * Keeps one running instance per settings file, using an flock'd lock file and a Unix socket. Both
 * are named after a hash of the settings file's absolute path and live in a per-user runtime
 * folder. claim() either takes the lock and binds the listening socket, or, finding the lock held,
 * sends its arguments NUL-separated to the holder and reports Handed or Silent. listen() later
 * hooks the listening socket to the event loop, and acceptConnection() reads each later start's
 * arguments and emits them. The lock stays held through m_lockFd until the destructor, which
 * removes the socket before releasing the lock.
 */
#include "platform/linux/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connecting is retried in 50 ms steps, which allows up to 101 attempts before giving up.
constexpr int AnswerWaitMs = 5000;      // a first one still starting up takes a moment to listen
// Reading stops once at least this many bytes have arrived; the last 4096-byte read can carry it a
// little past the limit.
constexpr qsizetype MaxMessage = 65536; // arguments, far more than a command line holds

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool socketAddress(const QString &path, sockaddr_un *address)
{
    const QByteArray bytes = encoded(path);
    // sun_path needs room for a terminating zero, so a path exactly its size is refused as well;
    // the memset below supplies that zero.
    if (bytes.size() >= qsizetype(sizeof(address->sun_path)))
        return false;
    std::memset(address, 0, sizeof(*address));
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

QString lastError(const QString &what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

SingleInstance::SingleInstance(const QString &settingsFile)
{
    const QString dir = runtimeDir();
    if (dir.isEmpty())
        return;
    // The key is sixteen hex characters, the first 8 bytes of the SHA-256 of the absolute path.
    // Relative and absolute spellings of one settings file therefore share a lock, while different
    // files get different ones.
    const QByteArray key = QCryptographicHash::hash(QFileInfo(settingsFile).absoluteFilePath().toUtf8(),
                                                    QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    const QString base = dir + QStringLiteral("/zentrel-") + QString::fromLatin1(key);
    m_lockPath = base + QStringLiteral(".lock");
    m_socketPath = base + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance()
{
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        // The socket goes before the lock, so a start that got the lock never finds ours.
        ::unlink(encoded(m_socketPath).constData());
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::runtimeDir()
{
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QFileInfo(xdg).isDir())
        return xdg;
    // A folder of this user's alone: made with mode 0700, and trusted only when it is still so.
    const QString own = QStringLiteral("/tmp/zentrel-%1").arg(::getuid());
    ::mkdir(encoded(own).constData(), 0700);
    struct stat st
    {
    };
    // lstat rather than stat, so a symlink placed under that name is refused instead of followed.
    // Any group or other permission bit also rejects the folder.
    if (::lstat(encoded(own).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 077) != 0)
        return {};
    return own;
}

SingleInstance::Claim SingleInstance::claim(const QStringList &arguments)
{
    // An empty lock path means the constructor found no runtime folder.
    if (m_lockPath.isEmpty()) {
        m_error = QStringLiteral("no runtime folder of this user's was found");
        return Claim::Alone;
    }
    m_lockFd = ::open(encoded(m_lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0) {
        m_error = lastError(QStringLiteral("cannot open ") + m_lockPath);
        return Claim::Alone;
    }
    // With LOCK_NB a held lock fails at once instead of blocking. The lock lasts as long as the
    // descriptor stays open.
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
        // A socket left by a first one that was killed is in the way of ours.
        ::unlink(encoded(m_socketPath).constData());
        sockaddr_un address{};
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd >= 0 && socketAddress(m_socketPath, &address)
            && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
            && ::listen(fd, 8) == 0) {
            m_listenFd = fd;
        } else {
            m_error = lastError(QStringLiteral("cannot listen on ") + m_socketPath);
            if (fd >= 0)
                ::close(fd);
        }
        // First is returned even when listening failed. The lock is still held; only later starts
        // cannot reach this one, and m_error says why.
        return Claim::First;
    }
    ::close(m_lockFd);
    m_lockFd = -1;

    QByteArray message;
    for (const QString &argument : arguments)
        message += argument.toUtf8() + '\0';
    sockaddr_un address{};
    if (!socketAddress(m_socketPath, &address)) {
        m_error = QStringLiteral("the runtime folder's path is too long for a socket");
        return Claim::Silent;
    }
    // The first instance may hold the lock before its socket listens, so connect is retried for
    // about five seconds.
    for (int waited = 0; waited <= AnswerWaitMs; waited += 50) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0) {
            qsizetype sent = 0;
            while (sent < message.size()) {
                const ssize_t n = ::write(fd, message.constData() + sent, size_t(message.size() - sent));
                // A write interrupted by a signal is retried. Any other failure stops sending, but
                // the claim is still reported as Handed.
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                sent += n;
            }
            ::close(fd);
            return Claim::Handed;
        }
        ::close(fd);
        QThread::msleep(50);
    }
    m_error = QStringLiteral("Zentrel is running already (it holds %1) but does not answer on %2")
                  .arg(m_lockPath, m_socketPath);
    return Claim::Silent;
}

void SingleInstance::listen()
{
    if (m_listenFd < 0 || m_notifier)
        return;
    m_notifier = new QSocketNotifier(m_listenFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptConnection);
}

void SingleInstance::acceptConnection()
{
    // The listening socket is non-blocking, so accept4 fails instead of stalling when no
    // connection is waiting.
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // Only this user's own starts are heard.
    ucred peer{};
    socklen_t size = sizeof(peer);
    // SO_PEERCRED gives the uid of the connecting process. Connections from any other uid are
    // closed without reading.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid()) {
        ::close(fd);
        return;
    }
    // The other start writes its arguments and closes at once; a peer that dawdles is cut off.
    const timeval limit{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    QByteArray message;
    char buffer[4096];
    while (message.size() < MaxMessage) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        message.append(buffer, n);
    }
    ::close(fd);
    QStringList arguments;
    // Splitting on zero bytes leaves an empty last piece after the final terminator. Dropping
    // empty pieces removes it, together with any argument that was empty.
    for (const QByteArray &argument : message.split('\0'))
        if (!argument.isEmpty())
            arguments << QString::fromUtf8(argument);
    emit activationRequested(arguments);
}
