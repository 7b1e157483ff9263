/*
 * Holds the fixed episode and level name tables and returns a fresh list on each call; GameReading
 * looks names up with the game's 1-based numbers minus one.
 */
#include "launch/EpisodeTables.h"

namespace EpisodeTables {

QStringList episodeNames(bool version15)
{
    QStringList names{"LA Meltdown", "Lunar Apocalypse", "Shrapnel City"};
    // Only 1.4/1.5 adds the fourth episode, so callers get three or four names.
    if (version15)
        names << "The Birth";
    return names;
}

QStringList levelNames(int episode)
{
    // Episode 0 has seven levels and episodes 1 to 3 have eleven each; any other number gives an
    // empty list.
    switch (episode) {
    case 0:
        return {"HOLLYWOOD HOLOCAUST", "RED LIGHT DISTRICT", "DEATH ROW", "TOXIC DUMP", "THE ABYSS",
                "LAUNCH FACILITY", "FACES OF DEATH"};
    case 1:
        return {"SPACEPORT", "INCUBATOR", "WARP FACTOR", "FUSION STATION", "OCCUPIED TERRITORY",
                "TIBERIUS STATION", "LUNAR REACTOR", "DARK SIDE", "OVERLORD", "SPIN CYCLE",
                "LUNATIC FRINGE"};
    case 2:
        return {"RAW MEAT", "BANK ROLL", "FLOOD ZONE", "L.A. RUMBLE", "MOVIE SET", "RABID TRANSIT",
                "FAHRENHEIT", "HOTEL HELL", "STADIUM", "TIER DROPS", "FREEWAY"};
    case 3:
        return {"IT'S IMPOSSIBLE", "DUKE-BURGER", "SHOP-N-BAG", "BABE LAND", "PIGSTY", "GOING POSTAL",
                "XXX-STACY", "CRITICAL MASS", "DERELICT", "THE QUEEN", "AREA 51"};
    default:
        return {};
    }
}

} // namespace EpisodeTables
