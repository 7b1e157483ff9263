#pragma once

#include <QString>

// A really small filesystem for tests of what a full disk does: a tmpfs mounted in a mount
// namespace of the test's own, so it is gone with the process whatever happens. As root the
// process takes a private mount namespace; as another user it first takes a user namespace in
// which it may mount (Debian and Ubuntu allow that by default).
class SmallDisk
{
public:
    // Call first thing in main(), before any thread exists: entering a user namespace needs a
    // process of one thread. Returns an empty text, or why no filesystem can be mounted.
    static QString enterPrivateNamespace();

    // Mounts a tmpfs of that many bytes on a new folder under /tmp.
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Takes all free space but about `leave` bytes (rounded up to whole pages) with a file of
    // its own; unfill() gives it back. Returns the bytes left free.
    qint64 fill(qint64 leave);
    void unfill();
    qint64 freeBytes() const;

    // Removes everything on the disk (the filler too).
    void wipe();

private:
    QString m_path;
    QString m_error;
    bool m_mounted = false;
};
