#pragma once

#include "platform/GameRunner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What differs between the DOSBoxes a player may have: the original DOSBox (0.74, Debian's
// "dosbox"), DOSBox-X and DOSBox Staging. All three take Zentrel's settings file, its "-c"
// commands, "ipxnet startserver/connect" for the IPX tunnel and the same [sblaster], [ipx],
// [sdl] and [cpu] names; what they do not share is said here, and only here.
namespace DosBoxDialect {

// Which one a program is, from what "<program> -version" printed (all three answer that form).
// Output that names none of them is taken for the original, with no version known.
DosBoxIdentity identify(const QByteArray &versionOutput);

// The options that load the player's own settings and then Zentrel's file over them.
QStringList settingsOptions(DosBoxKind kind, const QString &confFile);

// Zentrel's settings file for one start: how DOSBox looks and runs, its IPX, the game's sound card.
QByteArray settings(DosBoxKind kind, const GameRunner::Request &request);

// The window to ask for: the game's 320 x 200 picture (4:3 with aspect correction) times the
// chosen scale and the desktop's scale, shrunk to fit the free part of the screen (both in
// device pixels).
QSize windowSize(int scale, qreal desktopScale, bool aspect, QSize available);

} // namespace DosBoxDialect
