/*
 * Holds the run's shared paths and flags, builds file paths under the program and game
 * directories, and reads the preferences and default directories from the settings store.
 */
#include "core/Module1.h"

#include "core/SettingsKeys.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

Module1::Module1(Platform &platform) : platform(platform) {}

QString Module1::JoinPath(const QString &directory, const QString &name)
{
    // Example: "/g/" or "/g" with "USER.CON" both give "/g/USER.CON"; an empty directory gives
    // "/USER.CON".
    if (directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

void Module1::FileExists(const QString &path)
{
    // It only ever sets the flag, so callers clear FileFound before a series of checks.
    if (platform.files.exists(path))
        FileFound = true;
}

bool Module1::LoadPreferences()
{
    SettingsStore &store = platform.settings;
    const bool saved = StoredPreferences::load(store, prefs);
    // The three directories are read whatever the preferences load returned; only that result is
    // returned.
    CONPath = store.value(SettingsKeys::Paths, SettingsKeys::CONPath);
    RTSPath = store.value(SettingsKeys::Paths, SettingsKeys::RTSPath);
    MAPPath = store.value(SettingsKeys::Paths, SettingsKeys::MAPPath);
    return saved;
}

QString Module1::programFile(const QString &name) const
{
    return JoinPath(platform.programDir, name);
}

QString Module1::gameFile(const QString &name) const
{
    return JoinPath(DukePath, name);
}
