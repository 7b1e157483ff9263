#include "DosBoxGame.h"

#include "Prerequisites.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QtTest>

const QByteArray DosBoxGameDir::Cfg = "[Setup]\r\nSetupVersion = \"1.4\"\r\n\r\n[Sound Setup]\r\nFXDevice = 0\r\n"
                                      "MusicDevice = 0\r\nMidiPort = 0x330\r\nBlasterAddress = 0x220\r\n"
                                      "BlasterType = 6\r\nBlasterInterrupt = 5\r\nBlasterDma8 = 1\r\n"
                                      "BlasterDma16 = 5\r\nBlasterEmu = 0x620\r\n\r\n[Comm Setup]\r\n"
                                      "SocketNumber = 0x4321\r\nNumberPlayers = 4\r\nPlayerName = \"DUKE\"\r\n"
                                      "RTSName = \"DUKE.RTS\"\r\n";
const QByteArray DosBoxGameDir::Commit = "[Commit]\r\nCOMMTYPE = 3\r\nNumPlayers = 4\r\nSOCKETNUMBER = 17185\r\n"
                                         "LAUNCHNAME = \"DUKE3D.EXE\"\r\n";

DosBoxGameDir::DosBoxGameDir(int waitSeconds, bool version15)
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary directory for the game");
        return;
    }
    // For 1.4/1.5 the other stub is copied under the usual DUKE3D.EXE name, so the game directory
    // has the same program name for either version.
    const std::pair<const char *, const char *> stubs[] = {{version15 ? "DUKE3D15.EXE" : "DUKE3D.EXE", "DUKE3D.EXE"},
                                                           {"COMMIT.EXE", "COMMIT.EXE"}};
    for (const auto &[stub, name] : stubs) {
        const QString from = Prerequisites::dosStubDir() + QLatin1Char('/') + QLatin1String(stub);
        // QFile::copy does not overwrite an existing file, and the first failed copy stops the
        // setup.
        if (!QFile::copy(from, m_dir.filePath(QLatin1String(name)))) {
            m_why = QStringLiteral("could not copy %1 into the game directory").arg(from);
            return;
        }
    }
    // The || chain stops at the first failed write, and one message covers all four files.
    if (!write(QStringLiteral("WAIT.TXT"), QByteArray::number(waitSeconds)) || !write(QStringLiteral("duke3d.cfg"), Cfg)
        || !write(QStringLiteral("commit.dat"), Commit) || !write(QStringLiteral("DUKE3D.GRP"), grp(version15)))
        m_why = QStringLiteral("could not write the game's files into %1").arg(m_dir.path());
}

QByteArray DosBoxGameDir::grp(bool version15)
{
    // The directory at the front of the game's data file: its signature, the count, then a
    // 12-byte name and a 32-bit size per entry. 1.4/1.5 holds the fourth episode.
    QByteArray out("KenSilverman");
    const QList<QByteArray> names = version15 ? QList<QByteArray>{"E1L1.MAP", "E4L1.MAP"} : QList<QByteArray>{"E1L1.MAP"};
    const quint32 count = quint32(names.size());
    // The count goes in as its four bytes in the host's byte order.
    out.append(reinterpret_cast<const char *>(&count), 4);
    for (const QByteArray &name : names)
        out += name.leftJustified(12, '\0') + QByteArray(4, '\0');
    return out;
}

bool DosBoxGameDir::addTool(const QString &name)
{
    return QFile::copy(Prerequisites::dosStubDir() + QStringLiteral("/TOOL.EXE"), m_dir.filePath(name));
}

bool DosBoxGameDir::write(const QString &name, const QByteArray &data)
{
    QFile f(m_dir.filePath(name));
    // WriteOnly truncates an existing file, and a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray DosBoxGameDir::read(const QString &name) const
{
    QFile f(m_dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool RecordingRunner::lastStarted(const QStringList &messagesShown) const
{
    // Only the newest result counts, so an earlier failed start does not matter once a later one
    // worked.
    if (!results.isEmpty() && results.last().started)
        return true;
    qWarning() << "not started:" << messagesShown
               << (results.isEmpty() ? QStringLiteral("no start") : results.last().message);
    return false;
}

bool processGone(qint64 pid)
{
    // A pid of 0, which lastPid() gives when nothing started, counts as gone, so waitGone()
    // returns at once.
    if (pid <= 0)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // With no /proc entry, the process was reaped or never existed.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows ") " after the command name. The last ')' is used because the name
    // itself may hold parentheses. In "12 (dosbox) Z 1", the 'Z' marks a zombie.
    const int close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

bool waitGone(qint64 pid, int ms)
{
    QDeadlineTimer deadline(ms);
    // QTest::qWait keeps the event loop running between 20 ms checks. The check after the loop
    // catches a process that ended right at the deadline.
    while (!processGone(pid) && !deadline.hasExpired())
        QTest::qWait(20);
    return processGone(pid);
}
