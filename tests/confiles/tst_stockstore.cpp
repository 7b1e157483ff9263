// The player's originals kept by Zentrel: captured once per game directory, never overwritten,
// found beside the program first, and a damaged copy never handed out.
#include "confiles/GrpDirectory.h"
#include "confiles/StockStore.h"
#include "platform/DiskFiles.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

void put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A GRP directory of these entries (sizes 0) and as many data bytes as asked.
QByteArray grp(const QStringList &names, int countOverride = -1)
{
    QByteArray out = "KenSilverman";
    char count[4];
    qToLittleEndian<quint32>(countOverride < 0 ? names.size() : countOverride, count);
    out.append(count, 4);
    for (const QString &name : names) {
        QByteArray entry = name.toLatin1().leftJustified(12, '\0', true);
        entry.append(QByteArray(4, '\0'));
        out += entry;
    }
    return out;
}

// The real disk, but a write to one of the named files fails as on a full disk.
struct FailingFiles : DiskFiles
{
    QStringList failing;
    QString why;
    bool write(const QString &path, const QByteArray &data) override
    {
        if (failing.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive)) {
            why = QStringLiteral("Could not save \"%1\": the disk is full.").arg(path);
            return false;
        }
        why.clear();
        return DiskFiles::write(path, data);
    }
    QString errorString() const override { return why.isEmpty() ? DiskFiles::errorString() : why; }
};

struct Game
{
    QTemporaryDir dir;
    // The files of a game directory in the letter case a DOS install leaves them.
    Game(const QByteArray &user = "user v1", const QByteArray &rts = "rts v1")
    {
        put(dir.filePath("USER.CON"), user);
        put(dir.filePath("Game.con"), "game v1");
        put(dir.filePath("defs.CON"), "defs v1");
        put(dir.filePath("DUKE.RTS"), rts);
    }
    QString path() const { return dir.path(); }
};

} // namespace

class TestStockStore : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    DiskFiles files;

    StockStore store(const QString &programDir = {}) { return StockStore(files, tmp.filePath("store"), programDir); }

private slots:
    void init() { QDir(tmp.filePath("store")).removeRecursively(); }

    void grpDirectoryTellsTheVersion_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("version"); // -1 none, 0 1.3d, 1 1.4/1.5
        QTest::newRow("1.4/1.5 lists E4L1.MAP") << grp({"E1L1.MAP", "E4L1.MAP", "GAME.CON"}) << 1;
        QTest::newRow("1.3d has no fourth episode") << grp({"E1L1.MAP", "E3L11.MAP"}) << 0;
        QTest::newRow("lower case name") << grp({"e4l1.map"}) << 1;
        QTest::newRow("count beyond the file") << grp({"E4L1.MAP"}, 1000) << -1;
        QTest::newRow("huge count") << grp({"E4L1.MAP"}, 0x7fffffff) << -1;
        QTest::newRow("too short") << QByteArray("KenSilverman") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
    }
    void grpDirectoryTellsTheVersion()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, version);
        QTemporaryDir game;
        put(game.filePath("Duke3D.grp"), file);
        const std::optional<bool> v15 = GrpDirectory::isVersion15(game.path());
        QCOMPARE(v15.has_value() ? int(*v15) : -1, version);
    }

    // The first sight of a game directory keeps its four files, byte for byte, under the stock
    // names of its version, in a set of its own; a later sight (after a swap-in changed them)
    // keeps nothing.
    void keptOnceAndNeverOverwritten()
    {
        Game game;
        put(game.dir.filePath("DUKE3D.GRP"), grp({"E4L1.MAP"}));
        StockStore s = store();
        const StockStore::Capture first = s.keep(game.path(), false);
        QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
        QVERIFY(first.newDirectory);
        QVERIFY(first.version15); // from the GRP, not the ticked version
        QCOMPARE(first.stored, (QStringList{"KVuserp.dat", "KVgamep.dat", "KVdefsp.dat", "KVDukep.dat"}));
        QVERIFY(s.isKept(game.path()));
        const QString set = s.setDir(game.path(), true);
        QVERIFY(set.startsWith(tmp.filePath("store/")));
        QCOMPARE(bytes(set + "/KVuserp.dat"), QByteArray("user v1"));
        QCOMPARE(bytes(set + "/KVDukep.dat"), QByteArray("rts v1"));
        const StockStore::Manifest manifest = s.manifest(game.path(), true);
        QCOMPARE(manifest.entries.size(), 4);
        QCOMPARE(manifest.entries[0].sha256,
                 QCryptographicHash::hash("user v1", QCryptographicHash::Sha256).toHex());
        QCOMPARE(manifest.entries[0].source, game.dir.filePath("USER.CON"));

        put(game.dir.filePath("USER.CON"), "swapped in");
        for (bool ticked : {false, true}) {
            const StockStore::Capture again = s.keep(game.path() + "/", ticked); // however written
            QVERIFY(!again.newDirectory && again.stored.isEmpty() && again.error.isEmpty());
        }
        QCOMPARE(bytes(*s.find(game.path(), StockNames::Role::User, true)), QByteArray("user v1"));

        // A second directory of that version keeps all of its own, beside the first one's.
        Game other("user v2", "rts v2");
        QVERIFY(!s.isKept(other.path()));
        const StockStore::Capture second = s.keep(other.path(), true);
        QCOMPARE(second.stored.size(), 4);
        QVERIFY(s.setDir(other.path(), true) != set);
        QCOMPARE(bytes(*s.find(other.path(), StockNames::Role::User, true)), QByteArray("user v2"));
        QCOMPARE(bytes(*s.find(game.path(), StockNames::Role::User, true)), QByteArray("user v1"));
        QVERIFY(!s.find(QString(), StockNames::Role::User, true));
    }

    // Without a GRP the version ticked at that moment decides; a file the directory does not have
    // is recorded as such, and the set is whole without it.
    void noGrpTakesTheTickedVersion()
    {
        QTemporaryDir game;
        put(game.filePath("user.con"), "u");
        StockStore s = store();
        const StockStore::Capture c = s.keep(game.path(), false);
        QVERIFY(!c.version15);
        QCOMPARE(c.stored, QStringList{"KVuser.dat"});
        QVERIFY(s.isKept(game.path()));
        const StockStore::Lookup gameCon = s.find(game.path(), StockNames::Role::Game, false);
        QVERIFY(!gameCon);
        QVERIFY2(gameCon.problem.contains("had no GAME.CON"), qPrintable(gameCon.problem));
    }

    // A keep cut short (a full disk, an unwritable store) leaves the set unfinished, so nothing may
    // be replaced yet; the next keep takes only what is missing, from files nobody has changed.
    void anUnfinishedKeepIsFinishedLater_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("a copy") << "KVgame.dat";
        QTest::newRow("the manifest") << "manifest";
    }
    void anUnfinishedKeepIsFinishedLater()
    {
        QFETCH(QString, failing);
        Game game;
        FailingFiles failingFiles;
        failingFiles.failing << failing;
        StockStore s(failingFiles, tmp.filePath("store"), QString());
        const StockStore::Capture first = s.keep(game.path(), false);
        QVERIFY2(first.error.contains("the disk is full"), qPrintable(first.error));
        QVERIFY(!s.isKept(game.path()));

        failingFiles.failing.clear();
        const StockStore::Capture second = s.keep(game.path(), false);
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        QVERIFY(s.isKept(game.path()));
        if (failing == "KVgame.dat")
            QCOMPARE(second.stored, QStringList{"KVgame.dat"});
        for (const auto &[role, data] : {std::pair{StockNames::Role::User, QByteArray("user v1")},
                                         std::pair{StockNames::Role::Game, QByteArray("game v1")}})
            QCOMPARE(bytes(*s.find(game.path(), role, false)), data);
    }

    // A copy installed beside the program is found first; a kept copy that no longer matches its
    // manifest, or is gone, is never handed out, and the lookup says which and where.
    void lookupOrderAndDamagedCopies()
    {
        Game game;
        QTemporaryDir program;
        StockStore s = store(program.path());
        s.keep(game.path(), false);
        const QString set = s.setDir(game.path(), false);
        QCOMPARE(*s.find(game.path(), StockNames::Role::User, false), set + "/KVuser.dat");
        put(program.filePath("KVUSER.DAT"), "installed");
        QCOMPARE(*s.find(game.path(), StockNames::Role::User, false), program.filePath("KVUSER.DAT"));

        put(set + "/KVgame.dat", "tampered");
        const StockStore::Lookup changed = s.find(game.path(), StockNames::Role::Game, false);
        QVERIFY(!changed);
        QVERIFY2(changed.problem.contains("no longer matches") && changed.problem.contains(set + "/KVgame.dat"),
                 qPrintable(changed.problem));
        QVERIFY(QFile::remove(set + "/KVDuke.dat"));
        const StockStore::Lookup gone = s.find(game.path(), StockNames::Role::Rts, false);
        QVERIFY2(gone.problem.contains("is gone") && gone.problem.contains("DUKE.RTS"), qPrintable(gone.problem));
        QVERIFY(s.find(game.path(), StockNames::Role::Defs, false));
        QVERIFY(s.describe(game.path(), false).contains("DEFS.CON"));
        QVERIFY(!s.describe(game.path(), false).contains("GAME.CON"));
        QVERIFY(s.describe(game.path(), true).startsWith("No originals of version 1.4/1.5"));
    }

    // The earlier layout, one set per version: every copy moves to the set of the directory it was
    // kept from, byte for byte; a directory it names without copies of its own keeps its files as
    // they are now; the old list stays under another name.
    void theOldLayoutIsTakenOver()
    {
        Game first, second("user of the second", "rts of the second");
        const QString old = tmp.filePath("store/13d");
        StockStore::Manifest manifest;
        manifest.directories << first.path() << second.path();
        const char *names[] = {"KVuser.dat", "KVgame.dat", "KVdefs.dat", "KVDuke.dat"};
        const char *sources[] = {"USER.CON", "Game.con", "defs.CON", "DUKE.RTS"};
        const QByteArray kept[] = {"user v1", "game v1", "defs v1", "rts v1"};
        for (int i = 0; i < 4; ++i) {
            put(old + '/' + names[i], kept[i]);
            manifest.entries << StockStore::Entry{names[i], kept[i].size(),
                                                  QCryptographicHash::hash(kept[i], QCryptographicHash::Sha256).toHex(),
                                                  QDateTime::currentDateTimeUtc(), first.dir.filePath(sources[i])};
        }
        put(old + "/manifest", StockStore::writeManifest(manifest));
        // Both have been changed by swap-ins since.
        put(first.dir.filePath("USER.CON"), "swapped in");

        StockStore s = store();
        QVERIFY(s.takeOverOldLayout().isEmpty());
        QVERIFY(s.takeOverOldLayout().isEmpty()); // once is enough; twice does nothing
        QVERIFY(!QFile::exists(old + "/manifest"));
        QVERIFY(QFile::exists(old + "/manifest.taken-over"));
        QVERIFY(s.isKept(first.path()));
        QVERIFY(s.keep(first.path(), false).stored.isEmpty());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(bytes(*s.find(first.path(), StockNames::AllRoles[i], false)), kept[i]);
        QVERIFY(!s.isKept(second.path()));
        QCOMPARE(s.keep(second.path(), false).stored.size(), 4);
        QCOMPARE(bytes(*s.find(second.path(), StockNames::Role::User, false)), QByteArray("user of the second"));
    }

    // Paths that read the same once made safe still get folders of their own.
    void directoryKeysNeverCollide()
    {
        const QStringList paths{"/games/duke 3d", "/games/duke_3d", "/games/duke/3d", "/games/DUKE 3D",
                                "/" + QString(300, u'x'), "/" + QString(300, u'x') + "y"};
        QStringList keys;
        for (const QString &path : paths) {
            const QString key = StockStore::directoryKey(path);
            QVERIFY2(key.size() <= 64 && !key.contains('/') && !key.startsWith('.'), qPrintable(key));
            keys << key;
        }
        keys.removeDuplicates();
        QCOMPARE(keys.size(), paths.size());
        QVERIFY(StockStore::directoryKey("/games/duke 3d").startsWith("games_duke_3d-"));
    }

    // Paths with tabs, line breaks, % and blanks at the end go through the manifest unchanged;
    // damaged lines are dropped.
    void manifestRoundTrip()
    {
        StockStore::Manifest m;
        m.directories << "/games/duke\t3d%\n" << "/games/Duke " << " ";
        m.absent << "KVdefs.dat" << "odd\tname";
        m.entries << StockStore::Entry{"KVuser.dat", 7, QByteArray(64, 'a'),
                                       QDateTime(QDate(2026, 12, 10), QTime(13, 0), Qt::UTC), "/games/a\tb/USER.CON "};
        const QByteArray text = StockStore::writeManifest(m) + "file\tbroken\n\nfile\tX\t-1\tzz\tt\ts\n";
        const StockStore::Manifest back = StockStore::parseManifest(text);
        QCOMPARE(back.directories, m.directories);
        QCOMPARE(back.absent, m.absent);
        QCOMPARE(back.entries.size(), 1);
        QCOMPARE(back.entries[0].source, m.entries[0].source);
        QCOMPARE(back.entries[0].captured, m.entries[0].captured);
    }
};

QTEST_GUILESS_MAIN(TestStockStore)
#include "tst_stockstore.moc"
