#pragma once

#include <QString>

// What each choice of the option panels means to the game, for the version that is ticked: the
// one place a switch's text is written. Every text starts with a blank, so the chosen ones can be
// joined without separators. 1.3d and 1.4/1.5 number their game types and respawn pieces
// differently, so the same choice needs a different switch under each.
namespace GameSwitches {

enum class GameType { DukeMatchSpawn, Coop, DukeMatchNoSpawn };
enum class Respawn { Monsters, Items, Inventory };

// The game's own skills, as its menu numbers them: 1 Piece of Cake to 4 Damn I'm Good.
constexpr int LowestSkill = 1;
constexpr int HighestSkill = 4;
// Damn I'm Good also brings back the monsters the player has killed.
constexpr int SkillWithRespawningMonsters = 4;

QString skill(int skill); // " /s1" to " /s4"
QString gameType(GameType type, bool version15);
QString respawnPiece(Respawn what, bool version15);
QString respawnAll(); // " /tx": every version takes it for all three
QString noMonsters(); // " /m"

// The game counts the players of a fake game in all, the player included.
QString computerDukes(int dukes); // " /a /q" and dukes + 1: the others play by themselves
QString fakePlayers(int players); // " /q" and the players in all

// Up to four players share the game's peer-to-peer mode; more need its master/slave mode.
QString netMode(int players); // " /i1" or " /i0"

QString episode(int episode);            // " /v1" to " /v4"
QString level(int level);                // " /l1" to " /l11"
QString savedGame(QChar slot);           // " /" and the slot's digit
QString userMap();                       // " -map Kvuser.map": Zentrel's copy of the chosen map
QString playerName(const QString &name); // " -name " and the name in capitals

// The names the game's menus give them.
QString skillName(int skill); // empty for a number the menu has not
QString gameTypeName(GameType type);

} // namespace GameSwitches
