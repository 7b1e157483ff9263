/*
 * Drives frmSplash's start-up, Form_Load and then tmrSplash_Timer called by hand, against fake
 * prompts, an in-memory or always-failing settings store and real temporary game directories. The
 * tests check which messages appear, whether the Options dialog opens, which preferences are
 * written and when the main window shows. StartupRig builds the pieces in dependency order and
 * replaces the splash's Options hook with a counter. ModalAnswer answers dialogs that open inside
 * other dialogs' event loops. The last tests check window icons, the splash picture's pixels and
 * the version text.
 */
#include "ControlDriver.h"
#include "FailingSettingsStore.h"
#include "FakePrompts.h"
#include "InstalledGameTree.h"
#include "MemorySettingsStore.h"

#include "core/Module1.h"
#include "app/widgets/MainWindowHost.h"
#include "app/widgets/frmMain.h"
#include "app/widgets/ProgramIdentity.h"
#include "app/widgets/SplashPicture.h"
#include "app/widgets/frmOptions.h"
#include "app/widgets/frmSplash.h"
#include "confiles/widgets/InstalledGamesOffer.h"
#include "core/widgets/IconFactory.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// One start-up of Zentrel with fakes for the prompts and the store and a real game directory.
struct StartupRig
{
    MemorySettingsStore working;
    FailingSettingsStore failing; // every save fails (a read-only settings folder)
    // Members are built in declaration order, so store must follow the two stores it may refer to
    // and come before platform, which is built from it.
    MemorySettingsStore &store;
    DiskFiles files;
    FakePrompts prompts;
    Platform platform{store, files, prompts, QString()};
    Module1 m{platform};
    MainWindowHost host{m};
    // The rig owns the splash. If it is destroyed earlier, the QPointer turns null and the
    // destructor's delete does nothing.
    QPointer<frmSplash> splash = new frmSplash(m, host);
    int optionsShown = 0;
    QString offeredDirectory; // what the Options dialog was given for its game directory box
    std::function<void()> inOptions; // what the player does in the Options dialog
    // Holds the splash's own Options hook, so a test can put it back and get the real frmOptions.
    std::function<void(QWidget *, const QString &)> realOptionsDialog;

    explicit StartupRig(bool savesFail = false) : store(savesFail ? failing : working)
    {
        realOptionsDialog = splash->runOptionsDialog;
        // Stands in for the Options dialog. It records the directory offered, counts the calls and
        // runs inOptions if set. Without inOptions the dialog acts as if the player cancelled.
        splash->runOptionsDialog = [this](QWidget *, const QString &gameDir) {
            offeredDirectory = gameDir;
            ++optionsShown;
            if (inOptions)
                inOptions();
        };
    }
    ~StartupRig() { delete splash.data(); }

    // Looks the timer up by object name. Returns null once the splash is gone.
    QTimer *splashTimer() const { return splash ? splash->findChild<QTimer *>("tmrSplash") : nullptr; }
};

// Creates an empty file. QVERIFY in a void helper only leaves the helper, so the failure is
// recorded but the caller goes on.
static void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Answers the first modal dialog of type T that opens while it lives (it may open inside another
// one's event loop, where no QTRY looks).
template <typename T> class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(T &)> answer)
    {
        // The poll keeps running until a matching dialog appears. Because the timer is a member,
        // polling ends when the ModalAnswer goes out of scope.
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer] {
            // A timer also fires inside a nested exec loop, so this catches a dialog that opened
            // while another dialog's loop was running.
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                // Stopped before answering, so the answer runs only once even if it opens more
                // dialogs.
                m_poll.stop();
                answered = true;
                answer(*dialog);
            }
        });
        m_poll.start();
    }
    bool answered = false;

private:
    QTimer m_poll;
};

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // Empty store: exactly one prompt, the Options dialog once, Splash saved as Yes, and a 2500 ms
    // splash timer. The main window appears only when the timer is fired.
    void firstStartAsksForTheGameDirectory()
    {
        StartupRig rig;
        rig.splash->Form_Load();

        QCOMPARE(rig.prompts.texts(), QStringList{"Please locate the Duke3d executable"});
        QCOMPARE(rig.optionsShown, 1);
        QCOMPARE(rig.store.value("Prefs", "Splash"), QString("Yes"));
        QCOMPARE(rig.m.prefs.DukeWin, LaunchWindow::Normal);
        QVERIFY(rig.splash->isVisible());
        QVERIFY(!rig.host.exists());
        QVERIFY(rig.splashTimer()->isActive());
        QCOMPARE(rig.splashTimer()->interval(), 2500);

        rig.splash->tmrSplash_Timer();
        QVERIFY(rig.host.exists());
        QVERIFY(rig.host.window()->isVisible());
        QVERIFY(!rig.splash->isVisible());
        // The preferences were not loaded on this path: no defaults written.
        QCOMPARE(rig.store.value("Prefs", "HideDosWin"), QString());
    }

    // The directory exists but has no executable, so the invalid-path warning comes before the
    // locate prompt.
    void storedDirectoryWithoutGameGivesBothMessages()
    {
        QTemporaryDir game;
        StartupRig rig;
        rig.store.setValue("Paths", "DukePath", game.path());
        rig.splash->Form_Load();
        QCOMPARE(rig.prompts.texts(),
                 (QStringList{"The path to Duke3d.exe is invalid", "Please locate the Duke3d executable"}));
        QCOMPARE(rig.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(rig.prompts.shown[1].icon, Prompts::Icon::None);
        QCOMPARE(rig.optionsShown, 1);
    }

    void storedDirectoryWithGameInAnyCaseStartsNormally()
    {
        QTemporaryDir game;
        // Upper-case name here and lower case in splashValues: the executable is found with either
        // spelling.
        touch(game.filePath("DUKE3D.EXE"));
        StartupRig rig;
        rig.store.setValue("Paths", "DukePath", game.path());
        rig.splash->Form_Load();
        QVERIFY(rig.prompts.shown.isEmpty());
        QCOMPARE(rig.optionsShown, 0);
        QVERIFY(rig.splashTimer()->isActive());
        // The preferences were loaded and their defaults written.
        QCOMPARE(rig.store.value("Prefs", "DukeWin"), QString("0"));
        QCOMPARE(rig.store.value("Prefs", "HideDosWin"), QString("No"));
        QCOMPARE(rig.store.value("Prefs", "CloseDosWin"), QString("No"));
    }

    void splashValues_data()
    {
        QTest::addColumn<QString>("splash");
        QTest::addColumn<bool>("splashShown");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
        // Only "No" skips the splash. Any other value behaves like Yes and is left stored as it
        // was, as checked at the end.
        QTest::newRow("unknown value shows it like Yes") << "Maybe" << true;
    }
    void splashValues()
    {
        QFETCH(QString, splash);
        QFETCH(bool, splashShown);
        QTemporaryDir game;
        touch(game.filePath("duke3d.exe"));
        StartupRig rig;
        rig.store.setValue("Paths", "DukePath", game.path());
        rig.store.setValue("Prefs", "Splash", splash);
        rig.splash->Form_Load();
        QVERIFY(rig.prompts.shown.isEmpty());
        if (splashShown) {
            QVERIFY(rig.splash->isVisible());
            QVERIFY(!rig.host.exists());
        } else {
            QVERIFY(rig.host.exists());
            QVERIFY(rig.host.window()->isVisible());
            QVERIFY(!rig.splash->isVisible());
        }
        QCOMPARE(rig.store.value("Prefs", "Splash"), splash);
    }

    // The fake Options dialog changes nothing, so DukePath stays empty, and launching, the
    // single-player frame and reset are disabled.
    void cancelledFirstStartLeavesTheMainWindowUnconfigured()
    {
        StartupRig rig;
        rig.splash->Form_Load();
        rig.splash->tmrSplash_Timer();
        frmMain *w = rig.host.window();
        QVERIFY(rig.m.DukePath.isEmpty());
        for (const char *name : {"cmdLaunch", "fraSingPl", "cmdReset"}) {
            QWidget *control = w->findChild<QWidget *>(name);
            QVERIFY2(control, name);
            QVERIFY2(!control->isEnabled(), name);
        }
    }

    // A game directory that has gone since the last run (an unmounted disk) is asked for again,
    // with the first start's messages, whether the splash shows or not; the preferences stay.
    void vanishedGameDirectoryIsAskedForAgain_data()
    {
        QTest::addColumn<QString>("splash");
        QTest::newRow("splash shown") << "Yes";
        QTest::newRow("no splash") << "No";
    }
    void vanishedGameDirectoryIsAskedForAgain()
    {
        QFETCH(QString, splash);
        QTemporaryDir gone;
        StartupRig rig;
        rig.store.setValue("Paths", "DukePath", gone.filePath("unmounted"));
        rig.store.setValue("Prefs", "Splash", splash);
        // DukeWin 2 is read as Tray, which shows the preferences are loaded even though the path
        // check fails.
        rig.store.setValue("Prefs", "DukeWin", "2");
        rig.splash->Form_Load();
        QCOMPARE(rig.prompts.texts(),
                 (QStringList{"The path to Duke3d.exe is invalid", "Please locate the Duke3d executable"}));
        QCOMPARE(rig.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(rig.optionsShown, 1);
        QCOMPARE(rig.m.prefs.DukeWin, LaunchWindow::Tray);
        // With the splash shown, the main window waits for the timer. Without it, the main window
        // is already up.
        if (splash == "Yes")
            rig.splash->tmrSplash_Timer();
        QVERIFY(rig.host.exists() && rig.host.window()->isVisible());
    }

    // The first start looks for installed copies before it asks, and offers what it finds: the
    // copy taken goes to the Options dialog, Look Elsewhere and nothing found ask as before.
    void firstStartOffersTheCopiesFound_data()
    {
        QTest::addColumn<bool>("copyThere");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("messages");
        const QStringList locate{"Please locate the Duke3d executable"};
        QTest::newRow("copy taken") << true << "cmdUseCopy" << QStringList{};
        QTest::newRow("look elsewhere") << true << "cmdLookElsewhere" << locate;
        QTest::newRow("nothing found") << false << "" << locate;
    }
    void firstStartOffersTheCopiesFound()
    {
        QFETCH(bool, copyThere);
        QFETCH(QString, button);
        QTemporaryDir games;
        const QString copy = games.filePath("GOG Games/Duke Nukem 3D");
        if (copyThere)
            QVERIFY(InstalledGameTree::makeCopy(copy, "DUKE3D.EXE", true, {{"USER.CON", "define X 1\r\n"}}));
        StartupRig rig;
        rig.platform.gamePlaces = {{games.path(), 2}};
        QStringList row;
        // Records the three columns of the first listed copy, if there is one, and then presses
        // the row's button. With nothing found the offer never opens, so the empty button name is
        // never used.
        ModalAnswer<InstalledGamesOffer> offer([&](InstalledGamesOffer &dialog) {
            const QTreeWidgetItem *first = control<QTreeWidget>(dialog, "lstCopies")->topLevelItem(0);
            for (int column = 0; first && column < 3; ++column)
                row << first->text(column);
            control<QAbstractButton>(dialog, qPrintable(button))->click();
        });
        rig.splash->Form_Load();
        QVERIFY(rig.splash->isVisible());
        QTRY_COMPARE(rig.optionsShown, 1);
        // The offer opens only when a copy is found.
        QCOMPARE(offer.answered, copyThere);
        if (copyThere)
            QCOMPARE(row, (QStringList{QFileInfo(copy).canonicalFilePath(), "1.4/1.5", "changed: USER.CON"}));
        QCOMPARE(rig.offeredDirectory, button == "cmdUseCopy" ? QFileInfo(copy).canonicalFilePath() : QString());
        QTEST(rig.prompts.texts(), "messages");
        QVERIFY(rig.splashTimer()->isActive());
    }

    // The copy taken is in the Options dialog's game directory box, and OK keeps it.
    void aCopyTakenIsTheOptionsDialogsGameDirectory()
    {
        QTemporaryDir games;
        // Built from the canonical path so that it equals what the Options box and the store end
        // up with.
        const QString copy = QFileInfo(games.path()).canonicalFilePath() + "/duke3d";
        QVERIFY(InstalledGameTree::makeCopy(copy, "duke3d.exe", false));
        StartupRig rig;
        rig.platform.gamePlaces = {{games.path(), 1}};
        // The real Options dialog is restored here, so the second ModalAnswer can read its box and
        // press OK.
        rig.splash->runOptionsDialog = rig.realOptionsDialog;
        ModalAnswer<InstalledGamesOffer> offer(
            [](InstalledGamesOffer &dialog) { control<QAbstractButton>(dialog, "cmdUseCopy")->click(); });
        QString inBox;
        ModalAnswer<frmOptions> options([&](frmOptions &dialog) {
            inBox = control<QLineEdit>(dialog, "txtOptDuke")->text();
            control<QAbstractButton>(dialog, "cmdOptOk")->click();
        });
        rig.splash->Form_Load();
        QTRY_VERIFY(rig.splashTimer()->isActive());
        QCOMPARE(inBox, copy);
        QCOMPARE(rig.m.DukePath, copy);
        // OK saved the taken copy, and no message was shown on the way.
        QCOMPARE(rig.store.value("Paths", "DukePath"), copy);
        QVERIFY(rig.prompts.shown.isEmpty());
    }

    // Saves that fail at start-up (the defaults, Splash on the first start) are told once.
    void failedSavesAtStartUpAreToldOnce_data()
    {
        QTest::addColumn<bool>("firstStart");
        QTest::newRow("first start") << true;
        QTest::newRow("defaults of a later start") << false;
    }
    void failedSavesAtStartUpAreToldOnce()
    {
        QFETCH(bool, firstStart);
        QTemporaryDir game;
        touch(game.filePath("duke3d.exe"));
        // Every save fails. On the first start that includes Splash=Yes; on a later start it is
        // the written defaults.
        StartupRig rig(true);
        rig.store.setValue("Paths", "DukePath", game.path());
        if (!firstStart)
            rig.store.setValue("Prefs", "Splash", "Yes");
        rig.splash->Form_Load();
        // Several saves fail, yet exactly one message appears. Its text names the store's failure
        // reason.
        QCOMPARE(rig.prompts.shown.size(), 1);
        QVERIFY2(rig.prompts.texts()[0].contains("could not save its settings")
                     && rig.prompts.texts()[0].contains(rig.failing.reason),
                 qPrintable(rig.prompts.texts()[0]));
        QVERIFY(rig.m.UnsavedSettingsTold);
    }

    // The first start's Options dialog (and every other window) carries the program's picture.
    void everyWindowCarriesTheProgramsPicture()
    {
        // Applied before any window is made, so the splash and a new frmOptions both carry the
        // program's 32-pixel picture.
        ProgramIdentity::apply();
        StartupRig rig;
        frmOptions options(rig.m, rig.host);
        const QImage program = IconFactory::icon(IconFactory::Picture::Program).pixmap(32).toImage();
        QCOMPARE(options.windowIcon().pixmap(32).toImage(), program);
        QCOMPARE(rig.splash->windowIcon().pixmap(32).toImage(), program);
    }

    // The skyline stays inside the rounded frame and below the name.
    void splashPictureKeepsItsSkylineInside()
    {
        const QImage picture = SplashPicture::make(1.0).toImage();
        const int w = picture.width(), h = picture.height();
        // Both bottom corners and the pixel one step inward from each must be fully transparent.
        for (const QPoint corner : {QPoint(0, h - 1), QPoint(w - 1, h - 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
            QVERIFY2(qAlpha(picture.pixel(corner)) == 0, qPrintable(QString("%1,%2").arg(corner.x()).arg(corner.y())));
        // The name's letters (yellow) and the buildings (near black) never share a row.
        int lowestLetter = -1, highestBuilding = h;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Yellow is taken loosely as strong red and green with little blue. A building
                // pixel must match QColor(20, 10, 5) exactly.
                if (c.alpha() == 255 && c.red() > 200 && c.green() > 150 && c.blue() < 120)
                    lowestLetter = qMax(lowestLetter, y);
                if (c.alpha() == 255 && c == QColor(20, 10, 5))
                    highestBuilding = qMin(highestBuilding, y);
            }
        // Guards against finding no letters at all, which would make the row comparison pass
        // trivially.
        QVERIFY(lowestLetter > 0);
        QVERIFY2(lowestLetter < highestBuilding, qPrintable(QString("%1 %2").arg(lowestLetter).arg(highestBuilding)));
    }

    void versionLabel()
    {
        // The label is built from the application version: 3.1.5 gives "Version 3.1.5".
        QCoreApplication::setApplicationVersion("3.1.5");
        QCOMPARE(frmSplash::versionText(), QString("Version 3.1.5"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
