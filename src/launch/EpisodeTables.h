#pragma once

#include <QString>
#include <QStringList>

// The names of the game's episodes and levels. The game numbers them from 1 in this order.
namespace EpisodeTables {

constexpr int EpisodeCount = 4;

// The episodes offered: the first three, and "The Birth" under version 1.4/1.5.
QStringList episodeNames(bool version15);

// The levels of episode 0..3 in table order; empty for any other number.
QStringList levelNames(int episode);

} // namespace EpisodeTables
