/*
 * Drives the options dialog (frmOptions) and the directory picker (frmDirSel) over a DialogTestBed
 * that holds a MemorySettingsStore, the prompts shown and a main window that counts how often it
 * is configured. Each test sets paths or DirSelMode before it builds a dialog, because both
 * dialogs read them when they are constructed. It then fills line edits found by object name,
 * presses OK, Cancel or Escape, and reads back the prompts, the store's writes and keys, the paths
 * now held and the configure count. Picker tests create real folders with makeDir, because the
 * picker lists and checks the file system.
 */
#include "ControlDriver.h"
#include "DialogTestBed.h"
#include "FailingSettingsStore.h"
#include "app/widgets/frmDirSel.h"
#include "app/widgets/frmOptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <QtTest>

namespace {

// Exact text expected when OK is pressed with no game directory; it is shown with the exclamation
// icon.
const QString MustBeSet = QStringLiteral("The path to Duke3d.exe must be set before using Zentrel");
// Exact text expected when the dialog is cancelled at first start; it is shown with no icon.
const QString MustEnter = QStringLiteral("You must enter the path for Duke3d.exe before using Zentrel.");

// Puts text into the options dialog's named line edit, where the next OK or Cancel reads it.
void setText(frmOptions &dialog, const char *box, const QString &text)
{
    control<QLineEdit>(dialog, box)->setText(text);
}

// Returns the picker's "dirSel" entries in display order, so a test can compare the whole order,
// including the ".." entry.
QStringList listed(frmDirSel &dialog)
{
    QStringList out;
    auto *list = control<QListWidget>(dialog, "dirSel");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    // CON and Map paths are already held, yet the boxes stay empty until DukePath is set. All four
    // boxes are disabled, so only the browse buttons can change them, and OK is the default
    // button.
    void loadFillsOtherDirectoriesOnlyWithGameDirectory()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        bed.m.CONPath = "/cons";
        bed.m.MAPPath = "/maps";
        {
            frmOptions dialog(bed.m, bed.mainWindow);
            QCOMPARE(control<QLineEdit>(dialog, "txtOptDuke")->text(), QString());
            QCOMPARE(control<QLineEdit>(dialog, "txtOptCON")->text(), QString());
        }
        bed.m.DukePath = "/games/duke";
        frmOptions dialog(bed.m, bed.mainWindow);
        QCOMPARE(control<QLineEdit>(dialog, "txtOptDuke")->text(), QString("/games/duke"));
        QCOMPARE(control<QLineEdit>(dialog, "txtOptCON")->text(), QString("/cons"));
        // RTS was never set, so its box stays empty even once a game directory exists.
        QCOMPARE(control<QLineEdit>(dialog, "txtOptRTS")->text(), QString());
        QCOMPARE(control<QLineEdit>(dialog, "txtOptMap")->text(), QString("/maps"));
        for (const char *box : {"txtOptDuke", "txtOptCON", "txtOptRTS", "txtOptMap"})
            QVERIFY(!control<QLineEdit>(dialog, box)->isEnabled());
        QCOMPARE(control<QToolButton>(dialog, "cmdDukeDir")->accessibleName(), QString("Select Duke3d.exe Directory"));
        QVERIFY(control<QPushButton>(dialog, "cmdOptOk")->isDefault());
    }

    // With no game directory, OK refuses with one prompt, stores nothing and does not take the
    // typed Map path. The dialog still ends up hidden.
    void okWithoutGameDirectoryStoresNothing()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        frmOptions dialog(bed.m, bed.mainWindow);
        // The Map folder really exists, so the refusal can only come from the missing game
        // directory.
        setText(dialog, "txtOptMap", bed.makeDir("maps"));
        dialog.show();
        dialog.cmdOptOk_Click();
        QCOMPARE(bed.prompts.texts(), QStringList{MustBeSet});
        QCOMPARE(bed.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(store.writes, 0);
        QVERIFY(bed.m.MAPPath.isEmpty());
        QCOMPARE(bed.mainWindow.configured, 0);
        QVERIFY(!dialog.isVisible());
    }

    // Only the two directories that changed are written, Duke before RTS. The upper-case
    // DUKE3D.EXE is accepted, and the dialog ends Accepted.
    void okStoresChangedDirectoriesInOrder()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        const QString game = bed.makeDir("game", {"DUKE3D.EXE"});
        const QString rts = bed.makeDir("rts");
        frmOptions dialog(bed.m, bed.mainWindow);
        setText(dialog, "txtOptDuke", game);
        setText(dialog, "txtOptRTS", rts);
        dialog.cmdOptOk_Click();
        QVERIFY(bed.prompts.shown.isEmpty());
        // CON and Map were empty and stay empty, so no keys for them appear under Paths.
        QCOMPARE(store.keys("Paths"), (QStringList{"DukePath", "RTSPath"}));
        QCOMPARE(store.value("Paths", "DukePath"), game);
        QCOMPARE(bed.m.DukePath, game);
        QCOMPARE(bed.m.RTSPath, rts);
        QCOMPARE(bed.mainWindow.configured, 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // Paths that are valid but unchanged cause zero writes, yet the main window is still
    // configured once.
    void okWithUnchangedDirectoriesStoresNothingButConfigures()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        bed.m.DukePath = bed.makeDir("game", {"duke3d.exe"});
        bed.m.CONPath = bed.makeDir("cons");
        frmOptions dialog(bed.m, bed.mainWindow);
        dialog.cmdOptOk_Click();
        QCOMPARE(store.writes, 0);
        QCOMPARE(bed.mainWindow.configured, 1);
        QVERIFY(bed.prompts.shown.isEmpty());
    }

    // A configured row starts with a valid DukePath. The other rows start without one, which
    // counts as first start.
    void cancelOnFirstStartTellsThePlayer_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("first start, Cancel") << false << false;
        QTest::newRow("first start, Escape") << false << true;
        QTest::newRow("configured, Cancel") << true << false;
    }
    // Cancel and Escape both close the dialog without storing or configuring. Only at first start
    // is the player told, with MustEnter and no icon.
    void cancelOnFirstStartTellsThePlayer()
    {
        QFETCH(bool, configured);
        QFETCH(bool, byEscape);
        MemorySettingsStore store;
        DialogTestBed bed(store);
        if (configured)
            bed.m.DukePath = bed.makeDir("game", {"duke3d.exe"});
        frmOptions dialog(bed.m, bed.mainWindow);
        // The typed folder is valid, so the test shows that Cancel discards even an acceptable
        // edit.
        setText(dialog, "txtOptDuke", bed.makeDir("other", {"duke3d.exe"}));
        dialog.show();
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            control<QPushButton>(dialog, "cmdOptCancel")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(bed.prompts.texts(), configured ? QStringList() : QStringList{MustEnter});
        if (!configured)
            QCOMPARE(bed.prompts.shown[0].icon, Prompts::Icon::None);
        QCOMPARE(store.writes, 0);
        QCOMPARE(bed.mainWindow.configured, 0);
    }

    // A game directory typed long ago may have been unmounted or emptied since.
    void okRefusesGameDirectoryThatIsGone_data()
    {
        // A false dirExists means the path is never created. A true one means the folder exists
        // but holds only setup.exe.
        QTest::addColumn<bool>("dirExists");
        QTest::addColumn<QString>("expected");
        QTest::newRow("vanished") << false << "cannot be found";
        QTest::newRow("no duke3d.exe") << true << "Duke3d.exe does not exist in ";
    }
    // Unlike the no-directory case, this refusal keeps the dialog open. It names the path in one
    // exclamation prompt and leaves DukePath empty.
    void okRefusesGameDirectoryThatIsGone()
    {
        QFETCH(bool, dirExists);
        QFETCH(QString, expected);
        MemorySettingsStore store;
        DialogTestBed bed(store);
        // filePath only builds a name under the bed's folder, so "unmounted" never exists.
        const QString game = dirExists ? bed.makeDir("game", {"setup.exe"}) : bed.dir.filePath("unmounted");
        frmOptions dialog(bed.m, bed.mainWindow);
        setText(dialog, "txtOptDuke", game);
        dialog.show();
        dialog.cmdOptOk_Click();
        QCOMPARE(bed.prompts.shown.size(), 1);
        QVERIFY2(bed.prompts.shown[0].text.contains(expected), qPrintable(bed.prompts.shown[0].text));
        QVERIFY(bed.prompts.shown[0].text.contains(game));
        QCOMPARE(bed.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(store.writes, 0);
        QVERIFY(bed.m.DukePath.isEmpty());
        QCOMPARE(bed.mainWindow.configured, 0);
        QVERIFY(dialog.isVisible());
    }

    // A folder without write permission that holds the game is still stored and configured, with a
    // single warning naming it.
    void readOnlyGameDirectoryIsStoredWithOneWarning()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        const QString game = bed.makeDir("cdrom", {"DUKE3D.EXE"});
        // Only read and execute for the owner remain, which makes the game folder read-only.
        QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        frmOptions dialog(bed.m, bed.mainWindow);
        setText(dialog, "txtOptDuke", game);
        dialog.cmdOptOk_Click();
        // Write permission comes back before any check, so a failing QCOMPARE, which returns
        // early, cannot leave the folder read-only for cleanup.
        QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(store.value("Paths", "DukePath"), game);
        QCOMPARE(bed.prompts.shown.size(), 1);
        QVERIFY(bed.prompts.shown[0].text.contains("read-only"));
        QVERIFY(bed.prompts.shown[0].text.contains(game));
        QCOMPARE(bed.mainWindow.configured, 1);

        // Told once: an OK that leaves the directory as it is says nothing more.
        QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // A second dialog built from the now-stored path changes nothing on OK, so the prompt
        // count must stay at one.
        frmOptions again(bed.m, bed.mainWindow);
        again.cmdOptOk_Click();
        QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(bed.prompts.shown.size(), 1);
    }

    // The Duke and CON boxes both change, so two writes fail, but exactly one prompt carries the
    // store's reason.
    void failingStoreIsReported()
    {
        FailingSettingsStore store;
        DialogTestBed bed(store);
        const QString game = bed.makeDir("game", {"duke3d.exe"});
        frmOptions dialog(bed.m, bed.mainWindow);
        setText(dialog, "txtOptDuke", game);
        setText(dialog, "txtOptCON", game);
        dialog.cmdOptOk_Click();
        QCOMPARE(bed.prompts.shown.size(), 1);
        QVERIFY(bed.prompts.shown[0].text.contains(store.reason));
        QCOMPARE(bed.m.DukePath, game); // in effect for this run
        // Even though storing failed, DukePath holds the typed folder and the main window is
        // configured.
        QCOMPARE(bed.mainWindow.configured, 1);
    }

    // The Duke button opens the picker modally, so the picker is driven from a zero-delay timer
    // that runs inside the modal loop.
    void dukeButtonFillsGameDirectoryThroughSelectDirectory()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        const QString game = bed.makeDir("game", {"Duke3D.exe"});
        frmOptions dialog(bed.m, bed.mainWindow);
        bool seen = false;
        // A failed QVERIFY here returns only from the lambda. Because seen is set after the picker
        // check, a missing picker leaves seen false and the outer QVERIFY fails.
        QTimer::singleShot(0, [&] {
            auto *picker = qobject_cast<frmDirSel *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            seen = true;
            QVERIFY(picker->setCurrentPath(game));
            control<QPushButton>(*picker, "cmdOk")->click();
        });
        control<QToolButton>(dialog, "cmdDukeDir")->click();
        QVERIFY(seen);
        // The button sets the picker's mode to "Duke" before it opens the picker.
        QCOMPARE(bed.m.DirSelMode, QString("Duke"));
        QCOMPARE(control<QLineEdit>(dialog, "txtOptDuke")->text(), game);
        // Choosing a folder only fills the box; nothing reaches the store until OK.
        QCOMPARE(store.writes, 0); // only OK stores
    }

    // The file name is matched regardless of case. A folder holding only another .exe is refused.
    void selectDirectoryDukeModeNeedsDuke3dExe_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("upper case") << "DUKE3D.EXE" << true;
        QTest::newRow("lower case") << "duke3d.exe" << true;
        QTest::newRow("mixed case") << "Duke3d.Exe" << true;
        QTest::newRow("missing") << "commit.exe" << false;
    }
    // In Duke mode the picker's OK accepts only a folder that holds duke3d.exe. A refusal keeps
    // the picker open, leaves chosenPath empty and shows the exact message with the folder
    // appended.
    void selectDirectoryDukeModeNeedsDuke3dExe()
    {
        QFETCH(QString, file);
        QFETCH(bool, accepted);
        MemorySettingsStore store;
        DialogTestBed bed(store);
        const QString game = bed.makeDir("game", {file});
        bed.m.DirSelMode = "Duke";
        frmDirSel dialog(bed.m);
        dialog.show();
        QVERIFY(dialog.setCurrentPath(game));
        dialog.cmdOk_Click();
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(dialog.chosenPath(), accepted ? game : QString());
        if (accepted) {
            QVERIFY(bed.prompts.shown.isEmpty());
        } else {
            QCOMPARE(bed.prompts.texts(), QStringList{"Duke3d.exe does not exist in " + game});
            QCOMPARE(bed.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        }
    }

    // Con, Rts and Map accept any folder. An unknown mode such as "Art" accepts nothing, and shows
    // no prompt.
    void selectDirectoryOtherModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Con") << "Con" << true;
        QTest::newRow("Rts") << "Rts" << true;
        QTest::newRow("Map") << "Map" << true;
        QTest::newRow("unknown") << "Art" << false;
    }
    void selectDirectoryOtherModes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, accepted);
        MemorySettingsStore store;
        DialogTestBed bed(store);
        const QString start = bed.makeDir("maps");
        bed.m.DirSelMode = mode;
        // The second argument is the folder the picker starts in, which the next line checks.
        frmDirSel dialog(bed.m, start);
        QCOMPARE(dialog.currentPath(), start);
        dialog.show();
        dialog.cmdOk_Click();
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(dialog.chosenPath(), accepted ? start : QString());
        QVERIFY(bed.prompts.shown.isEmpty());
    }

    // Without a game directory, the home folder: the program's own folder holds no game.
    void selectDirectoryStartsAtGameOrHomeDirectory()
    {
        // HOME is pointed at a fresh folder so that the Duke-mode start without DukePath can be
        // checked. The start path passed to the constructor is expected to be ignored.
        MemorySettingsStore store;
        DialogTestBed bed(store);
        bed.makeDir("program");
        bed.m.DirSelMode = "Duke";
        // The real HOME is kept so it can be restored.
        const QByteArray realHome = qgetenv("HOME");
        qputenv("HOME", bed.makeDir("home").toLocal8Bit());
        {
            frmDirSel dialog(bed.m, bed.dir.filePath("ignored"));
            // HOME is restored right after construction and before the compare, so a failing
            // compare cannot leave the environment changed.
            qputenv("HOME", realHome);
            QCOMPARE(dialog.currentPath(), bed.dir.filePath("home"));
        }
        // With DukePath set, the picker opens there, and Cancel closes it with nothing chosen.
        bed.m.DukePath = bed.makeDir("game");
        frmDirSel dialog(bed.m);
        QCOMPARE(dialog.currentPath(), bed.m.DukePath);
        dialog.show();
        control<QPushButton>(dialog, "cmdCancel")->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.chosenPath(), QString());
    }

    // A folder highlighted with one click is the one OK takes; ".." highlighted leaves the listed one.
    void okTakesTheHighlightedFolder()
    {
        // top holds no duke3d.exe, so the absence of any prompt proves that OK checked the
        // highlighted "duke" folder, not the listed one.
        MemorySettingsStore store;
        DialogTestBed bed(store);
        const QString top = bed.makeDir("top");
        bed.makeDir("top/duke", {"DUKE3D.EXE"});
        bed.m.DirSelMode = "Duke";
        bed.m.DukePath = top;
        frmDirSel dialog(bed.m);
        dialog.show();
        auto *list = control<QListWidget>(dialog, "dirSel");
        // The row's rectangle is in viewport coordinates, so the click goes to its centre on the
        // list's viewport.
        const QRect row = list->visualItemRect(list->findItems("duke", Qt::MatchExactly).value(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        control<QPushButton>(dialog, "cmdOk")->click();
        QVERIFY(bed.prompts.shown.isEmpty());
        QCOMPARE(dialog.chosenPath(), top + "/duke");

        // Con mode accepts any folder, so only the highlighting decides what is chosen.
        bed.m.DirSelMode = "Con";
        frmDirSel again(bed.m, top + "/duke");
        again.show();
        auto *list2 = control<QListWidget>(again, "dirSel");
        // Row 0 is "..". Highlighting it must not make OK choose the parent folder.
        QTest::mouseClick(list2->viewport(), Qt::LeftButton, {}, list2->visualItemRect(list2->item(0)).center());
        QCOMPARE(list2->item(0)->text(), QString(".."));
        control<QPushButton>(again, "cmdOk")->click();
        QCOMPARE(again.chosenPath(), top + "/duke");
    }

    void selectDirectoryNavigates()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        // top holds one file and two folders whose names differ in case, to check ordering.
        const QString top = bed.makeDir("top", {"readme.txt"});
        bed.makeDir("top/Beta");
        bed.makeDir("top/alpha");
        bed.m.DirSelMode = "Con";
        frmDirSel dialog(bed.m, top);
        dialog.show();
        // Folders, then files, each in any case order.
        QCOMPARE(listed(dialog), (QStringList{"..", "alpha", "Beta", "readme.txt"}));

        // Enter opens the folder under the cursor; it does not press OK.
        auto *list = control<QListWidget>(dialog, "dirSel");
        list->setFocus();
        // Row 2 is "Beta", after ".." and "alpha".
        list->setCurrentRow(2);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.currentPath(), top + "/Beta");
        // Beta is empty, so only ".." is listed once it is opened.
        QCOMPARE(listed(dialog), QStringList{".."});

        control<QToolButton>(dialog, "cmdUp")->click();
        QCOMPARE(dialog.currentPath(), top);

        // setCurrentPath refuses a file and keeps the current folder.
        QVERIFY(!dialog.setCurrentPath(top + "/readme.txt"));
        QCOMPARE(dialog.currentPath(), top);
        // At the file-system root no ".." is listed and Up is disabled.
        QVERIFY(dialog.setCurrentPath("/"));
        QVERIFY(!listed(dialog).contains(".."));
        QVERIFY(!control<QToolButton>(dialog, "cmdUp")->isEnabled());
    }

    // The files show what a folder holds; a file highlighted leaves OK to the folder listed, and
    // choosing one chooses its folder, checked as OK checks it.
    void filesAreShownAndChooseTheirFolder()
    {
        // The picker starts in a folder without the game, in Duke mode.
        MemorySettingsStore store;
        DialogTestBed bed(store);
        const QString game = bed.makeDir("game", {"DUKE3D.EXE", "USER.CON"});
        bed.makeDir("game/Maps");
        const QString notGame = bed.makeDir("notgame", {"Setup.exe"});
        bed.m.DirSelMode = "Duke";
        bed.m.DukePath = notGame;
        frmDirSel dialog(bed.m);
        dialog.show();
        auto *list = control<QListWidget>(dialog, "dirSel");
        list->setFocus();
        // The row index is found from the listing, so the test does not depend on Setup.exe's
        // position.
        list->setCurrentRow(listed(dialog).indexOf("Setup.exe"));
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.currentPath(), notGame);
        // Return on a file runs the same check as OK on its folder, so the refusal names notGame
        // and the picker stays there.
        QCOMPARE(bed.prompts.texts(), QStringList{"Duke3d.exe does not exist in " + notGame});

        QVERIFY(dialog.setCurrentPath(game));
        // Folders come first, then files, with ".." leading.
        QCOMPARE(listed(dialog), (QStringList{"..", "Maps", "DUKE3D.EXE", "USER.CON"}));
        list->setCurrentRow(3);
        // Row 3 is USER.CON, a file, so the highlighted path is the folder it sits in.
        QCOMPARE(dialog.highlightedPath(), game);
        list->setCurrentRow(2);
        // Row 2 is DUKE3D.EXE, so Return chooses game, which passes the check and closes the
        // picker.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.chosenPath(), game);
    }
};

// QTEST_MAIN builds the application and runs each private slot, feeding every _data row to its
// test.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
