/*
 * Translates between the player's Preferences and the [Prefs] section of the settings store. Reads
 * turn stored text into typed values; writes turn them back into the fixed words of SettingsKeys.
 * load fills every field and writes defaults for a missing DukeWin, CloseDosWin and HideDosWin.
 * saveChoices later compares the chosen values with those fields and with the two Stored flags
 * that load set, so on a Preferences that load has not filled it writes both ticks
 * unconditionally. Every writer folds its store results into one bool, false if any write failed,
 * while the in-memory values change regardless.
 */
#include "core/Preferences.h"

#include "core/SettingsKeys.h"
#include "platform/SettingsStore.h"

namespace {

using namespace SettingsKeys;

const QString &yesNo(bool on)
{
    return on ? Yes : No;
}

// Leading or trailing spaces typed by hand do not hide the number.
LaunchWindow launchWindowFrom(const QString &text)
{
    bool ok = false;
    const int position = text.trimmed().toInt(&ok);
    // Only 0 to 3 name a window choice: "2" gives Tray, while "4" or "two" give Unknown.
    if (!ok || position < int(LaunchWindow::Normal) || position > int(LaunchWindow::Closed))
        return LaunchWindow::Unknown;
    return LaunchWindow(position);
}

std::optional<int> lastVersionFrom(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The 1.3d value is the word "13d", which toInt would reject, so it is matched first and gives
    // 13.
    if (trimmed == Version13d)
        return 13;
    bool ok = false;
    const int version = trimmed.toInt(&ok);
    // Non-numeric text gives 0 rather than no value, so a hand-edited key is told apart from a
    // missing one; "15" gives 15.
    return ok ? version : 0;
}

// A tick is on only for exactly "Yes"; a missing one takes the default "No", written at once.
void loadTick(SettingsStore &store, const QString &key, bool &on, bool &stored, bool &saved)
{
    QString text = store.value(Prefs, key);
    if (text.isEmpty()) {
        text = No;
        // setValue comes first in the &&, so it runs even when saved is already false; one failure
        // keeps saved false for the rest of load.
        saved = store.setValue(Prefs, key, text) && saved;
    }
    on = text == Yes;
    // A hand-typed "yes" reads as off and leaves stored false, so the next saveChoices rewrites
    // the key in the exact word.
    stored = text == Yes || text == No;
}

} // namespace

namespace StoredPreferences {

SplashChoice readSplash(const SettingsStore &store)
{
    const QString text = store.value(Prefs, SettingsKeys::Splash);
    if (text.isEmpty())
        return SplashChoice::FirstStart;
    // Any non-empty text other than exactly "No" shows the splash.
    return text == No ? SplashChoice::Skip : SplashChoice::Show;
}

bool load(SettingsStore &store, Preferences &prefs)
{
    bool saved = true;
    prefs.Splash = readSplash(store);
    // No default is written for these two: a missing key just reads as off.
    prefs.CONpref = store.value(Prefs, SettingsKeys::CONpref) == Yes;
    prefs.RTSpref = store.value(Prefs, SettingsKeys::RTSpref) == Yes;
    const QString dukeWin = store.value(Prefs, SettingsKeys::DukeWin);
    if (dukeWin.isEmpty()) {
        prefs.DukeWin = LaunchWindow::Normal;
        // A missing DukeWin becomes Normal and is stored as "0", the Normal position.
        saved = store.setValue(Prefs, SettingsKeys::DukeWin, QStringLiteral("0")) && saved;
    } else {
        prefs.DukeWin = launchWindowFrom(dukeWin);
    }
    loadTick(store, SettingsKeys::CloseDosWin, prefs.CloseDosWin, prefs.closeDosWinStored, saved);
    loadTick(store, SettingsKeys::HideDosWin, prefs.HideDosWin, prefs.hideDosWinStored, saved);
    prefs.LastVersion = lastVersionFrom(store.value(Prefs, SettingsKeys::LastVersion));
    return saved;
}

bool saveSplashShown(SettingsStore &store, Preferences &prefs)
{
    prefs.Splash = SplashChoice::Show;
    return store.setValue(Prefs, SettingsKeys::Splash, Yes);
}

bool saveChoices(SettingsStore &store, Preferences &prefs, const Preferences &chosen)
{
    bool saved = true;
    const auto write = [&](const QString &key, const QString &value) {
        saved = store.setValue(Prefs, key, value) && saved;
    };

    // Written only for a known choice that differs, so OK with nothing chosen in the list leaves
    // the stored value alone.
    if (chosen.DukeWin != LaunchWindow::Unknown && chosen.DukeWin != prefs.DukeWin) {
        prefs.DukeWin = chosen.DukeWin;
        write(SettingsKeys::DukeWin, QString::number(int(chosen.DukeWin)));
    }

    // FirstStart does not survive OK: anything but Skip becomes Show.
    prefs.Splash = chosen.Splash == SplashChoice::Skip ? SplashChoice::Skip : SplashChoice::Show;
    write(SettingsKeys::Splash, yesNo(prefs.Splash == SplashChoice::Show));

    // The same key as "CONpref" (the store matches names in any letter case): a ticked box is
    // written under the spelling Zentrel has always used for it, which a new file keeps.
    prefs.CONpref = chosen.CONpref;
    write(chosen.CONpref ? CONPrefTicked : SettingsKeys::CONpref, yesNo(chosen.CONpref));

    prefs.RTSpref = chosen.RTSpref;
    write(SettingsKeys::RTSpref, yesNo(chosen.RTSpref));

    // A false closeDosWinStored means the key was missing or held a word other than Yes or No, so
    // the tick is written even when its value has not changed.
    if (!prefs.closeDosWinStored || chosen.CloseDosWin != prefs.CloseDosWin) {
        prefs.CloseDosWin = chosen.CloseDosWin;
        prefs.closeDosWinStored = true;
        write(SettingsKeys::CloseDosWin, yesNo(chosen.CloseDosWin));
    }
    if (!prefs.hideDosWinStored || chosen.HideDosWin != prefs.HideDosWin) {
        prefs.HideDosWin = chosen.HideDosWin;
        prefs.hideDosWinStored = true;
        write(SettingsKeys::HideDosWin, yesNo(chosen.HideDosWin));
    }
    return saved;
}

bool saveLastVersion(SettingsStore &store, Preferences &prefs, bool version15)
{
    // The in-memory value is the number, while the stored word is "15" or "13d", which
    // lastVersionFrom reads back as 15 or 13.
    prefs.LastVersion = version15 ? 15 : 13;
    return store.setValue(Prefs, SettingsKeys::LastVersion, version15 ? Version15 : Version13d);
}

} // namespace StoredPreferences
