#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The DOS text screen a program left behind. DOSBox runs a small DOS program of Zentrel's right
// after the game's: it writes the 80 x 25 colour text screen (a character and a colour byte per
// cell) into SCREEN.BIN on drive Y:, where Zentrel mounts DOSBox's private run directory, then the
// program's exit code and a byte saying how it ended. So the file appears exactly when the game's
// program has ended, and holds what it printed last.
namespace ScreenDump {

inline constexpr const char *ProgramName = "ZSCREEN.COM"; // in the run directory
inline constexpr const char *FileName = "SCREEN.BIN";
inline constexpr int ScreenBytes = 4000;

// The DOS program (a .COM image assembled from src/platform/linux/dos/zscreen.asm).
QByteArray program();

// The screen's lines as text, blanks at their ends and empty lines at the end of the screen
// left out; nothing for a dump that is no text screen.
QString text(const QByteArray &dump);

// The exit code the program ended with (DOS's errorlevel); nothing for a dump without one.
std::optional<int> exitCode(const QByteArray &dump);

// The last lines that hold text, at most count of them.
QString lastLines(const QString &screen, int count);

} // namespace ScreenDump
