/*
 * Builds a temporary home folder holding game copies at store-like, Wine, plain, too-deep and
 * hidden places, plus links that lead outside home or back up the tree. initTestCase runs one
 * InstalledGameSearch over the usual places under that home and keeps its result and stoppedEarly
 * flag for the later slots, so it must run before them. Those slots check that each folder is
 * found at most once, that none is reached through a link, and which copies are found. Other slots
 * give searches a passed deadline or a folder limit, or places that don't exist. The rest call
 * InstalledCopy::examine on one folder and check its version, file state and changed names.
 */
#include "InstalledGameTree.h"

#include "confiles/InstalledCopy.h"
#include "confiles/InstalledGameSearch.h"
#include "platform/linux/UsualGamePlaces.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace InstalledGameTree;

// Declaring these enum types lets them be QTest data columns compared by QTEST in whatACopyHolds.
Q_DECLARE_METATYPE(InstalledCopy::Version)
Q_DECLARE_METATYPE(InstalledCopy::Files)

namespace {

// QFile::link fails when the folder that will hold the link is missing, so the parent path is
// created first; only the link's result is returned, so a failed mkpath shows up as a failed link.
bool link(const QString &target, const QString &at)
{
    QDir().mkpath(QFileInfo(at).absolutePath());
    return QFile::link(target, at);
}

} // namespace

// A made-up home folder with copies where the stores, Wine and players put them, and copies
// the search must not reach.
class TestInstalledGames : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // Absolute path of the fake home; results are compared against canonical paths beneath it.
    QString home;
    // Folders the shared search returned, filled once in initTestCase.
    QStringList found;
    // Starts true, so theTreeIsSearchedToItsEnd fails if the search in initTestCase never got to
    // set it.
    bool stoppedEarly = true;

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        home = QFileInfo(root.filePath("home/player")).absoluteFilePath();
        QVERIFY(QDir().mkpath(home));
        const QString h = home + '/';
        QVERIFY(makeCopy(h + "GOG Games/Duke Nukem 3D Atomic Edition"));
        QVERIFY(makeCopy(h + ".local/share/Steam/steamapps/common/Duke Nukem 3D/gameroot"));
        // Steam's usual link to its own folder: the same copy, found once.
        QVERIFY(link(h + ".local/share/Steam", h + ".steam/steam"));
        QVERIFY(makeCopy(h + "Games/duke-nukem-3d/drive_c/GOG Games/Duke Nukem 3D"));
        QVERIFY(makeCopy(h + ".wine/drive_c/DUKE3D", "DUKE3D.EXE", false));
        QVERIFY(makeCopy(h + "dos/duke3d", "duke3d.exe", false, {{"user.con", "define MAXPLAYERHEALTH 999\r\n"}},
                         "duke3d.grp"));
        // A copy outside the home folder, reachable only through links: out of bounds.
        QVERIFY(makeCopy(root.filePath("elsewhere/duke")));
        QVERIFY(link(root.filePath("elsewhere/duke"), h + "linked-duke"));
        QVERIFY(link(root.filePath("elsewhere"), h + "stuff/elsewhere"));
        // A link back up the tree.
        QVERIFY(link(h + "cycle", h + "cycle/a/back"));
        QVERIFY(makeCopy(h + "Downloads/duke/DUKE3D")); // three levels below home: the last searched
        QVERIFY(makeCopy(h + "deep/a/b/duke3d"));       // four
        QVERIFY(makeCopy(h + ".hidden/duke3d"));    // hidden folders are not home-search places

        // The usual places under this home; the system's own folders stay out of the test.
        QList<GamePlace> places;
        for (const GamePlace &place : UsualGamePlaces::under(home))
            if (place.path.startsWith(home))
                places << place;
        // Constructed without a deadline or folder limit; its defaults must let this whole tree be
        // searched, as theTreeIsSearchedToItsEnd checks.
        InstalledGameSearch search;
        found = search.run(places);
        stoppedEarly = search.stoppedEarly();
    }

    void theTreeIsSearchedToItsEnd()
    {
        QVERIFY(!stoppedEarly);
        // A deduplicated copy differs from found if any folder is listed twice, as the Steam copy
        // would be if also reached through .steam/steam.
        QStringList once = found;
        once.removeDuplicates();
        QCOMPARE(once, found);
    }

    void copies_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("isFound");
        QTest::newRow("GOG-like") << "GOG Games/Duke Nukem 3D Atomic Edition" << true;
        QTest::newRow("Steam-like, in its gameroot") << ".local/share/Steam/steamapps/common/Duke Nukem 3D/gameroot"
                                                      << true;
        QTest::newRow("Wine prefix under ~/Games") << "Games/duke-nukem-3d/drive_c/GOG Games/Duke Nukem 3D" << true;
        QTest::newRow("C:\\DUKE3D of ~/.wine") << ".wine/drive_c/DUKE3D" << true;
        QTest::newRow("plain folder, lower-case names") << "dos/duke3d" << true;
        QTest::newRow("as deep as home is searched") << "Downloads/duke/DUKE3D" << true;
        QTest::newRow("too deep") << "deep/a/b/duke3d" << false;
        QTest::newRow("hidden folder") << ".hidden/duke3d" << false;
    }
    void copies()
    {
        QFETCH(QString, folder);
        QFETCH(bool, isFound);
        // canonicalFilePath resolves links in the expected path, so found is expected to hold
        // canonical paths.
        QCOMPARE(found.contains(QFileInfo(home + '/' + folder).canonicalFilePath()), isFound);
    }

    void linksLeadNowhere()
    {
        for (const QString &dir : std::as_const(found)) {
            QVERIFY2(dir.startsWith(home + '/'), qPrintable(dir));
            QVERIFY2(!dir.contains("/elsewhere/") && !dir.contains("linked-duke") && !dir.contains("/.steam/"),
                     qPrintable(dir));
        }
        // Six: the rows of copies_data expected to be found; the elsewhere copy, the deep and
        // hidden copies and paths through links are not counted.
        QCOMPARE(found.size(), 6);
    }

    // The search stops without a clock: a deadline already passed, or the folders counted out.
    void limitsStopTheSearchAndSaySo()
    {
        // Depth 3: Downloads/duke/DUKE3D is three levels below home and still found,
        // deep/a/b/duke3d is four.
        const QList<GamePlace> places{{home, 3}};
        // QDeadlineTimer(0) has already expired, so the search returns nothing and reports
        // stopping early.
        InstalledGameSearch late{QDeadlineTimer(0)};
        QVERIFY(late.run(places).isEmpty());
        QVERIFY(late.stoppedEarly());

        // The second argument caps the folders counted; 3 is fewer than this tree holds, so the
        // search ends early.
        InstalledGameSearch few{QDeadlineTimer(QDeadlineTimer::Forever), 3};
        few.run(places);
        QVERIFY(few.stoppedEarly());

        InstalledGameSearch enough{QDeadlineTimer(QDeadlineTimer::Forever), 100000};
        QCOMPARE(enough.run(places).size(), 3); // GOG, dos, Downloads; the rest are deeper or hidden
        QVERIFY(!enough.stoppedEarly());
    }

    void placesThatAreNotThereAreNoFault()
    {
        InstalledGameSearch search;
        // A missing folder, a * pattern that matches nothing and an empty path all give an empty
        // result, and none counts as stopping early.
        QVERIFY(search.run({{root.filePath("none"), 3}, {root.filePath("none/*/drive_c"), 3}, {QString(), 1}})
                    .isEmpty());
        QVERIFY(!search.stoppedEarly());
    }

    void whatACopyHolds_data()
    {
        QTest::addColumn<bool>("withGrp");
        QTest::addColumn<bool>("version15");
        QTest::addColumn<QList<Entry>>("loose");
        QTest::addColumn<InstalledCopy::Version>("version");
        QTest::addColumn<InstalledCopy::Files>("files");
        QTest::addColumn<QStringList>("changed");
        // Indexes 0 to 3 of stock are used as USER.CON, GAME.CON, DEFS.CON and DUKE.RTS in the
        // rows below.
        const QList<Entry> stock = grpEntries(true);
        using V = InstalledCopy::Version;
        using F = InstalledCopy::Files;
        QTest::newRow("1.4/1.5, no loose files") << true << true << QList<Entry>{} << V::V15 << F::Original
                                                 << QStringList{};
        QTest::newRow("1.3d, loose files as in the GRP")
            << true << false << QList<Entry>{stock[0], stock[1], stock[2], stock[3]} << V::V13d << F::Original
            << QStringList{};
        QByteArray sameSize = stock[0].second;
        // One byte changed keeps the size, so only the content tells the file from its GRP entry;
        // the changed name is expected in upper case although the file is written as user.con.
        sameSize[3] = 'X';
        QTest::newRow("changed, same size, lower-case names")
            << true << true << QList<Entry>{{"user.con", sameSize}, {"Game.Con", stock[1].second}} << V::V15
            << F::Changed << QStringList{"USER.CON"};
        // A one-byte DUKE.RTS and a DEFS.CON two bytes longer differ in size; the expected list
        // puts DEFS.CON before DUKE.RTS.
        QTest::newRow("changed sizes")
            << true << true << QList<Entry>{{"DUKE.RTS", "x"}, {"DEFS.CON", stock[2].second + "//"}} << V::V15
            << F::Changed << QStringList{"DEFS.CON", "DUKE.RTS"};
        // Without a GRP neither the version nor the file state is known, even with a loose file
        // present.
        QTest::newRow("no GRP") << false << true << QList<Entry>{stock[0]} << V::Unknown << F::Unknown
                                << QStringList{};
    }
    void whatACopyHolds()
    {
        QFETCH(bool, withGrp);
        QFETCH(bool, version15);
        QFETCH(QList<Entry>, loose);
        QTemporaryDir dir;
        QVERIFY(makeCopy(dir.path(), "DUKE3D.EXE", version15, loose, withGrp ? "DUKE3D.GRP" : QString()));
        const InstalledCopy copy = InstalledCopy::examine(dir.path());
        QCOMPARE(copy.directory, dir.path());
        // QTEST compares against the current row's column of that name.
        QTEST(copy.version, "version");
        QTEST(copy.files, "files");
        QTEST(copy.changed, "changed");
    }

    // A GRP whose data stops short, or that lacks the entry, cannot vouch for a loose file: the
    // copy is not called original, and a file that differs is still named.
    void aGrpThatCannotCompareVouchesForNothing()
    {
        QTemporaryDir dir;
        const QList<Entry> stock = grpEntries(false);
        QVERIFY(makeCopy(dir.path(), "DUKE3D.EXE", false, {stock[3]}, QString()));
        QVERIFY(write(dir.filePath("DUKE3D.GRP"), grp(stock).chopped(60))); // into DUKE.RTS's data
        InstalledCopy copy = InstalledCopy::examine(dir.path());
        // The cut GRP still gives version 1.3d, but DUKE.RTS cannot be compared, so the file state
        // stays Unknown.
        QCOMPARE(copy.version, InstalledCopy::Version::V13d);
        QCOMPARE(copy.files, InstalledCopy::Files::Unknown);

        QList<Entry> withoutRts = stock;
        // Index 3 is DUKE.RTS, so this GRP no longer lists the loose file that is present.
        withoutRts.removeAt(3);
        QVERIFY(write(dir.filePath("DUKE3D.GRP"), grp(withoutRts)));
        copy = InstalledCopy::examine(dir.path());
        QCOMPARE(copy.files, InstalledCopy::Files::Unknown);

        // USER.CON is listed in the GRP and now differs, so the copy turns Changed and only
        // USER.CON is named, while DUKE.RTS stays unverifiable.
        QVERIFY(write(dir.filePath("USER.CON"), "define MAXPLAYERHEALTH 1\r\n"));
        copy = InstalledCopy::examine(dir.path());
        QCOMPARE(copy.files, InstalledCopy::Files::Changed);
        QCOMPARE(copy.changed, QStringList{"USER.CON"});
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestInstalledGames)
#include "tst_installedgames.moc"
