#pragma once

#include <optional>

class SettingsStore;

// What the splash key says: missing on the very first start (the game directory is asked for),
// "No" when the player turned the splash off; anything else shows it.
enum class SplashChoice { FirstStart, Show, Skip };

// What becomes of Zentrel's window when a game is launched (the Launch Preference). The values are
// the positions in the Preferences list. Unknown is a stored value that names none of them: the
// launch then does none of the four and the list shows no choice.
enum class LaunchWindow { Unknown = -1, Normal = 0, Minimised = 1, Tray = 2, Closed = 3 };

// The player's preferences. Only StoredPreferences reads them from the settings store and writes them
// to it, so the words the file holds for them are known in that one place.
struct Preferences
{
    SplashChoice Splash = SplashChoice::FirstStart;
    LaunchWindow DukeWin = LaunchWindow::Unknown;
    bool HideDosWin = false;  // hide the game's window while the player is away from it
    bool CloseDosWin = false; // close the game's window once the game has finished
    bool CONpref = false;     // put the original CON files back at exit
    bool RTSpref = false;     // put the original DUKE.RTS back at exit
    // The version of the last run: 15 (1.4/1.5), 13 (1.3d), 0 for a value Zentrel cannot read.
    // None before the first exit: the game's own files decide then.
    std::optional<int> LastVersion;

    // The store holds HideDosWin / CloseDosWin in Zentrel's own words. The dialog's OK writes these
    // two only when they change, and a missing key or a hand-typed word counts as a change.
    bool hideDosWinStored = false;
    bool closeDosWinStored = false;
};

namespace StoredPreferences {

// The splash key alone: the splash window decides on it before anything else is read.
SplashChoice readSplash(const SettingsStore &store);

// Reads every preference, writing the defaults of a missing DukeWin, CloseDosWin and HideDosWin
// (in that order). False when a default could not be saved; it is in effect for this run all
// the same.
bool load(SettingsStore &store, Preferences &prefs);

// The first start: the splash shows from the next start on.
bool saveSplashShown(SettingsStore &store, Preferences &prefs);

// The Preferences dialog's OK: the splash and the two returns are always written, the Launch
// Preference and the DOS window ticks only when they change. A chosen DukeWin of Unknown (no
// choice in the list) keeps the one there is. False when a write failed; prefs takes the chosen
// values all the same.
bool saveChoices(SettingsStore &store, Preferences &prefs, const Preferences &chosen);

// The version ticked at exit.
bool saveLastVersion(SettingsStore &store, Preferences &prefs, bool version15);

} // namespace StoredPreferences
