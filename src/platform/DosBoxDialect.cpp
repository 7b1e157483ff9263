/*
 * Builds the DOSBox-specific parts of a game start: the DOSBox kind and version read from
 * "-version" output, the command-line options that load a settings file, a window size, and the
 * text of that settings file. The settings text is joined in a fixed order: the display sections,
 * the IPX section, the request's own settings bytes, and finally a MIDI section or MIDI note. The
 * kind that identify() returns is the value settingsOptions() and settings() branch on.
 */
#include "platform/DosBoxDialect.h"

#include <QRegularExpression>

#include <algorithm>

// The version follows after a blank only when one was read, so X with "2025.02.01" gives "DOSBox-X
// 2025.02.01", and X with no version gives just "DOSBox-X".
QString DosBoxIdentity::name() const
{
    QString base;
    switch (kind) {
    case DosBoxKind::Classic: base = QStringLiteral("DOSBox"); break;
    case DosBoxKind::X: base = QStringLiteral("DOSBox-X"); break;
    case DosBoxKind::Staging: base = QStringLiteral("DOSBox Staging"); break;
    }
    return version.isEmpty() ? base : base + QLatin1Char(' ') + version;
}

namespace DosBoxDialect {

DosBoxIdentity identify(const QByteArray &versionOutput)
{
    // "DOSBox version 0.74-3, copyright ...", "DOSBox-X version 2025.02.01 SDL2, copyright ...",
    // "dosbox-staging, version 0.82.0" (older Stagings: "dosbox (dosbox-staging), version ...").
    const QString text = QString::fromLocal8Bit(versionOutput.left(4096));
    DosBoxIdentity identity;
    // Staging is tested first, so text naming both counts as Staging; text naming neither keeps
    // the default Classic.
    if (text.contains(QLatin1String("staging"), Qt::CaseInsensitive))
        identity.kind = DosBoxKind::Staging;
    else if (text.contains(QLatin1String("DOSBox-X"), Qt::CaseInsensitive))
        identity.kind = DosBoxKind::X;
    static const QRegularExpression number(QStringLiteral("version\\s+v?([0-9][0-9A-Za-z.+_~-]{0,39})"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = number.match(text); m.hasMatch())
        identity.version = m.captured(1);
    return identity;
}

QStringList settingsOptions(DosBoxKind kind, const QString &confFile)
{
    switch (kind) {
    case DosBoxKind::Classic:
        return {QStringLiteral("-userconf"), QStringLiteral("-conf"), confFile};
    case DosBoxKind::X:
        // -fastlaunch: no BIOS logo and no welcome banner before the game.
        return {QStringLiteral("-userconf"), QStringLiteral("-conf"), confFile, QStringLiteral("-fastlaunch")};
    case DosBoxKind::Staging:
        // Staging reads the player's own settings by itself, then each --conf over them.
        return {QStringLiteral("--conf"), confFile};
    }
    // Reached only for a value outside the three listed kinds.
    return {};
}

QSize windowSize(int scale, qreal desktopScale, bool aspect, QSize available)
{
    // Both scales are raised to at least 1. Scale 2 at desktop scale 1.5 gives a factor of 3, so
    // with aspect the size is 960 x 720; if only 800 x 600 is free, it shrinks to 800 x 600.
    const qreal factor = std::max(1, scale) * std::max<qreal>(1.0, desktopScale);
    QSize size(qRound(320 * factor), qRound((aspect ? 240 : 200) * factor));
    // An empty available size sets no limit.
    if (!available.isEmpty() && (size.width() > available.width() || size.height() > available.height()))
        size = size.scaled(available, Qt::KeepAspectRatio);
    return size;
}

namespace {

// The MPU-401 ports DOSBox-X can answer at besides 0x330.
bool xMpuPort(int port)
{
    static const int ports[] = {0x300, 0x310, 0x320, 0x330, 0x332, 0x334, 0x336, 0x340, 0x360};
    return std::find(std::begin(ports), std::end(ports), port) != std::end(ports);
}

QByteArray displaySettings(DosBoxKind kind, const GameRunner::Request::Display &display)
{
    QByteArray out = "[sdl]\n";
    out += display.fullScreen ? "fullscreen=true\n" : "fullscreen=false\n";
    if (kind != DosBoxKind::Staging) {
        // Full screen at the desktop's own resolution rather than a 1990s video mode; a window
        // size is obeyed only with a scaling output (Staging scales whatever its output).
        out += "fullresolution=desktop\n";
        if (!display.window.isEmpty())
            out += "output=opengl\n";
    }
    if (!display.window.isEmpty())
        out += QStringLiteral("windowresolution=%1x%2\n").arg(display.window.width()).arg(display.window.height()).toLatin1();
    out += "[render]\n";
    out += display.aspect ? "aspect=true\n" : "aspect=false\n";
    out += "[cpu]\n";
    // A positive value is written as a fixed speed, for example "cycles=fixed 20000"; zero or less
    // gives "cycles=max".
    out += display.cycles > 0 ? "cycles=fixed " + QByteArray::number(display.cycles) + '\n' : QByteArray("cycles=max\n");
    return out;
}

} // namespace

QByteArray settings(DosBoxKind kind, const GameRunner::Request &request)
{
    QByteArray conf = "# Written by Zentrel for one game start; removed after DOSBox has ended.\n";
    if (request.display)
        conf += displaySettings(kind, *request.display);
    if (request.network)
        conf += "[ipx]\nipx=true\n";
    conf += request.dosBoxSettings;
    // Nothing is written when no port is given or the port is 0x330.
    if (const std::optional<int> port = request.midiPort; port && *port != 0x330) {
        const QByteArray hex = "0x" + QByteArray::number(*port, 16);
        // DOSBox-X at one of its ports gets mpubase in hex without "0x" (0x300 gives
        // "mpubase=300"). Any other case gets only a comment line naming the port.
        if (kind == DosBoxKind::X && xMpuPort(*port))
            conf += "# The MIDI port the game's setup chose (duke3d.cfg, MidiPort).\n[midi]\nmpubase="
                    + QByteArray::number(*port, 16) + '\n';
        else
            conf += "# The game's MidiPort " + hex
                    + " is not where this DOSBox's MPU-401 answers (0x330): choose 0x330 in the game's setup for "
                      "its music.\n";
    }
    return conf;
}

} // namespace DosBoxDialect
