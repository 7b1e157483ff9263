#include "launch/SoundSetup.h"

#include "launch/NetworkKeys.h"
#include "platform/Files.h"

#include <QDir>
#include <QMap>
#include <QStringList>

#include <optional>

namespace {

// "Key = Value" lines of the [Sound Setup] section, keys in lower case. The game's setup writes
// one blank on each side of "="; a hand-edited file may have none.
QMap<QString, QString> soundKeys(const QString &text)
{
    QMap<QString, QString> keys;
    bool inSection = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1String("[Sound Setup]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inSection && eq > 0)
            keys.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// "0x220" as the game writes ports, or a plain decimal number.
std::optional<int> number(const QString &value)
{
    bool ok = false;
    const int n = value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? value.mid(2).toInt(&ok, 16)
                                                                            : value.toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The Sound Blaster models of the game's setup, by its BlasterType numbers, as DOSBox names them.
QString dosBoxType(int blasterType)
{
    switch (blasterType) {
    case 1: return QStringLiteral("sb1");
    case 2: return QStringLiteral("sbpro1");
    case 3: return QStringLiteral("sb2");
    case 4: return QStringLiteral("sbpro2");
    case 6: return QStringLiteral("sb16");
    }
    return {};
}

} // namespace

namespace SoundSetup {

Card read(const QString &cfgText)
{
    const QMap<QString, QString> keys = soundKeys(cfgText);
    QStringList lines, notes;
    // What DOSBox 0.74 and its successors accept for each setting.
    const struct
    {
        const char *cfgKey, *dosBoxKey, *what;
        QList<int> allowed;
        bool hex;
    } settings[] = {
        {"blasteraddress", "sbbase", "address", {0x220, 0x240, 0x260, 0x280, 0x2a0, 0x2c0, 0x2e0, 0x300}, true},
        {"blasterinterrupt", "irq", "interrupt", {3, 5, 7, 9, 10, 11, 12}, false},
        {"blasterdma8", "dma", "8-bit DMA channel", {0, 1, 3, 5, 6, 7}, false},
        {"blasterdma16", "hdma", "16-bit DMA channel", {0, 1, 3, 5, 6, 7}, false},
    };
    for (const auto &s : settings) {
        const QString value = keys.value(QLatin1String(s.cfgKey));
        if (value.isEmpty())
            continue;
        const std::optional<int> n = number(value);
        if (n && s.allowed.contains(*n))
            lines << QStringLiteral("%1=%2").arg(QLatin1String(s.dosBoxKey), QString::number(*n, s.hex ? 16 : 10));
        else
            notes << QStringLiteral("# The game's Sound Blaster %1 %2 is not one DOSBox offers: DOSBox's own setting stays.")
                         .arg(QLatin1String(s.what), value);
    }
    if (const QString type = keys.value(QStringLiteral("blastertype")); !type.isEmpty()) {
        const std::optional<int> n = number(type);
        if (const QString name = n ? dosBoxType(*n) : QString(); !name.isEmpty())
            lines << QStringLiteral("sbtype=") + name;
        else
            notes << QStringLiteral("# The game's BlasterType %1 is no model DOSBox knows: DOSBox's own setting stays.").arg(type);
    }
    Card card;
    if (const QString port = keys.value(QStringLiteral("midiport")); !port.isEmpty())
        card.midiPort = number(port);
    if (lines.isEmpty() && notes.isEmpty())
        return card;
    QString out = QStringLiteral("# The sound card the game's setup chose (duke3d.cfg, [Sound Setup]).\n");
    for (const QString &note : std::as_const(notes))
        out += note + u'\n';
    if (!lines.isEmpty())
        out += QStringLiteral("[sblaster]\n") + lines.join(u'\n') + u'\n';
    card.dosBoxSettings = out.toUtf8();
    return card;
}

Card fromGameDirectory(const Files &files, const QString &dukePath)
{
    if (dukePath.isEmpty())
        return {};
    // The real file is DUKE3D.CFG; a copy made by hand may be in any letter case.
    const QString path = files.resolve(QDir(dukePath).filePath(NetworkKeys::CfgName));
    const std::optional<QByteArray> bytes = files.readStart(path, 256 * 1024); // the real one is 5 KB
    if (!bytes)
        return {};
    return read(QString::fromLatin1(*bytes));
}

} // namespace SoundSetup
