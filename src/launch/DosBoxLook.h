#pragma once

#include "platform/GameRunner.h"

#include <QSize>
#include <optional>

class SettingsStore;

// How DOSBox shows and runs the game, as the player chose on the DOSBox page of Preferences:
// a window sized for today's screens rather than DOSBox's 640 x 400, and the CPU speed the 3D
// game wants ("max" or a fixed number: DOSBox's "auto" stutters). With ownSettings Zentrel sets
// none of it and the player's own DOSBox settings decide.
struct DosBoxLook
{
    static constexpr int MinScale = 1;
    static constexpr int MaxScale = 6;
    static constexpr int DefaultScale = 3;
    static constexpr int MinCycles = 1000;
    static constexpr int MaxCycles = 2000000;

    bool ownSettings = false;
    bool fullScreen = false;
    int windowScale = DefaultScale; // times the game's picture, before the desktop's own scale
    bool aspect = true;
    int cycles = 0; // 0: "max"

    bool operator==(const DosBoxLook &) const = default;

    // A missing key or a hand-typed value Zentrel cannot use reads as its default.
    static DosBoxLook load(const SettingsStore &store);
    // Nothing when the store reads as these choices already; otherwise writes the keys that differ.
    // False when a write failed.
    bool save(SettingsStore &store) const;

    // What DOSBox is told: the window on a desktop of that scale (2.0 at 200 %) whose free part
    // is `available` device pixels. Nothing with ownSettings.
    std::optional<GameRunner::Request::Display> display(qreal desktopScale, QSize available) const;
};
