#pragma once

#include "platform/GamePlace.h"

// Where copies of the game are found on a Linux desktop: the stores' and Wine's usual folders,
// the system's game folders and, last and widest, the home folder itself.
namespace UsualGamePlaces {

QList<GamePlace> under(const QString &home);

} // namespace UsualGamePlaces
