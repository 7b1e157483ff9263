/*
 * Builds each switch as a leading blank, the switch letters and, for most, a decimal number
 * appended through the shared helper numbered. Only gameType and respawnPiece look at the version
 * flag, and they shift their numbers up by one for 1.4/1.5. The name functions give the menus'
 * texts and return an empty string for a value they have no case for.
 */
#include "launch/GameSwitches.h"

namespace GameSwitches {

namespace {
// The number follows the switch text with no blank between, so numbered(" /c", 2) gives " /c2".
QString numbered(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}
} // namespace

QString skill(int skill)
{
    return numbered(" /s", skill);
}

QString gameType(GameType type, bool version15)
{
    // 1.3d: 0 DukeMatch (spawn), 1 Coop, 2 DukeMatch (no spawn).
    // 1.4/1.5: 1 DukeMatch (spawn), 2 Coop, 3 DukeMatch (no spawn).
    const int base = version15 ? 1 : 0;
    // DukeMatch (no spawn) with version15 gives base 1 + 2 = 3, so " /c3"; under 1.3d the same
    // choice is " /c2".
    switch (type) {
    case GameType::DukeMatchSpawn:
        return numbered(" /c", base);
    case GameType::Coop:
        return numbered(" /c", base + 1);
    case GameType::DukeMatchNoSpawn:
        return numbered(" /c", base + 2);
    }
    // Reached only for a value outside the three enumerators; the empty text then adds nothing to
    // the joined command line.
    return {};
}

// The enumerators count from 0 in declaration order, so Inventory with version15 becomes 2 + 1 =
// 3, giving " /t3".
QString respawnPiece(Respawn what, bool version15)
{
    // 1.3d: 0 monsters, 1 items, 2 inventory. 1.4/1.5: 1, 2, 3, and it takes 0 for all three.
    return numbered(" /t", static_cast<int>(what) + (version15 ? 1 : 0));
}

QString respawnAll()
{
    return QStringLiteral(" /tx");
}
QString noMonsters()
{
    return QStringLiteral(" /m");
}
QString computerDukes(int dukes)
{
    // Three computer Dukes give " /a /q4": the player is counted along with the three others.
    return numbered(" /a /q", dukes + 1);
}
QString fakePlayers(int players)
{
    return numbered(" /q", players);
}
QString netMode(int players)
{
    // Four players give " /i1" and five give " /i0".
    return players <= 4 ? QStringLiteral(" /i1") : QStringLiteral(" /i0");
}
QString episode(int episode)
{
    return numbered(" /v", episode);
}
QString level(int level)
{
    return numbered(" /l", level);
}
QString savedGame(QChar slot)
{
    return QStringLiteral(" /") + slot;
}
QString userMap()
{
    return QStringLiteral(" -map Kvuser.map");
}
QString playerName(const QString &name)
{
    return QStringLiteral(" -name ") + name.toUpper();
}

QString skillName(int skill)
{
    switch (skill) {
    case 1:
        return QStringLiteral("Piece of Cake");
    case 2:
        return QStringLiteral("Let's Rock");
    case 3:
        return QStringLiteral("Come Get Some");
    case 4:
        return QStringLiteral("Damn I'm Good");
    default:
        return {};
    }
}

QString gameTypeName(GameType type)
{
    switch (type) {
    case GameType::DukeMatchSpawn:
        return QStringLiteral("DukeMatch (spawn)");
    case GameType::Coop:
        return QStringLiteral("Coop");
    case GameType::DukeMatchNoSpawn:
        return QStringLiteral("DukeMatch (no spawn)");
    }
    return {};
}

} // namespace GameSwitches
