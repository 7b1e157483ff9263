#pragma once

#include "launch/GameSwitches.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the game makes of a DOS command tail: a model of how DUKE3D.EXE reads its switches, per
// version (1.3d as the real program behaves, 1.4/1.5 as its released source reads them). The
// launch plan says in words what the game will do from it, whatever Zentrel meant to send.
struct GameReading
{
    bool version15 = false;

    std::optional<GameSwitches::GameType> gameType; // a /c switch was there
    std::optional<int> skill;
    bool monstersOff = false;
    bool respawnMonsters = false; // from /t, or from the skill that brings monsters back
    bool respawnItems = false;
    bool respawnInventory = false;
    std::optional<int> players;  // /q: the players of a fake game, the player included
    bool otherPlayersAi = false; // /a (1.4/1.5): the others of a fake game are computer-controlled
    std::optional<int> episode;
    std::optional<int> level;
    std::optional<QChar> savedGame;
    QString userMap;
    QString name;
    std::optional<int> netMode; // /i0 or /i1
    QStringList ignored;        // words the game does not take as switches of its

    static GameReading read(const QString &tail, bool version15);

    // "Coop, 4 players, episode 2 level 3, skill 4 (Damn I'm Good: monsters respawn), no monsters".
    // networkPlayers: the players of a network game (the launcher, not the game, is told them).
    QString words(int networkPlayers = 0) const;
};
