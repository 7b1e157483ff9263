#pragma once

#include <QList>
#include <QString>

// A folder where games are commonly installed, and how many folder levels below it the search
// for an installed copy looks (0: the folder itself only). A path component "*" stands for each
// folder at that level (every Wine prefix under ~/Games, say); the search expands it within its
// own time.
struct GamePlace
{
    QString path;
    int depth = 0;
};
