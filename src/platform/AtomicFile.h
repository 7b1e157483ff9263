#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces one file as a whole, or leaves it as it was. The bytes go to a temporary beside the
// target, under a name no player's file has (TemporaryNames); every write's byte count is
// checked, the temporary is synced to the disk and its size checked, and only then is it renamed
// over the target and the folder synced. A short write, a full disk, a failed sync or rename:
// the temporary goes and the target is untouched.
//
// QSaveFile is not enough: on Qt 6.4 its commit() renames a temporary whose buffered last write
// failed on a full disk, so a small file is replaced by an empty one and commit() says it worked.
//
// A link is followed to the file it names, as an editor saving through it would.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &target);
    ~AtomicFile(); // a temporary not committed is removed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Creates the temporary. False when the target cannot be replaced (a folder, a read-only
    // file, a folder Zentrel may not write in...).
    bool open();
    bool write(QByteArrayView bytes);
    // Syncs, checks and renames. False, with the target as it was, on any failure so far.
    bool commit();

    // Why it failed, in words for the player: "the disk is full", "permission denied"...
    QString reason() const { return m_reason; }

    // The whole job for bytes already in memory.
    static bool replace(const QString &target, QByteArrayView bytes, QString *reason = nullptr);

private:
    // Words for the player for an errno value.
    static QString describeError(int error);
    bool fail(int error);
    bool fail(const QString &reason);
    void discard();

    QString m_final;
    QString m_temporary;
    int m_fd = -1;
    qint64 m_written = 0;
    bool m_failed = false;
    bool m_targetExists = false;
    unsigned m_targetMode = 0;
    unsigned m_targetUid = 0;
    unsigned m_targetGid = 0;
    QString m_reason;
};
