// How DOSBox shows and runs the game, as stored in the [DOSBox] section, hand-typed values too.
#include "MemorySettingsStore.h"

#include "launch/DosBoxLook.h"

#include <QtTest>

class TestDosBoxLook : public QObject
{
    Q_OBJECT
private slots:
    void load_data()
    {
        QTest::addColumn<QStringList>("stored"); // key=value lines of [DOSBox]
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("aspect");
        QTest::addColumn<int>("cycles");
        // With an empty store load gives these values: not its own settings, windowed, scale 3,
        // aspect on and cycles 0; the other rows fall back to them for every key they leave out.
        QTest::newRow("nothing stored: Zentrel's defaults") << QStringList() << false << false << 3 << true << 0;
        QTest::newRow("as the page writes them")
            << QStringList{"OwnSettings=No", "FullScreen=Yes", "WindowScale=5", "Aspect=No", "Cycles=60000"} << false
            << true << 5 << false << 60000;
        // Blanks around a value and any letter case are accepted; WindowScale and Aspect are not
        // stored here, so they still read 3 and true.
        QTest::newRow("hand-typed: letter case and blanks")
            << QStringList{"OwnSettings= yes ", "FullScreen=YES", "Cycles= 20000 "} << true << true << 3 << true << 20000;
        // Each unreadable value falls back to its own default alone: a scale of 99, an Aspect of 1
        // and a Cycles of auto all read as if unset.
        QTest::newRow("hand-typed nonsense reads as the defaults")
            << QStringList{"FullScreen=perhaps", "WindowScale=99", "Aspect=1", "Cycles=auto"} << false << false << 3
            << true << 0;
        // A stored number below what load accepts reads as 0, the same as no Cycles key.
        QTest::newRow("cycles too small for the game") << QStringList{"Cycles=10"} << false << false << 3 << true << 0;
    }
    void load()
    {
        QFETCH(QStringList, stored);
        MemorySettingsStore store;
        // section('=', 0, 0) is the key before the first '=' and section('=', 1) is everything
        // after it, blanks included, so load itself must trim " yes " and " 20000 ".
        for (const QString &line : std::as_const(stored))
            store.setValue("DOSBox", line.section('=', 0, 0), line.section('=', 1));
        const DosBoxLook look = DosBoxLook::load(store);
        QTEST(look.ownSettings, "own");
        QTEST(look.fullScreen, "fullScreen");
        QTEST(look.windowScale, "scale");
        QTEST(look.aspect, "aspect");
        QTEST(look.cycles, "cycles");
    }

    // Nothing is written for choices the store already reads as; a change is written and read back.
    void saveWritesChangesOnly()
    {
        MemorySettingsStore store;
        // A default look matches what an empty store reads, so saving it must leave the store's
        // write count at 0.
        QVERIFY(DosBoxLook().save(store));
        QCOMPARE(store.writes, 0);
        DosBoxLook look;
        look.cycles = 45000;
        look.fullScreen = true;
        QVERIFY(look.save(store));
        QCOMPARE(DosBoxLook::load(store), look);
        QCOMPARE(store.value("DOSBox", "Cycles"), QStringLiteral("45000"));
        QCOMPARE(store.value("DOSBox", "FullScreen"), QStringLiteral("Yes"));
    }

    void whatDosBoxIsTold()
    {
        DosBoxLook look;
        // With default choices the display keeps cycles at 0.
        const auto display = look.display(2.0, QSize(3840, 2100));
        QVERIFY(display);
        QCOMPARE(display->window, QSize(1920, 1440));
        QCOMPARE(display->cycles, 0);
        look.ownSettings = true;
        // Once ownSettings is set, display() returns nothing at all.
        QVERIFY(!look.display(2.0, QSize(3840, 2100)));
    }
};

QTEST_MAIN(TestDosBoxLook)
#include "tst_dosboxlook.moc"
