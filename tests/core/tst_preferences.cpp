// The preferences between the settings file and Zentrel: what each stored word reads as, the
// defaults a first read writes, and what the Preferences dialog's OK writes back, under which
// spelling and when.
#include "FailingSettingsStore.h"
#include "MemorySettingsStore.h"

#include "core/Preferences.h"

#include <QtTest>

namespace {

// Logs every write as "Key=value", the key spelled as the caller spelled it.
class RecordingStore : public MemorySettingsStore
{
public:
    // Every key written, as "Key=value", in call order.
    QStringList log;
    bool setValue(const QString &section, const QString &key, const QString &value) override
    {
        // Logged before the write is passed on, so the key keeps the caller's spelling.
        log << key + QLatin1Char('=') + value;
        return MemorySettingsStore::setValue(section, key, value);
    }
};

// Splits each entry at its first '=': section(…, 1) runs to the end, so "a=b=c" gives the key "a"
// and the value "b=c".
void put(SettingsStore &store, const QStringList &entries)
{
    for (const QString &entry : entries)
        store.setValue(QStringLiteral("Prefs"), entry.section(QLatin1Char('='), 0, 0),
                       entry.section(QLatin1Char('='), 1));
}

// [Prefs] as it stands, in writing order and first spelling.
QStringList prefsSection(const MemorySettingsStore &store)
{
    QStringList out;
    // Kept in the store's entry order, and only the [Prefs] section is included.
    for (const auto &e : store.entries)
        if (e.section == QLatin1String("Prefs"))
            out << e.key + QLatin1Char('=') + e.value;
    return out;
}

// Every typed value on one line, so a failure shows them all; "*" marks a DOS window tick the
// store does not hold in Zentrel's own words.
QString describe(const Preferences &p)
{
    // Indexed by int(p.Splash), so this order must follow SplashChoice's.
    static const char *const splash[] = {"first start", "show", "skip"};
    // For example, a tick that is off and not stored in Zentrel's words shows as "0*".
    const auto tick = [](bool on, bool stored) {
        return QString::number(on) + QLatin1String(stored ? "" : "*");
    };
    // An empty LastVersion shows as "none", while a stored but unreadable one shows as 0.
    return QStringLiteral("splash %1, launch %2, hide %3, close %4, con %5, rts %6, version %7")
        .arg(QLatin1String(splash[int(p.Splash)]))
        .arg(int(p.DukeWin))
        .arg(tick(p.HideDosWin, p.hideDosWinStored), tick(p.CloseDosWin, p.closeDosWinStored))
        .arg(p.CONpref)
        .arg(p.RTSpref)
        .arg(p.LastVersion ? QString::number(*p.LastVersion) : QStringLiteral("none"));
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void load_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("read");
        // An empty list means the read writes nothing.
        QTest::addColumn<QStringList>("defaults"); // written by the read, in this order

        // An empty store reads as defaults and writes DukeWin, then CloseDosWin, then HideDosWin.
        QTest::newRow("nothing stored")
            << QStringList{} << "splash first start, launch 0, hide 0, close 0, con 0, rts 0, version none"
            << QStringList{"DukeWin=0", "CloseDosWin=No", "HideDosWin=No"};
        // CONPref and CONpref are both read as the same key. Each value appears once in its "yes"
        // and once in its "no" form across this row and the next.
        QTest::newRow("Zentrel's words, one way")
            << QStringList{"Splash=Yes",  "DukeWin=2",  "HideDosWin=Yes", "CloseDosWin=No",
                           "CONPref=Yes", "RTSpref=No", "LastVersion=15"}
            << "splash show, launch 2, hide 1, close 0, con 1, rts 0, version 15" << QStringList{};
        // "13d" reads as version 13.
        QTest::newRow("Zentrel's words, the other way")
            << QStringList{"Splash=No",  "DukeWin=3",   "HideDosWin=No",  "CloseDosWin=Yes",
                           "CONpref=No", "RTSpref=Yes", "LastVersion=13d"}
            << "splash skip, launch 3, hide 0, close 1, con 0, rts 1, version 13" << QStringList{};
        // Only the Launch Preference and the version are read past spaces typed around them.
        QTest::newRow("typed by hand")
            << QStringList{"Splash=yes please", "DukeWin= 1 ", "HideDosWin=yes",  "CloseDosWin= Yes",
                           "CONpref=YES",       "RTSpref=1",   "LastVersion= 15 "}
            << "splash show, launch 1, hide 0*, close 0*, con 0, rts 0, version 15" << QStringList{};
        // DukeWin 7 reads as -1 and "1.5x" as version 0. DukeWin is present, so only the two
        // missing ticks are written.
        QTest::newRow("launch preference none of the four, unreadable version")
            << QStringList{"DukeWin=7", "LastVersion=1.5x"}
            << "splash first start, launch -1, hide 0, close 0, con 0, rts 0, version 0"
            << QStringList{"CloseDosWin=No", "HideDosWin=No"};
        // Each of these launch values reads as -1. With all three keys present, nothing is
        // written.
        for (const char *dukeWin : {"-1", "4", "Closed", "03x", " "})
            QTest::addRow("launch preference '%s'", dukeWin)
                << QStringList{QStringLiteral("DukeWin=") + dukeWin, "CloseDosWin=No", "HideDosWin=No"}
                << "splash first start, launch -1, hide 0, close 0, con 0, rts 0, version none"
                << QStringList{};
        QTest::newRow("blank version: none yet")
            << QStringList{"DukeWin=0", "CloseDosWin=No", "HideDosWin=No", "LastVersion=  "}
            << "splash first start, launch 0, hide 0, close 0, con 0, rts 0, version none" << QStringList{};
    }
    void load()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, read);
        QFETCH(QStringList, defaults);
        RecordingStore store;
        put(store, stored);
        // Cleared after setup, so the log holds only what load itself writes.
        store.log.clear();
        Preferences prefs;
        QVERIFY(StoredPreferences::load(store, prefs));
        QCOMPARE(describe(prefs), read);
        QCOMPARE(store.log, defaults);
    }

    // The dialog's OK against what was read: the keys written, in order and spelling, and a
    // second read of the store gives what Zentrel now holds.
    void saveChoices_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("readFirst"); // else nothing was read (a first start) but DukeWin 0
        QTest::addColumn<Preferences>("chosen");
        QTest::addColumn<QStringList>("written");
        // In every row CONpref is written as CONPref when Yes and as CONpref when No. The final
        // check in saveChoices makes sure the store still holds a single entry for it.
        const QStringList zentrels = {"Splash=Yes",      "DukeWin=0",  "HideDosWin=No",
                                      "CloseDosWin=Yes", "CONpref=No", "RTSpref=Yes"};
        // Splash, CONpref and RTSpref are written even when unchanged. An unchanged DukeWin and
        // unchanged ticks are not written.
        QTest::newRow("nothing changed") << zentrels << true
                                         << Preferences{.Splash = SplashChoice::Show,
                                                        .DukeWin = LaunchWindow::Normal,
                                                        .CloseDosWin = true,
                                                        .RTSpref = true}
                                         << QStringList{"Splash=Yes", "CONpref=No", "RTSpref=Yes"};
        // Changed values come out in this order: DukeWin first, then the three always written,
        // then CloseDosWin before HideDosWin.
        QTest::newRow("everything changed") << zentrels << true
                                            << Preferences{.Splash = SplashChoice::Skip,
                                                           .DukeWin = LaunchWindow::Closed,
                                                           .HideDosWin = true,
                                                           .CONpref = true}
                                            << QStringList{"DukeWin=3",  "Splash=No",      "CONPref=Yes",
                                                           "RTSpref=No", "CloseDosWin=No", "HideDosWin=Yes"};
        // An Unknown launch choice writes no DukeWin, so the stored 1 stays.
        QTest::newRow("no launch choice keeps the one there is")
            << QStringList{"DukeWin=1", "HideDosWin=No", "CloseDosWin=No"} << true
            << Preferences{.Splash = SplashChoice::Show, .DukeWin = LaunchWindow::Unknown}
            << QStringList{"Splash=Yes", "CONpref=No", "RTSpref=No"};
        // The chosen ticks equal what was read (off), yet are written because the stored words
        // were not Zentrel's own.
        QTest::newRow("hand-typed DOS window words are written over")
            << QStringList{"DukeWin=0", "HideDosWin=yes", "CloseDosWin=maybe"} << true
            << Preferences{.Splash = SplashChoice::Show, .DukeWin = LaunchWindow::Normal}
            << QStringList{"Splash=Yes", "CONpref=No", "RTSpref=No", "CloseDosWin=No", "HideDosWin=No"};
        // Nothing was read, so both ticks are written as well.
        QTest::newRow("first start: the DOS window ticks are written")
            << QStringList{} << false
            << Preferences{.Splash = SplashChoice::Show, .DukeWin = LaunchWindow::Normal}
            << QStringList{"Splash=Yes", "CONpref=No", "RTSpref=No", "CloseDosWin=No", "HideDosWin=No"};
    }
    void saveChoices()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, readFirst);
        QFETCH(Preferences, chosen);
        QFETCH(QStringList, written);
        RecordingStore store;
        put(store, stored);
        Preferences prefs;
        if (readFirst)
            QVERIFY(StoredPreferences::load(store, prefs));
        else
            prefs.DukeWin = LaunchWindow::Normal; // as the first start sets it
        store.log.clear();

        QVERIFY(StoredPreferences::saveChoices(store, prefs, chosen));
        QCOMPARE(store.log, written);
        QCOMPARE(prefs.Splash, chosen.Splash);
        QCOMPARE(prefs.HideDosWin, chosen.HideDosWin);
        QCOMPARE(prefs.CloseDosWin, chosen.CloseDosWin);
        QCOMPARE(prefs.CONpref, chosen.CONpref);
        QCOMPARE(prefs.RTSpref, chosen.RTSpref);
        // With Unknown, prefs keeps the DukeWin it had, which need not equal the chosen value.
        if (chosen.DukeWin != LaunchWindow::Unknown)
            QCOMPARE(prefs.DukeWin, chosen.DukeWin);

        Preferences again;
        StoredPreferences::load(store, again);
        // A fresh read must give back exactly what prefs now holds in memory.
        QCOMPARE(describe(again), describe(prefs));
        // One key for both spellings of CONpref.
        QCOMPARE(prefsSection(store).filter(QStringLiteral("conpref="), Qt::CaseInsensitive).size(), 1);
    }

    void lastVersionRoundTrip()
    {
        MemorySettingsStore store;
        Preferences prefs;
        // One prefs object is carried through both rounds, so the second save overwrites the
        // first.
        for (const bool version15 : {true, false}) {
            QVERIFY(StoredPreferences::saveLastVersion(store, prefs, version15));
            // Version 15 is stored as "15" and the other as "13d", which reads back as 13.
            QCOMPARE(store.value("Prefs", "LastVersion"), version15 ? QString("15") : QString("13d"));
            Preferences again;
            StoredPreferences::load(store, again);
            QCOMPARE(again.LastVersion, prefs.LastVersion);
            QCOMPARE(again.LastVersion, std::optional<int>(version15 ? 15 : 13));
        }
    }

    // A store that cannot save (a full disk): every routine says so, and the values are in
    // effect for the run all the same.
    void failedWritesAreReported()
    {
        FailingSettingsStore store;
        Preferences prefs;
        QVERIFY(!StoredPreferences::saveSplashShown(store, prefs));
        // The value takes effect even though the write failed.
        QCOMPARE(prefs.Splash, SplashChoice::Show);
        // The store holds nothing, so load tries to write defaults, fails and returns false.
        // DukeWin 0 is still in effect.
        QVERIFY(!StoredPreferences::load(store, prefs));
        QCOMPARE(describe(prefs), "splash show, launch 0, hide 0, close 0, con 0, rts 0, version none");

        const Preferences chosen{.Splash = SplashChoice::Skip,
                                 .DukeWin = LaunchWindow::Tray,
                                 .HideDosWin = true,
                                 .CloseDosWin = true,
                                 .CONpref = true,
                                 .RTSpref = true};
        QVERIFY(!StoredPreferences::saveChoices(store, prefs, chosen));
        // saveChoices failed, but every chosen value is still held in prefs.
        QCOMPARE(describe(prefs), "splash skip, launch 2, hide 1, close 1, con 1, rts 1, version none");
        QVERIFY(!StoredPreferences::saveLastVersion(store, prefs, true));
        QCOMPARE(prefs.LastVersion, std::optional<int>(15));

        // Nothing missing, nothing written: a read alone does not fail.
        QVERIFY(StoredPreferences::load(store, prefs));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
