/*
 * Checks, stores and applies the network-game settings for DOSBox's IPX tunnel. load and save keep
 * the role, host and port in the store's network section. problem validates the port and, for a
 * joiner, the address before anything reaches DOSBox's shell. prepare then puts either the host's
 * ipxnet command or a call to the joiner's batch into the request. joinBatch builds that batch: it
 * runs ipxnet up to a given number of times, runs the check program after each try and records its
 * progress in the state file that joinState parses.
 */
#include "launch/DosBoxNetwork.h"

#include "core/SettingsKeys.h"
#include "platform/SettingsStore.h"

#include <QRegularExpression>

namespace {

// Appended to every problem message so the player is told where to change the setting.
const QString WhereToSet = QStringLiteral(" (View > Preferences, \u201cNetwork games in DOSBox\u201d)");

bool isIPv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        bool ok = false;
        const int value = part.toInt(&ok);
        // toInt accepts a leading sign, so "+1" or "-0" would parse; the first-character test
        // refuses them.
        if (!ok || value > 255 || part.front() == QLatin1Char('+') || part.front() == QLatin1Char('-'))
            return false;
    }
    return true;
}

bool isIPv6(const QString &text)
{
    static const QRegularExpression chars(QStringLiteral("\\A[0-9A-Fa-f:.]+\\z"));
    // Only hex digits, colons and dots may appear, and at most one "::" may stand for the zero
    // groups.
    if (!text.contains(QLatin1Char(':')) || !chars.match(text).hasMatch() || text.count(QStringLiteral("::")) > 1)
        return false;
    QString head = text;
    // An IPv4 tail ("::ffff:10.0.0.1") counts as two groups.
    int groups = 0;
    if (text.contains(QLatin1Char('.'))) {
        const qsizetype last = text.lastIndexOf(QLatin1Char(':'));
        if (!isIPv4(text.mid(last + 1)))
            return false;
        head = text.left(last + 1) + QLatin1Char('0');
        groups = 1;
    }
    const QStringList parts = head.split(QLatin1Char(':'));
    for (const QString &part : parts) {
        // Each group holds at most four hex digits; empty parts are not counted as groups.
        if (part.size() > 4)
            return false;
        if (!part.isEmpty())
            ++groups;
    }
    const bool compressed = head.contains(QStringLiteral("::"));
    // Without "::" there must be exactly eight non-empty groups; with it at most seven, since "::"
    // stands for at least one zero group. Example: "fe80::1" has 2 groups and passes.
    return compressed ? groups <= 7 : groups == 8 && parts.size() == 8;
}

bool isHostName(const QString &text)
{
    // Each dot-separated label is 1 to 63 letters, digits or hyphens and neither starts nor ends
    // with a hyphen; the whole name is at most 253 characters, and one trailing dot is allowed.
    static const QRegularExpression label(QStringLiteral("\\A[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\z"));
    if (text.size() > 253)
        return false;
    const QString name = text.endsWith(QLatin1Char('.')) ? text.chopped(1) : text;
    if (name.isEmpty())
        return false;
    for (const QString &part : name.split(QLatin1Char('.')))
        if (!label.match(part).hasMatch())
            return false;
    return true;
}

} // namespace

DosBoxNetwork DosBoxNetwork::load(const SettingsStore &store)
{
    using namespace SettingsKeys;
    DosBoxNetwork network;
    // Any role text other than RoleJoin, a missing key included, makes this computer the host.
    network.join = store.value(Network, NetRole).trimmed().compare(RoleJoin, Qt::CaseInsensitive) == 0;
    network.address = store.value(Network, NetHost).trimmed();
    const QString port = store.value(Network, NetPort).trimmed();
    // An empty stored port keeps DefaultPort; any other text is kept as it is, unchecked, until
    // problem runs.
    if (!port.isEmpty())
        network.port = port;
    return network;
}

bool DosBoxNetwork::save(SettingsStore &store) const
{
    using namespace SettingsKeys;
    // All three keys are written even when an earlier write fails; the result is false if any of
    // them failed.
    bool saved = store.setValue(Network, NetRole, join ? RoleJoin : RoleHost);
    saved = store.setValue(Network, NetHost, address) && saved;
    saved = store.setValue(Network, NetPort, port) && saved;
    return saved;
}

QString DosBoxNetwork::addressProblem(const QString &address)
{
    if (address.isEmpty())
        return QStringLiteral("Enter the address of the computer that hosts the network game") + WhereToSet + u'.';
    if (isIPv4(address) || isIPv6(address) || isHostName(address))
        return {};
    // The quoted address is cut to 60 characters and given an ellipsis, so a long typed value does
    // not swamp the message.
    QString shown = address.left(60);
    if (shown.size() < address.size())
        shown += QStringLiteral("\u2026");
    return QStringLiteral("\u201c%1\u201d is not a host name or an IP address: a host name holds letters, digits, "
                          "hyphens and dots only (such as duke-lan or 192.168.1.20)")
               .arg(shown)
           + WhereToSet + u'.';
}

QString DosBoxNetwork::portProblem(const QString &port)
{
    // One to five ASCII digits, then a range check: "0" and "70000" fail, while "00213" passes as
    // 213.
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,5}\\z"));
    if (digits.match(port).hasMatch()) {
        const int value = port.toInt();
        if (value >= 1 && value <= 65535)
            return {};
    }
    return QStringLiteral("The UDP port for network games must be a number from 1 to 65535, not \u201c%1\u201d")
               .arg(port.left(20))
           + WhereToSet + u'.';
}

QString DosBoxNetwork::problem() const
{
    // The port is checked for either role; the address matters only to a joiner.
    if (const QString bad = portProblem(port); !bad.isEmpty())
        return bad;
    return join ? addressProblem(address) : QString();
}

QString DosBoxNetwork::ipxnetCommand() const
{
    // Printing the number again drops leading zeros, so "00213" is sent as 213.
    const QString number = QString::number(port.toInt());
    return join ? QStringLiteral("ipxnet connect %1 %2").arg(address, number)
                : QStringLiteral("ipxnet startserver %1").arg(number);
}

void DosBoxNetwork::prepare(GameRunner::Request &request) const
{
    if (!join) {
        request.dosCommandBefore = ipxnetCommand();
        return;
    }
    // The joiner's batch runs from GameRunner's run drive through call; programNeedsBefore is set
    // only in this case.
    request.dosCommandBefore =
        QStringLiteral("call %1:\\%2").arg(QChar(QLatin1Char(GameRunner::RunDrive)), QLatin1String(JoinBatchName));
    request.programNeedsBefore = true;
    // Both files go onto the run drive: the batch with JoinAttempts tries, and the check program
    // that the batch runs after each try.
    request.runFiles = {{QLatin1String(JoinBatchName), joinBatch(JoinAttempts)},
                        {QLatin1String(JoinCheckName), joinCheckProgram()}};
}

QByteArray DosBoxNetwork::joinBatch(int attempts) const
{
    const QString drive = QStringLiteral("%1:\\").arg(QChar(QLatin1Char(GameRunner::RunDrive)));
    const QString where = QStringLiteral("%1, port %2").arg(address, QString::number(port.toInt()));
    QStringList lines{QStringLiteral("@echo off")};
    // Each try writes "try N of M" to the state file before running ipxnet, sends ipxnet's output
    // to IPXNET.TXT and runs the check, and an errorlevel of 0 jumps to :joined. Example: with 12
    // attempts the third try writes "try 3 of 12".
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const QString count = QStringLiteral("%1 of %2").arg(attempt).arg(attempts);
        lines << (attempt == 1 ? QStringLiteral("echo Joining the network game at %1.").arg(where)
                               : QStringLiteral("echo Nobody answers at %1 yet: trying again (%2).").arg(where, count));
        lines << QStringLiteral("echo try %1 >%2%3").arg(count, drive, QLatin1String(JoinStateName));
        lines << ipxnetCommand() + QStringLiteral(" >") + drive + QStringLiteral("IPXNET.TXT");
        lines << drive + QLatin1String(JoinCheckName);
        lines << QStringLiteral("if not errorlevel 1 goto joined");
    }
    // The check's errorlevel 1 goes back to DOSBox, which then does not start the launcher.
    lines << QStringLiteral("echo Nobody answered at %1: Zentrel gave up joining.").arg(where);
    // Reached only when no try succeeded; the state file then reads "gave up", and the jump skips
    // the lines for a joined game.
    lines << QStringLiteral("echo gave up >%1%2").arg(drive, QLatin1String(JoinStateName));
    lines << QStringLiteral("goto end");
    lines << QStringLiteral(":joined");
    lines << QStringLiteral("echo Joined the network game at %1.").arg(where);
    lines << QStringLiteral("echo joined >%1%2").arg(drive, QLatin1String(JoinStateName));
    lines << QStringLiteral(":end");
    // DOS batches end their lines with CR LF; the address and port were checked to be plain.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

QByteArray DosBoxNetwork::joinCheckProgram()
{
    static const unsigned char image[] = {
        0xfc, 0xb8, 0x00, 0x3d, 0xba, 0x43, 0x01, 0xcd, 0x21, 0x72, 0x33, 0x89,
        0xc3, 0xb4, 0x3f, 0xb9, 0xff, 0x00, 0xba, 0x5b, 0x01, 0xcd, 0x21, 0x72,
        0x25, 0x89, 0xc1, 0xb4, 0x3e, 0xcd, 0x21, 0xbe, 0x5b, 0x01, 0x83, 0xf9,
        0x0a, 0x72, 0x17, 0x56, 0x51, 0xbf, 0x51, 0x01, 0xb9, 0x0a, 0x00, 0xf3,
        0xa6, 0x59, 0x5e, 0x74, 0x04, 0x46, 0x49, 0xeb, 0xe9, 0xb8, 0x00, 0x4c,
        0xcd, 0x21, 0xb8, 0x01, 0x4c, 0xcd, 0x21, 0x59, 0x3a, 0x5c, 0x49, 0x50,
        0x58, 0x4e, 0x45, 0x54, 0x2e, 0x54, 0x58, 0x54, 0x00, 0x20, 0x63, 0x6f,
        0x6e, 0x6e, 0x65, 0x63, 0x74, 0x65, 0x64
    };
    // The table's bytes are copied as they are; sizeof gives its full length.
    return QByteArray(reinterpret_cast<const char *>(image), sizeof image);
}

DosBoxNetwork::JoinState DosBoxNetwork::joinState(const QByteArray &stateFile)
{
    JoinState state;
    // simplified drops the trailing space and CR LF that echo leaves, so the text compares
    // exactly.
    const QString text = QString::fromLatin1(stateFile).simplified();
    static const QRegularExpression trying(QStringLiteral("\\Atry (\\d+) of (\\d+)\\z"));
    // Any other text, an empty file included, leaves Step::Unknown with both counts at 0.
    if (const QRegularExpressionMatch m = trying.match(text); m.hasMatch()) {
        state.step = JoinState::Step::Trying;
        state.attempt = m.captured(1).toInt();
        state.attempts = m.captured(2).toInt();
    } else if (text == QLatin1String("joined")) {
        state.step = JoinState::Step::Joined;
    } else if (text == QLatin1String("gave up")) {
        state.step = JoinState::Step::GaveUp;
    }
    return state;
}
