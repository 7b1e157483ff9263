/*
 * Drives start-up from a splash window, and the same class also serves as Help > About. The
 * start-up constructor only prepares a single-shot 2.5-second timer and a default
 * runOptionsDialog; the widgets are built by prepareToShow, and only when the splash is to be
 * seen. Form_Load picks one of three branches from the stored Splash value: skip, show, or first
 * start, which may first search for installed copies. Each branch reaches showMainAndUnload,
 * either directly or through the timer. The About constructor builds the widgets at once and has
 * no host, which is how the destructor knows to clear AboutMode.
 */
#include "app/widgets/frmSplash.h"
#include "ui_frmSplash.h"

#include "core/Module1.h"
#include "app/widgets/MainWindowHost.h"
#include "app/widgets/SettingsFailure.h"
#include "app/widgets/SplashPicture.h"
#include "app/widgets/frmOptions.h"
#include "confiles/InstalledGameFinder.h"
#include "confiles/InstalledGameSearch.h"
#include "confiles/widgets/InstalledGamesOffer.h"
#include "core/widgets/DialogPlacement.h"
#include "core/Preferences.h"
#include "core/SettingsKeys.h"
#include "platform/Platform.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

frmSplash::frmSplash(Module1 &module1, MainWindowHost &host, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m(module1), host(&host),
      ui(std::make_unique<Ui::frmSplash>()), tmrSplash(new QTimer(this))
{
    // The splash's widgets wait until it is going to be seen (not with Splash "No").
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    tmrSplash->setInterval(2500);
    tmrSplash->setSingleShot(true);
    connect(tmrSplash, &QTimer::timeout, this, &frmSplash::tmrSplash_Timer);
    // The default dialog is modal, so whoever calls runOptionsDialog goes on (and starts the
    // timer) only after the player closes Options.
    runOptionsDialog = [this](QWidget *owner, const QString &gameDir) {
        frmOptions options(m, *this->host, owner);
        if (!gameDir.isEmpty())
            options.proposeGameDirectory(gameDir);
        options.exec();
    };
}

frmSplash::frmSplash(Module1 &module1, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m(module1),
      ui(std::make_unique<Ui::frmSplash>()), tmrSplash(new QTimer(this))
{
    ui->setupUi(this);
    m_built = true;
    tmrSplash->setObjectName(QStringLiteral("tmrSplash"));
    setWindowTitle(QStringLiteral("About Zentrel"));
    // With WA_DeleteOnClose, close() from OK or from the close box destroys the window, and its
    // destructor clears AboutMode.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmSplash::cmdOk_Click);
}

frmSplash *frmSplash::showAbout(Module1 &module1, QWidget *mainWindow)
{
    // One About window: a second choice of the menu item brings the open one to the front.
    if (mainWindow)
        for (frmSplash *open : mainWindow->findChildren<frmSplash *>(QString(), Qt::FindDirectChildrenOnly))
            if (open->isVisible() && open->ui->cmdOk->isVisible()) {
                open->raise();
                open->activateWindow();
                return open;
            }
    module1.AboutMode = true;
    auto *about = new frmSplash(module1, mainWindow);
    about->ui->lblSplash->setText(versionText());
    about->ui->cmdOk->setEnabled(true);
    about->ui->cmdOk->show();
    about->setWindowIcon(mainWindow ? mainWindow->windowIcon() : QIcon());
    about->prepareToShow();
    about->show();
    about->ui->cmdOk->setFocus();
    return about;
}

void frmSplash::cmdOk_Click()
{
    close();
}

frmSplash::~frmSplash()
{
    if (!host)
        m.AboutMode = false;
}

QString frmSplash::versionText()
{
    return QStringLiteral("Version ") + QCoreApplication::applicationVersion();
}

void frmSplash::Form_Load()
{
    SettingsStore &store = m.platform.settings;
    // Splash is read first because it chooses the branch below; the rest of the preferences are
    // loaded by LoadPreferences inside each branch.
    m.prefs.Splash = StoredPreferences::readSplash(store);
    m.DukePath = store.value(SettingsKeys::Paths, SettingsKeys::DukePath);

    // Skip: nothing of the splash is shown, messages have no owner, and any Options dialog runs
    // before the main window appears.
    if (m.prefs.Splash == SplashChoice::Skip) {
        const bool saved = m.LoadPreferences();
        if (!saved)
            reportUnsavedSettingsOnce(m, nullptr);
        // A game directory that has gone (an unmounted disk) is asked for as on the first start.
        if (!m.DukePath.isEmpty() && !gameDirectoryHoldsTheGame())
            locateTheGame(nullptr, true, {});
        showMainAndUnload();
        return;
    }
    // Show: the timer starts only after any Options dialog closes, so the splash stays up for 2.5
    // seconds after that.
    if (m.prefs.Splash == SplashChoice::Show) {
        // The usual splash, also for a hand-typed value Zentrel never writes.
        prepareToShow();
        show();
        if (!m.LoadPreferences())
            reportUnsavedSettingsOnce(m, this);
        if (!m.DukePath.isEmpty() && !gameDirectoryHoldsTheGame())
            locateTheGame(this, true, {});
        tmrSplash->start();
        return;
    }

    // First start.
    prepareToShow();
    show();
    const bool saved = StoredPreferences::saveSplashShown(store, m.prefs);
    // A stored path that still holds the game skips the search, and the splash just waits for its
    // timer.
    if (!m.DukePath.isEmpty() && gameDirectoryHoldsTheGame()) {
        if (!m.LoadPreferences() || !saved)
            reportUnsavedSettingsOnce(m, this);
        tmrSplash->start();
        return;
    }
    if (!saved)
        reportUnsavedSettingsOnce(m, this);
    m.prefs.DukeWin = LaunchWindow::Normal;
    // The argument is true only when a path was stored but does not hold the game, which makes the
    // "invalid" message come before any offer.
    findThenLocateTheGame(!m.DukePath.isEmpty());
}

void frmSplash::findThenLocateTheGame(bool pathInvalid)
{
    if (m.platform.gamePlaces.isEmpty()) {
        locateTheGame(this, pathInvalid, {});
        tmrSplash->start();
        return;
    }
    // The search runs on a thread of its own: the splash stays painted, and the program
    // answers a second start, while it looks.
    auto *finder = new InstalledGameFinder(m.platform.gamePlaces, this);
    connect(finder, &InstalledGameFinder::finished, this, [this, finder, pathInvalid](const FoundGames &found) {
        // deleteLater is used because the finder is still emitting the signal that runs this slot.
        finder->deleteLater();
        locateTheGame(this, pathInvalid, found);
        tmrSplash->start();
    });
    finder->start(InstalledGameSearch::DefaultMilliseconds);
}

bool frmSplash::gameDirectoryHoldsTheGame()
{
    // FileFound is cleared first because FileExists reports through it; otherwise a value left by
    // an earlier check could answer for this one.
    m.FileFound = false;
    m.FileExists(m.gameFile(QStringLiteral("duke3d.exe")));
    return m.FileFound;
}

void frmSplash::locateTheGame(QWidget *owner, bool pathInvalid, const FoundGames &found)
{
    if (pathInvalid)
        m.platform.prompts.message(owner, QStringLiteral("The path to Duke3d.exe is invalid"),
                                   Prompts::Icon::Exclamation);
    if (!found.copies.isEmpty()) {
        InstalledGamesOffer offer(found, owner);
        // Accepting an offered copy opens Options with that directory and skips the "Please
        // locate" message. Declining falls through to that message.
        if (offer.exec() == QDialog::Accepted) {
            runOptionsDialog(owner, offer.chosenDirectory());
            return;
        }
    }
    m.platform.prompts.message(owner, QStringLiteral("Please locate the Duke3d executable"));
    runOptionsDialog(owner, {});
}

void frmSplash::tmrSplash_Timer()
{
    tmrSplash->stop();
    showMainAndUnload();
}

void frmSplash::showMainAndUnload()
{
    // The host is shown before the splash is hidden. The timer is stopped because the Skip branch
    // gets here without it ever running, and deleteLater lets the calling slot return first.
    host->show();
    hide();
    tmrSplash->stop();
    deleteLater();
}

void frmSplash::prepareToShow()
{
    // The picture is painted only when the splash is going to be seen.
    if (!m_built) {
        ui->setupUi(this);
        m_built = true;
        ui->lblSplash->setText(versionText());
        ui->cmdOk->hide();
        ui->cmdOk->setEnabled(false);
    }
    ui->imgSplash->setPixmap(SplashPicture::make(devicePixelRatioF()));
    adjustSize();
    centreOnScreen(this);
}
