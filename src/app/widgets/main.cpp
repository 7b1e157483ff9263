#include "core/Module1.h"
#include "core/widgets/PaintedIcon.h"
#include "core/widgets/PrerenderedPictures.h"
#include "app/widgets/MainWindowHost.h"
#include "app/widgets/ProgramIdentity.h"
#include "app/widgets/StartupProbe.h"
#include "app/widgets/frmMain.h"
#include "app/widgets/frmSplash.h"
#include "platform/DiskFiles.h"
#include "platform/IniSettingsStore.h"
#include "platform/Platform.h"
#include "platform/SeededRandom.h"
#include "platform/StaleTemporaries.h"
#include "platform/linux/DesktopBeep.h"
#include "platform/linux/FontconfigWarmup.h"
#include "platform/linux/ProcessGameRunner.h"
#include "platform/linux/QtDesktopOpener.h"
#include "platform/linux/QtPrompts.h"
#include "platform/linux/SingleInstance.h"
#include "platform/linux/UsualGamePlaces.h"
#include "platform/linux/X11GameWindows.h"

#include <QApplication>
#include <QDir>
#include <QSystemTrayIcon>

int main(int argc, char **argv)
{
    // Before anything reads the settings: a second start hands its arguments to the first one,
    // which comes to the front, and ends.
    SingleInstance instance(IniSettingsStore::defaultPath());
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const SingleInstance::Claim claim = instance.claim(arguments);
    if (claim == SingleInstance::Claim::Handed)
        return 0;

    FontconfigWarmup fonts; // overlaps the display connection below
    QApplication app(argc, argv);
    if (claim == SingleInstance::Claim::Silent) {
        QtPrompts().message(nullptr,
                            instance.error()
                                + QStringLiteral(".\n\nA second Zentrel would overwrite the first one's settings and "
                                                 "game files, so this one does not start. End the other one (or "
                                                 "restart the computer) and start Zentrel again."),
                            Prompts::Icon::Exclamation);
        return 1;
    }
    instance.listen();
    PaintedIcon::setPrerendered(&PrerenderedPictures::find);
    ProgramIdentity::apply();

    IniSettingsStore settings(IniSettingsStore::defaultPath());
    StaleTemporaries::removeFor(settings.filePath()); // what a save killed before its rename left
    DiskFiles files;
    QtPrompts prompts;
    ProcessGameRunner runner;
    X11GameWindows windows;
    Platform platform{settings, files, prompts, QCoreApplication::applicationDirPath()};
    platform.runner = &runner;
    platform.windows = &windows;
    SeededRandom random;
    platform.random = &random;
    DesktopBeep beep;
    platform.beep = &beep;
    QtDesktopOpener desktop;
    platform.desktop = &desktop;
    platform.settingsFile = settings.filePath();
    platform.gamePlaces = UsualGamePlaces::under(QDir::homePath());
    Module1 module1(platform);
    if (!windows.available())
        module1.SupervisionUnavailable = windows.reason();
    else
        module1.FrontWindowUnknown = !windows.reportsFrontWindow();
    module1.SystemTrayMissing = !QSystemTrayIcon::isSystemTrayAvailable();
    module1.WaylandWindows = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));

    fonts.wait(); // nothing above measures text
    if (!settings.errorString().isEmpty()) {
        // Start all the same, with what could be read; the store never overwrites a file it could
        // not read, so the player's settings are not lost.
        prompts.message(nullptr, settings.errorString(), Prompts::Icon::Exclamation);
        module1.UnsavedSettingsTold = true;
    }

    MainWindowHost host(module1);
    host.onShown = [](frmMain *w) { StartupProbe::watch(w); };
    QObject::connect(&instance, &SingleInstance::activationRequested, [&host] {
        if (host.exists()) {
            host.window()->bringToFront();
            return;
        }
        // Still starting (the splash, the first start's Options): what is up comes to the front.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                w->raise();
                w->activateWindow();
            }
    });
    auto *splash = new frmSplash(module1, host);
    splash->Form_Load();
    return app.exec();
}
