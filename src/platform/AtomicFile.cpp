/*
 * Writes a file by way of a temporary beside it. open() checks the target and creates the
 * temporary, write() appends to it, and commit() syncs it, checks it, renames it over the target
 * and syncs the folder. The first failure is kept in m_reason, and every later call returns false
 * because open() refuses once m_failed is set. fail() and the destructor both go through
 * discard(), which closes the descriptor and unlinks a temporary that was not renamed.
 */
#include "platform/AtomicFile.h"

#include "platform/StaleTemporaries.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The file a link names, however many links deep; the path itself when it is no link.
QString followLinks(const QString &path)
{
    QFileInfo info(path);
    // At most 40 links are followed. A path that is still a link after that, such as a loop, is
    // used as given.
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.absoluteFilePath();
}

} // namespace

AtomicFile::AtomicFile(const QString &target) : m_final(followLinks(target))
{}

AtomicFile::~AtomicFile()
{
    discard();
}

QString AtomicFile::describeError(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EIO:
        return QStringLiteral("the disk reported an input/output error");
    case EFBIG:
        return QStringLiteral("the file is too large for the disk");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case ENOENT:
        return QStringLiteral("the folder does not exist");
    case ENOTDIR:
        return QStringLiteral("a part of the path is not a folder");
    case EISDIR:
        return QStringLiteral("it is a folder");
    default:
        break;
    }
    // Any other error uses the C library's text with its first letter lowered, because callers put
    // it after a colon in their own sentence.
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

bool AtomicFile::fail(int error)
{
    return fail(describeError(error));
}

bool AtomicFile::fail(const QString &reason)
{
    // Only the first reason is kept, and discard() runs at once so that no temporary outlives a
    // failure.
    if (!m_failed)
        m_reason = reason;
    m_failed = true;
    discard();
    return false;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(encoded(m_temporary).constData());
        m_temporary.clear();
    }
}

bool AtomicFile::open()
{
    // An AtomicFile that is already open or has already failed redoes nothing. This lets write()
    // and commit() stop at once after a failure.
    if (m_fd >= 0 || m_failed)
        return !m_failed;
    const QByteArray target = encoded(m_final);
    struct stat st
    {
    };
    if (::stat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (!S_ISREG(st.st_mode))
            return fail(QStringLiteral("it is not a regular file"));
        // The write bit says whether the player lets the file be changed.
        if (::access(target.constData(), W_OK) != 0) {
            if (errno != EACCES)
                return fail(errno);
            // When access() fails with EACCES on an existing file, the message depends on the
            // owner: another user's file, or the player's own file without the write bit.
            return fail(st.st_uid != ::geteuid() ? QStringLiteral("the file belongs to another user, who has not let "
                                                                  "you change it")
                                                 : QStringLiteral("the file is read-only"));
        }
        m_targetExists = true;
        // Only the permission bits (07777) are kept; commit() gives them back to the new file.
        m_targetMode = st.st_mode & 07777;
        m_targetUid = st.st_uid;
        m_targetGid = st.st_gid;
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    const QFileInfo info(m_final);
    // Up to 16 names are tried. With O_EXCL a name that already exists, a link included, fails
    // with EEXIST, and the next name is tried; any other error ends the loop.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString temporary =
            info.absolutePath() + QLatin1Char('/') + TemporaryNames::make(info.fileName());
        // A new file gets the modes the player's umask gives; a replaced one gets its old ones below.
        const int fd =
            ::open(encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                   m_targetExists ? 0600 : 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = temporary;
            return true;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (!open())
        return false;
    const char *data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        // Each call writes at most 1 MiB (1 << 20). A partial write advances data and loops, and a
        // signal (EINTR) retries the same call.
        const ssize_t n = ::write(m_fd, data, size_t(qMin<qint64>(left, 1 << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        if (n == 0)
            return fail(ENOSPC); // a regular file that takes nothing has no room left
        data += n;
        left -= n;
        m_written += n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!open())
        return false;
    if (::fsync(m_fd) != 0)
        return fail(errno);
    struct stat st
    {
    };
    if (::fstat(m_fd, &st) != 0)
        return fail(errno);
    // The size on disk must equal the bytes write() counted. For example, 100 bytes written and a
    // size of 0 fails with "only 0 of its 100 bytes reached the disk".
    if (st.st_size != m_written)
        return fail(
            QStringLiteral("only %1 of its %2 bytes reached the disk").arg(st.st_size).arg(m_written));
    // A replaced file gets its old mode back in place of the temporary's 0600. Only root changes
    // the ownership, and a failure there is ignored.
    if (m_targetExists) {
        if (::geteuid() == 0)
            (void)::fchown(m_fd, m_targetUid, m_targetGid); // root keeps the player's file the player's
        if (::fchmod(m_fd, m_targetMode) != 0)
            return fail(errno);
    }
    const int fd = m_fd;
    // m_fd is reset before close(), so when close fails, fail() and its discard() do not close the
    // same descriptor a second time.
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(encoded(m_temporary).constData(), encoded(m_final).constData()) != 0)
        return fail(errno);
    // After the rename, discard() has no temporary left to unlink.
    m_temporary.clear();
    // The rename is on the disk only once the folder is: a power cut before would bring back the
    // old file, never an empty one.
    const int dir =
        ::open(encoded(QFileInfo(m_final).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened does not fail the commit, since the rename has already
    // happened.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AtomicFile::replace(const QString &target, QByteArrayView bytes, QString *reason)
{
    AtomicFile file(target);
    // Each step runs only when the one before it succeeded; on any failure, file's destructor
    // removes the temporary.
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && reason)
        *reason = file.reason();
    return ok;
}
