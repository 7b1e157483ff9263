/*
 * Gives a test a tiny tmpfs of its own. enterPrivateNamespace() must run first: it moves the
 * process into a private mount namespace, and into a user namespace too when the process is not
 * root. Then a SmallDisk mounts a tmpfs of the given size on a fresh /tmp folder. fill() and
 * unfill() take up and give back the free space with a single filler file, and wipe() clears the
 * disk. Failures are kept as text, never thrown, and the destructor detaches the mount and removes
 * the folder.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const char *const FillerName = ".small-disk-filler";

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The whole text goes in one write, a short write counts as failure, and the descriptor is
    // closed either way.
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

QString lastError(const char *what)
{
    // It reads errno when called, so it must come straight after the failing call.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString SmallDisk::enterPrivateNamespace()
{
    if (::geteuid() != 0) {
        // The ids are read before unshare because the maps written below need the ids from outside
        // the new namespace.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return lastError("no user namespace for the test's own small disk (run as root, or allow "
                             "unprivileged user namespaces: sysctl kernel.unprivileged_userns_clone=1)");
        // The kernel requires setgroups to be denied before an unprivileged process may write
        // gid_map. Any failure here shows up in the gid_map write.
        writeProcFile("/proc/self/setgroups", "deny");
        // Maps root inside the namespace to the caller's one id, for example "0 1000 1".
        if (!writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
            return lastError("cannot map the user into the test's namespace");
    } else if (::unshare(CLONE_NEWNS) != 0) {
        return lastError("no mount namespace for the test's own small disk");
    }
    // Nothing mounted here reaches the rest of the machine.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return lastError("cannot make the test's mounts private");
    return {};
}

SmallDisk::SmallDisk(qint64 bytes)
{
    // mkdtemp fills in the XXXXXX in place, so afterwards pattern holds the folder's real path.
    char pattern[] = "/tmp/zentrel-small-disk-XXXXXX";
    if (!::mkdtemp(pattern)) {
        m_error = lastError("cannot make a folder for the small disk");
        return;
    }
    // The path is kept before mounting, so the destructor removes the folder even when the mount
    // fails.
    m_path = QString::fromLocal8Bit(pattern);
    // For example, 1048576 bytes give "size=1048576,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("zentrel-small-disk", pattern, "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        m_error = lastError("cannot mount a small tmpfs");
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // An empty path means mkdtemp failed, so there is nothing to undo.
    if (m_path.isEmpty())
        return;
    // MNT_DETACH unmounts even while files are still open, so the rmdir that follows finds an
    // empty mount point.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    ::rmdir(QFile::encodeName(m_path).constData());
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs st
    {
    };
    if (::statvfs(QFile::encodeName(m_path).constData(), &st) != 0)
        return -1;
    // Counts the blocks an unprivileged writer may use, times the fragment size. A failed statvfs
    // gives -1.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

qint64 SmallDisk::fill(qint64 leave)
{
    const QByteArray path = QFile::encodeName(filePath(QLatin1String(FillerName)));
    // O_APPEND lets a second fill() add to an existing filler.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    const QByteArray chunk(64 * 1024, 'f');
    // Writes 64 KiB chunks until a write fails (the disk is full) or writes nothing.
    for (;;) {
        const ssize_t n = ::write(fd, chunk.constData(), size_t(chunk.size()));
        if (n <= 0)
            break;
    }
    // Give back what is to be left free, in whole pages.
    const qint64 page = ::sysconf(_SC_PAGESIZE);
    // The leave value is rounded up to whole pages. With 4096-byte pages, leave = 5000 gives 2
    // pages, so 8192 bytes are cut from the filler's end. leave = 0 gives nothing back.
    const qint64 pages = (leave + page - 1) / page;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (pages > 0)
        (void)::ftruncate(fd, qMax<off_t>(0, size - off_t(pages * page)));
    ::fsync(fd);
    ::close(fd);
    // Returns the free space measured afterwards, which can differ from leave.
    return freeBytes();
}

// A missing filler is not an error, and the unlink result is ignored.
void SmallDisk::unfill()
{
    ::unlink(QFile::encodeName(filePath(QLatin1String(FillerName))).constData());
}

void SmallDisk::wipe()
{
    // Hidden entries are included so the filler goes too. Symlinks to folders are removed as
    // links, not followed.
    const QDir root(m_path);
    for (const QString &name :
         root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = root.filePath(name);
        // The game's files may be read-only, as a return leaves them; root or not, they go.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}
