#include "platform/linux/UsualGamePlaces.h"

namespace UsualGamePlaces {

QList<GamePlace> under(const QString &home)
{
    QList<GamePlace> places;
    // The store folders hold one folder a game; the DOS files may sit a level or two below it
    // (Steam's classic copy keeps them in a subfolder of its own).
    places.append({home + QStringLiteral("/GOG Games"), 3});
    for (const char *steam : {"/.local/share/Steam", "/.steam/steam", "/.steam/debian-installation",
                              "/.var/app/com.valvesoftware.Steam/.local/share/Steam"})
        places.append({home + QLatin1String(steam) + QStringLiteral("/steamapps/common"), 3});

    // Wine prefixes: the default one, Lutris's and winetricks' folders of prefixes, Bottles and
    // PlayOnLinux. Only the folders Windows installers write to are searched, never the
    // thousands of folders of Windows itself.
    for (const char *prefix : {"/.wine", "/Games/*", "/.local/share/wineprefixes/*",
                               "/.local/share/bottles/bottles/*", "/.PlayOnLinux/wineprefix/*"}) {
        const QString driveC = home + QLatin1String(prefix) + QStringLiteral("/drive_c");
        places.append({driveC, 1}); // C:\DUKE3D, as the DOS installer made it
        places.append({driveC + QStringLiteral("/GOG Games"), 3});
        places.append({driveC + QStringLiteral("/Program Files (x86)/Steam/steamapps/common"), 3});
        places.append({driveC + QStringLiteral("/Program Files"), 4});
        places.append({driveC + QStringLiteral("/Program Files (x86)"), 4});
    }

    for (const char *system : {"/opt", "/usr/share/games", "/usr/local/games"})
        places.append({QLatin1String(system), 3});
    // Copies unpacked by hand: ~/dos/duke3d, ~/Games/Duke3D/, ~/Downloads/duke/DUKE3D.
    places.append({home, 3});
    return places;
}

} // namespace UsualGamePlaces
