/*
 * Drives the preferences dialog (frmPrefs) over a DialogTestBed and a settings store, which may be
 * a MemorySettingsStore or one whose writes all fail. The tests check how stored Prefs, Network
 * and DOSBox values appear in the dialog, which entries OK writes and in what order, and that
 * Cancel writes nothing. They also check that store failures, bad network input and desktop limits
 * are reported. Each test fills the store or the preferences before it builds the dialog, because
 * the dialog reads them when constructed. It then acts on controls found by object name and reads
 * back the store's entries and write count, the prompts and the preferences. The DOSBox page test
 * gives the platform a FakeGameRunner whose tables decide which programs are found and how each
 * identifies itself.
 */
#include "ControlDriver.h"
#include "DialogTestBed.h"
#include "FailingSettingsStore.h"
#include "FakeGameRunner.h"
#include "app/widgets/frmPrefs.h"
#include "launch/DosBoxLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QGroupBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

namespace {

// Reads whether the named check box is ticked.
bool ticked(frmPrefs &dialog, const char *box)
{
    return control<QCheckBox>(dialog, box)->isChecked();
}

// setChecked emits toggled when the state changes, so controls that follow this box are enabled or
// disabled as if the player had clicked it.
void tick(frmPrefs &dialog, const char *box, bool on)
{
    control<QCheckBox>(dialog, box)->setChecked(on);
}

// Section, key as first written, and value of every entry, in writing order.
QStringList written(const MemorySettingsStore &store)
{
    // Each entry becomes "section/key=value", for example "Prefs/Splash=Yes".
    QStringList out;
    for (const auto &e : store.entries)
        out << e.section + "/" + e.key + "=" + e.value;
    return out;
}

} // namespace

class TestPrefs : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsStoredValues_data()
    {
        // The same value goes into all five keys. An empty value stores no keys at all.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("splashTicked");
        QTest::addColumn<bool>("othersTicked"); // CONpref, RTSpref, CloseDosWin, HideDosWin
        // A missing key means no return of the originals at exit, so its box shows unticked. The
        // splash shows for anything but "No", and its box says so.
        QTest::newRow("empty") << "" << true << false;
        // Only the exact "Yes" ticks the other four boxes; "yes" and other text leave them
        // unticked.
        QTest::newRow("Yes") << "Yes" << true << true;
        // Only "No" unticks the splash box.
        QTest::newRow("No") << "No" << false << false;
        QTest::newRow("garbage") << "yes please" << true << false;
        QTest::newRow("lower case") << "yes" << true << false;
    }
    // LoadPreferences copies the store into the preferences, which the dialog then shows.
    void loadShowsStoredValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, splashTicked);
        QFETCH(bool, othersTicked);
        MemorySettingsStore store;
        if (!value.isEmpty())
            for (const char *key : {"Splash", "CONpref", "RTSpref", "CloseDosWin", "HideDosWin"})
                store.setValue("Prefs", key, value);
        DialogTestBed bed(store);
        bed.m.LoadPreferences();
        frmPrefs dialog(bed.m);
        QCOMPARE(ticked(dialog, "chkPsplash"), splashTicked);
        for (const char *box : {"chkPCon", "chkPrts", "chkCloseDosWin", "chkHideDosWin"})
            QVERIFY2(ticked(dialog, box) == othersTicked, box);
    }

    void loadSelectsLaunchPreference_data()
    {
        // Values 0 to 3 select the entry with that index. Surrounding spaces are ignored, and
        // anything else leaves the combo with no selection, which is index -1.
        QTest::addColumn<QString>("dukeWin"); // as stored; empty: not read yet
        QTest::addColumn<int>("index");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("3 typed with spaces") << " 3 " << 3;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("4") << "4" << -1;
        QTest::newRow("garbage") << "Closed" << -1;
    }
    void loadSelectsLaunchPreference()
    {
        QFETCH(QString, dukeWin);
        QFETCH(int, index);
        MemorySettingsStore store;
        DialogTestBed bed(store);
        // An empty dukeWin skips loading, so DukeWin keeps whatever default the preferences start
        // with.
        if (!dukeWin.isEmpty()) {
            // Read from a store of its own: whatever the OK writes shows in the dialog's.
            MemorySettingsStore stored;
            stored.setValue("Prefs", "DukeWin", dukeWin);
            StoredPreferences::load(stored, bed.m.prefs);
        }
        // Kept so the test can show that OK leaves DukeWin exactly as it was loaded.
        const LaunchWindow before = bed.m.prefs.DukeWin;
        frmPrefs dialog(bed.m);
        auto *combo = control<QComboBox>(dialog, "cmbDukeWin");
        // There are four launch choices, and index 2 is "Minimized to Tray".
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(2), QString("Minimized to Tray"));
        QCOMPARE(combo->currentIndex(), index);

        // No selection, or the one there was, writes no Launch Preference.
        dialog.cmdOk_Click();
        // An empty value means OK never wrote DukeWin to the dialog's own store.
        QCOMPARE(store.value("Prefs", "DukeWin"), QString());
        QCOMPARE(bed.m.prefs.DukeWin, before);
    }

    // "Closed" says beside the box what becomes of the files chosen for the game.
    void closedSaysTheChosenFilesStay()
    {
        // With Closed selected, a note explains what happens to the game's chosen files, and the
        // combo's tooltip repeats it. Selecting another entry hides the note but leaves some
        // tooltip in place.
        MemorySettingsStore store;
        DialogTestBed bed(store);
        bed.m.prefs.DukeWin = LaunchWindow::Closed;
        frmPrefs dialog(bed.m);
        // isVisible is true only for a shown dialog, so it must be shown before the note is
        // checked.
        dialog.show();
        auto *note = dialog.findChild<QLabel *>("lblClosedNote");
        QVERIFY(note && note->isVisible());
        QVERIFY2(note->text().contains("stay in the game directory") && note->text().contains("next time Zentrel exits"),
                 qPrintable(note->text()));
        auto *combo = control<QComboBox>(dialog, "cmbDukeWin");
        QCOMPARE(combo->toolTip(), note->text());
        combo->setCurrentIndex(0);
        QVERIFY(!note->isVisible());
        QVERIFY(!combo->toolTip().isEmpty());
    }

    // The first start skips LoadPreferences, so every preference but DukeWin is still empty.
    void okOnFirstRunWritesInOrder()
    {
        // Only DukeWin is set, to Normal, and it is not written on OK because it did not change.
        // The five other Prefs keys are all written, in a fixed order.
        MemorySettingsStore store;
        DialogTestBed bed(store);
        bed.m.prefs.DukeWin = LaunchWindow::Normal;
        frmPrefs dialog(bed.m);
        QVERIFY(!ticked(dialog, "chkPCon") && !ticked(dialog, "chkPrts"));
        tick(dialog, "chkCloseDosWin", true);
        control<QPushButton>(dialog, "cmdOk")->click();
        // An OK the player gave without touching the return boxes stores "No" for both.
        QCOMPARE(written(store), (QStringList{"Prefs/Splash=Yes", "Prefs/CONpref=No", "Prefs/RTSpref=No",
                                              "Prefs/CloseDosWin=Yes", "Prefs/HideDosWin=No"}));
        // OK also updates the preferences themselves, not just the store.
        QVERIFY(bed.m.prefs.CloseDosWin && !bed.m.prefs.HideDosWin && !bed.m.prefs.CONpref);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // DukeWin changed and is written first, as its index. CloseDosWin and HideDosWin are unchanged
    // and already stored, so they are skipped. Splash, CONpref and RTSpref are written whether or
    // not they changed.
    void okWritesOnlyChangedLaunchAndDosWindowValues()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        Preferences &prefs = bed.m.prefs;
        prefs.DukeWin = LaunchWindow::Normal;
        prefs.CloseDosWin = true;
        prefs.HideDosWin = false;
        prefs.closeDosWinStored = prefs.hideDosWinStored = true; // as Zentrel wrote them
        prefs.Splash = SplashChoice::Show;
        prefs.CONpref = prefs.RTSpref = true;
        frmPrefs dialog(bed.m);
        // Index 2 becomes LaunchWindow::Tray and is stored as "2".
        control<QComboBox>(dialog, "cmbDukeWin")->setCurrentIndex(2);
        tick(dialog, "chkPCon", false);
        // Unticking the splash box becomes SplashChoice::Skip and is stored as "No".
        tick(dialog, "chkPsplash", false);
        dialog.cmdOk_Click();
        QCOMPARE(written(store), (QStringList{"Prefs/DukeWin=2", "Prefs/Splash=No", "Prefs/CONpref=No",
                                              "Prefs/RTSpref=Yes"}));
        QCOMPARE(prefs.DukeWin, LaunchWindow::Tray);
        QCOMPARE(prefs.Splash, SplashChoice::Skip);
        QVERIFY(!prefs.CONpref);
    }

    // The key is read back as "CONPref", a different capitalisation from the stored "CONpref". The
    // test passes only if keys match regardless of case and a single entry remains.
    void conPrefTickedKeepsOneKey()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        store.setValue("Prefs", "CONpref", "No");
        bed.m.prefs.CONpref = false;
        frmPrefs dialog(bed.m);
        tick(dialog, "chkPCon", true);
        dialog.cmdOk_Click();
        QCOMPARE(store.keys("Prefs").filter("conpref", Qt::CaseInsensitive).size(), 1);
        QCOMPARE(store.value("Prefs", "CONPref"), QString("Yes"));
    }

    // Escape after changing the combo and a box leaves the store untouched and the preferences as
    // they were, including hideDosWinStored.
    void cancelWritesNothing()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        bed.m.prefs.DukeWin = LaunchWindow::Minimised;
        frmPrefs dialog(bed.m);
        dialog.show();
        control<QComboBox>(dialog, "cmbDukeWin")->setCurrentIndex(3);
        tick(dialog, "chkHideDosWin", true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(store.writes, 0);
        QCOMPARE(bed.m.prefs.DukeWin, LaunchWindow::Minimised);
        QVERIFY(!bed.m.prefs.HideDosWin && !bed.m.prefs.hideDosWinStored);
    }

    // Every write fails, yet only one exclamation prompt, carrying the store's reason, is shown.
    // Splash still reads Show afterwards.
    void failingStoreIsReportedOnce()
    {
        FailingSettingsStore store;
        DialogTestBed bed(store);
        frmPrefs dialog(bed.m);
        dialog.cmdOk_Click();
        QCOMPARE(bed.prompts.shown.size(), 1);
        QVERIFY(bed.prompts.shown[0].text.contains(store.reason));
        QCOMPARE(bed.prompts.shown[0].icon, Prompts::Icon::Exclamation);
        QCOMPARE(bed.m.prefs.Splash, SplashChoice::Show);
    }

    // The five labels Image1_0 to Image1_4 each need a picture and an accessible name.
    void picturesAreDrawn()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        frmPrefs dialog(bed.m);
        for (int i = 0; i < 5; ++i) {
            auto *image = control<QLabel>(dialog, qPrintable(QString("Image1_%1").arg(i)));
            QVERIFY(!image->pixmap().isNull());
            QVERIFY(!image->accessibleName().isEmpty());
        }
    }

    // With SupervisionUnavailable empty no note exists. When it is set, the note sits in the
    // frmStealth group and joins the reason into one sentence, with the reason's first letter
    // lowered.
    void stealthBoxesSayWhenSupervisionIsUnavailable()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        {
            frmPrefs dialog(bed.m);
            QVERIFY(!dialog.findChild<QLabel *>("lblStealthUnavailable"));
        }
        bed.m.SupervisionUnavailable = "This desktop has no X11 display.";
        frmPrefs dialog(bed.m);
        auto *note = dialog.findChild<QGroupBox *>("frmStealth")->findChild<QLabel *>("lblStealthUnavailable");
        QVERIFY(note);
        QVERIFY(note->text().endsWith("here: this desktop has no X11 display.")); // one sentence
    }

    // The network settings: shown as stored, refused before anything is stored when DOSBox's
    // shell could not take them, kept in [Network] when good.
    void networkSettings()
    {
        // The store starts with the Join role, a host and a port, which the dialog must show; the
        // host box is editable because the role is Join.
        MemorySettingsStore store;
        store.setValue("Network", "Role", "Join");
        store.setValue("Network", "Host", "duke-lan");
        store.setValue("Network", "Port", "21313");
        DialogTestBed bed(store);
        {
            frmPrefs dialog(bed.m);
            QVERIFY(control<QRadioButton>(dialog, "optNetJoin")->isChecked());
            QCOMPARE(control<QLineEdit>(dialog, "txtNetHost")->text(), QStringLiteral("duke-lan"));
            QVERIFY(control<QLineEdit>(dialog, "txtNetHost")->isEnabled());
            QCOMPARE(control<QLineEdit>(dialog, "txtNetPort")->text(), QStringLiteral("21313"));

            // The write count is taken after construction, so only writes caused by OK are
            // compared.
            const int writes = store.writes;
            // "a>b" is refused before anything is written, and the dialog stays open.
            control<QLineEdit>(dialog, "txtNetHost")->setText("a>b");
            // The dialog is shown so that its staying open can be seen through isVisible.
            dialog.show();
            control<QPushButton>(dialog, "cmdOk")->click();
            QCOMPARE(bed.prompts.shown.size(), 1);
            QCOMPARE(bed.prompts.shown[0].icon, Prompts::Icon::Exclamation);
            QVERIFY(dialog.isVisible()); // stays open, nothing stored
            QCOMPARE(store.writes, writes);

            control<QLineEdit>(dialog, "txtNetHost")->setText("192.168.1.20");
            // 70000 is beyond the largest TCP port, 65535, so it is refused with a second prompt
            // and still nothing is written.
            control<QLineEdit>(dialog, "txtNetPort")->setText("70000");
            control<QPushButton>(dialog, "cmdOk")->click();
            QCOMPARE(bed.prompts.shown.size(), 2);
            QCOMPARE(store.writes, writes);

            // With a good host and port, OK closes the dialog.
            control<QLineEdit>(dialog, "txtNetPort")->setText("21314");
            control<QPushButton>(dialog, "cmdOk")->click();
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(store.value("Network", "Host"), QStringLiteral("192.168.1.20"));
        QCOMPARE(store.value("Network", "Port"), QStringLiteral("21314"));
        QCOMPARE(store.value("Network", "Role"), QStringLiteral("Join"));

        // Choosing Host disables the host box, and OK stores the Host role.
        frmPrefs again(bed.m);
        control<QRadioButton>(again, "optNetHost")->setChecked(true);
        QVERIFY(!control<QLineEdit>(again, "txtNetHost")->isEnabled());
        control<QPushButton>(again, "cmdOk")->click();
        QCOMPARE(store.value("Network", "Role"), QStringLiteral("Host"));
    }

    // The DOSBox page offers the DOSBoxes installed under their usual names, each as it names
    // itself, and any other program the player chooses; OK keeps the choice and how DOSBox
    // shows and runs the game.
    void dosBoxPage()
    {
        MemorySettingsStore store;
        DialogTestBed bed(store);
        FakeGameRunner runner;
        bed.platform.runner = &runner;
        // Each pair holds a name and the path it is found at. The dialog's first list holds only
        // the first two, and the staging path appears only after it is chosen.
        runner.dosBoxPaths = {{"", "/usr/bin/dosbox"}, {"dosbox-x", "/usr/bin/dosbox-x"},
                              {"/opt/staging/dosbox", "/opt/staging/dosbox"}, {"/opt/odd", "/opt/odd"}};
        // /opt/odd has no identity, so it serves later as a program that does not say what it is.
        runner.dosBoxIdentities = {{"/usr/bin/dosbox", {DosBoxKind::Classic, "0.74-3"}},
                                   {"/usr/bin/dosbox-x", {DosBoxKind::X, "2025.02.01"}},
                                   {"/opt/staging/dosbox", {DosBoxKind::Staging, "0.82.0"}}};
        // Collects a combo box's item texts in order.
        const auto items = [](QComboBox *box) {
            QStringList out;
            for (int i = 0; i < box->count(); ++i)
                out << box->itemText(i);
            return out;
        };
        {
            frmPrefs dialog(bed.m);
            QVERIFY(control<QTabWidget>(dialog, "tabPrefs"));
            auto *program = control<QComboBox>(dialog, "cmbDosBox");
            // Each entry reads kind and version, an em dash, then the path.
            QCOMPARE(items(program), (QStringList{"DOSBox 0.74-3 \u2014 /usr/bin/dosbox",
                                                  "DOSBox-X 2025.02.01 \u2014 /usr/bin/dosbox-x"}));
            QCOMPARE(program->currentIndex(), 0);
            // Defaults: aspect correction on and maximum cycles, which leaves the cycles spin box
            // disabled.
            QVERIFY(control<QCheckBox>(dialog, "chkAspect")->isChecked());
            QVERIFY(control<QRadioButton>(dialog, "optCyclesMax")->isChecked());
            QVERIFY(!control<QSpinBox>(dialog, "spnCycles")->isEnabled());

            // Ticking "my own settings" leaves every other choice to them.
            tick(dialog, "chkDosBoxOwn", true);
            for (const char *name : {"chkFullScreen", "cmbWindowScale", "chkAspect", "optCyclesFixed"})
                QVERIFY2(!control<QWidget>(dialog, name)->isEnabled(), name);
            tick(dialog, "chkDosBoxOwn", false);
            // A full screen has no window size.
            tick(dialog, "chkFullScreen", true);
            QVERIFY(!control<QComboBox>(dialog, "cmbWindowScale")->isEnabled());
            tick(dialog, "chkFullScreen", false);

            // A file that is no program is refused; another DOSBox joins the list.
            bed.prompts.chosenPaths.enqueue("/home/me/notes.txt");
            control<QPushButton>(dialog, "cmdDosBoxChoose")->click();
            QCOMPARE(bed.prompts.shown.size(), 1);
            QVERIFY(bed.prompts.shown[0].text.contains("/home/me/notes.txt is not a program that can be run"));
            // The refused file adds nothing to the list.
            QCOMPARE(program->count(), 2);
            bed.prompts.chosenPaths.enqueue("/opt/staging/dosbox");
            control<QPushButton>(dialog, "cmdDosBoxChoose")->click();
            // The chosen program is identified as DOSBox Staging, added to the list and selected,
            // and the note beside it names it.
            QCOMPARE(program->currentText(), QStringLiteral("DOSBox Staging 0.82.0 \u2014 /opt/staging/dosbox"));
            QVERIFY(control<QLabel>(dialog, "lblDosBoxAbout")->text().contains("DOSBox Staging"));

            // Index 1 is dosbox-x.
            program->setCurrentIndex(1);
            control<QRadioButton>(dialog, "optCyclesFixed")->setChecked(true);
            control<QSpinBox>(dialog, "spnCycles")->setValue(30000);
            control<QComboBox>(dialog, "cmbWindowScale")->setCurrentIndex(3); // 4 x
            control<QPushButton>(dialog, "cmdOk")->click();
        }
        // The stored value is the name "dosbox-x", not its path.
        QCOMPARE(store.value("Paths", "DOSBox"), QStringLiteral("dosbox-x"));
        // DosBoxLook::load reads the look settings back from the same store, where OK wrote them.
        const DosBoxLook look = DosBoxLook::load(store);
        QCOMPARE(look.cycles, 30000);
        QCOMPARE(look.windowScale, 4);
        QVERIFY(!look.fullScreen && look.aspect && !look.ownSettings);

        // A stored program that is gone, or one that does not say what it is, is shown as such.
        store.setValue("Paths", "DOSBox", "/gone/dosbox");
        {
            frmPrefs dialog(bed.m);
            // A stored program that cannot be found is shown with "(not found)" after its path.
            QCOMPARE(control<QComboBox>(dialog, "cmbDosBox")->currentText(), QStringLiteral("/gone/dosbox (not found)"));
            QVERIFY(control<QLabel>(dialog, "lblDosBoxAbout")->text().contains("not installed"));
        }
        store.setValue("Paths", "DOSBox", "/opt/odd");
        {
            frmPrefs dialog(bed.m);
            // A program with no identity is shown as its bare path.
            QCOMPARE(control<QComboBox>(dialog, "cmbDosBox")->currentText(), QStringLiteral("/opt/odd"));
            QVERIFY(control<QLabel>(dialog, "lblDosBoxAbout")->text().contains("did not say which DOSBox"));
            const int writes = store.writes;
            control<QPushButton>(dialog, "cmdOk")->click();
            // The stored DOSBox path is kept as it was.
            QCOMPARE(store.value("Paths", "DOSBox"), QStringLiteral("/opt/odd"));
            QCOMPARE(store.writes, writes + 3); // the splash and the two returns, always written
        }
    }

    // What the desktop cannot do is said beside the choices it concerns.
    void desktopNotes_data()
    {
        // Each row sets the bed's desktop limits and lists the note texts expected in label order.
        QTest::addColumn<bool>("noTray");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("frontUnknown");
        QTest::addColumn<QString>("unavailable");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("all there") << false << false << false << "" << QStringList{};
        QTest::newRow("no tray") << true << false << false << ""
                                 << QStringList{"No system tray on this desktop: Zentrel minimises instead"};
        QTest::newRow("no tray, Wayland")
            << true << true << false << ""
            << QStringList{"No system tray on this desktop, and on Wayland a minimised Zentrel could not come back: "
                           "\u201cMinimized\u201d and \u201cMinimized to Tray\u201d leave the window as it is."};
        QTest::newRow("no front window") << false << false << true << ""
                                         << QStringList{"This window manager does not say which window is in front, so "
                                                        "the game's window cannot be hidden when you switch away "
                                                        "from it."};
        QTest::newRow("no X11")
            << false << true << false
            << "This Wayland session offers no X11 display (Xwayland), so Zentrel cannot hide or close the game's window."
            << QStringList{"Hiding and closing the game's window is not available here: this Wayland session offers "
                           "no X11 display (Xwayland), so Zentrel cannot hide or close the game's window."};
    }
    // Reads up to three note labels in a fixed order and skips any that do not exist, so a desktop
    // with no limits expects an empty list.
    void desktopNotes()
    {
        QFETCH(bool, noTray);
        QFETCH(bool, wayland);
        QFETCH(bool, frontUnknown);
        QFETCH(QString, unavailable);
        QFETCH(QStringList, notes);
        MemorySettingsStore store;
        DialogTestBed bed(store);
        bed.m.SystemTrayMissing = noTray;
        bed.m.WaylandWindows = wayland;
        bed.m.FrontWindowUnknown = frontUnknown;
        bed.m.SupervisionUnavailable = unavailable;
        frmPrefs dialog(bed.m);
        QStringList shown;
        for (const char *name : {"lblNoTray", "lblNoFrontWindow", "lblStealthUnavailable"})
            if (auto *label = dialog.findChild<QLabel *>(QLatin1String(name)))
                shown << label->text();
        QCOMPARE(shown, notes);
    }
};

// QTEST_MAIN builds the application and runs each private slot, feeding every _data row to its
// test.
QTEST_MAIN(TestPrefs)
#include "tst_prefs.moc"
