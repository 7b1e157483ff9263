/*
 * Exercises DiskFiles, which finds each path in whatever letter case it has on disk and then
 * reads, writes, copies, removes and lists through that spelling. A replaced file keeps its disk
 * name, modes and symbolic links, and a write clears stale temporaries only of its own file.
 * Read-only means the owner's write bit. Failures leave the old file untouched and put the path in
 * errorString. DirectoryEntries::names is checked against Qt's own listing, and list takes DOS
 * wildcards. Each test works in its own QTemporaryDir with a fresh DiskFiles, so no state carries
 * between tests.
 */
#include "platform/DiskFiles.h"
#include "platform/DirectoryEntries.h"

#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Failure returns a marker instead of an empty array, so a missing file can never match expected
// contents.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A QVERIFY failure here records the failure but returns only from this helper; the test itself
// carries on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// The listing includes hidden entries and is sorted case-sensitively, so upper-case names precede
// lower-case ones. Tests use it to prove that no second spelling or leftover entry exists.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestDiskFiles : public QObject
{
    Q_OBJECT
private slots:
    void resolvesLetterCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<bool>("isFile");
        QTest::addColumn<bool>("isDir");
        QTest::newRow("upper on disk") << "user.con" << "USER.CON" << true << false;
        QTest::newRow("exact") << "USER.CON" << "USER.CON" << true << false;
        QTest::newRow("lower on disk") << "GAME.CON" << "game.con" << true << false;
        QTest::newRow("mixed on disk") << "defs.con" << "Defs.Con" << true << false;
        // When several names match, the exact spelling is preferred.
        QTest::newRow("exact wins over other case") << "Mixed.txt" << "Mixed.txt" << true << false;
        QTest::newRow("exact wins, upper") << "MIXED.TXT" << "MIXED.TXT" << true << false;
        // "mixed.TXT" matches both Mixed.txt and MIXED.TXT, and neither is exact. MIXED.TXT sorts
        // first because 'I' (0x49) comes before 'i' (0x69).
        QTest::newRow("no exact: first in name order") << "mixed.TXT" << "MIXED.TXT" << true << false;
        QTest::newRow("directory") << "MAPS" << "Maps" << false << true;
        // A name not on disk resolves to itself, and both exists and dirExists are false.
        QTest::newRow("missing keeps spelling") << "New.con" << "New.con" << false << false;
        // A trailing separator keeps the asked spelling as is, and the path counts only as a
        // folder.
        QTest::newRow("trailing separator") << "Maps/" << "Maps/" << false << true;
    }
    void resolvesLetterCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, resolved);
        QFETCH(bool, isFile);
        QFETCH(bool, isDir);
        QTemporaryDir dir;
        // Each file holds its own name, so a read shows which of two case variants was taken.
        for (const char *name : {"USER.CON", "game.con", "Defs.Con", "Mixed.txt", "MIXED.TXT"})
            writeFile(dir.filePath(name), name);
        QVERIFY(QDir(dir.path()).mkdir("Maps"));

        DiskFiles files;
        QCOMPARE(files.resolve(dir.filePath(asked)), dir.filePath(resolved));
        QCOMPARE(files.exists(dir.filePath(asked)), isFile);
        QCOMPARE(files.dirExists(dir.filePath(asked)), isDir);
        if (isFile)
            QCOMPARE(files.read(dir.filePath(asked)).value_or("<none>"), readFile(dir.filePath(resolved)));
    }

    // A folder "duke" and a file "DUKE" share one name in different cases. exists finds the file,
    // dirExists finds the folder, and read takes the file.
    void fileAndFolderOfOneNameInOtherCases()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("duke"));
        writeFile(dir.filePath("DUKE"), "file");
        DiskFiles files;
        QVERIFY(files.exists(dir.filePath("Duke")));
        QVERIFY(files.dirExists(dir.filePath("Duke")));
        QCOMPARE(files.read(dir.filePath("Duke")).value_or("<none>"), QByteArray("file"));
    }

    void writesAndCopiesReplaceTheExistingEntry()
    {
        QTemporaryDir game, mine;
        writeFile(game.filePath("USER.CON"), "stock");
        writeFile(mine.filePath("User.con"), "mine");
        DiskFiles files;

        // The source is resolved too: USER.CON is found as User.con. The target is written under
        // the existing disk name USER.CON, not as a second entry.
        QVERIFY(files.copy(mine.filePath("USER.CON"), game.filePath("User.con")));
        QCOMPARE(entries(game.path()), QStringList{"USER.CON"});
        QCOMPARE(readFile(game.filePath("USER.CON")), QByteArray("mine"));

        QVERIFY(files.write(game.filePath("user.con"), "written"));
        QCOMPARE(entries(game.path()), QStringList{"USER.CON"});
        QCOMPARE(readFile(game.filePath("USER.CON")), QByteArray("written"));

        QVERIFY(files.copy(game.filePath("USER.CON"), game.filePath("user.con"))); // onto itself
        QCOMPARE(readFile(game.filePath("USER.CON")), QByteArray("written"));

        // A target with no match on disk is created in the spelling given.
        QVERIFY(files.copy(game.filePath("user.con"), game.filePath("KVuser.con"))); // new file: given name
        QCOMPARE(entries(game.path()), (QStringList{"KVuser.con", "USER.CON"}));

        // remove resolves letter case like every other call.
        QVERIFY(files.remove(game.filePath("kvUSER.CON")));
        QCOMPARE(entries(game.path()), QStringList{"USER.CON"});
    }

    // A write or copy over a game file first clears the stale leftovers of interrupted writes of
    // that file (as it stands on disk), and of no other; a player's own copies stay.
    void writesClearStaleTemporariesOfTheirFile()
    {
        QTemporaryDir game;
        writeFile(game.filePath("DUKE3D.CFG"), "old");
        // The leftovers are backdated 600 seconds, so they are not recent files.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
        // The candidates are a temporary of the config, a temporary of COMMIT.DAT, and a
        // look-alike name without the temporary pattern.
        for (const char *name : {".zentrel~ab12cd34ef~DUKE3D.CFG", ".zentrel~ab12cd34ef~COMMIT.DAT", "DUKE3D.CFG.Ab12Cd"}) {
            writeFile(game.filePath(name), "x");
            QFile f(game.filePath(name));
            // The file must be open before setFileTime can change its times.
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        DiskFiles files;
        QVERIFY(files.write(game.filePath("duke3d.cfg"), "new"));
        // Only the config's temporary is gone. The file keeps its disk name, DUKE3D.CFG, although
        // it was asked for as duke3d.cfg.
        QCOMPARE(entries(game.path()), (QStringList{".zentrel~ab12cd34ef~COMMIT.DAT", "DUKE3D.CFG", "DUKE3D.CFG.Ab12Cd"}));
        QVERIFY(files.copy(game.filePath("DUKE3D.CFG"), game.filePath("commit.dat")));
        // The copy to a new commit.dat clears the COMMIT.DAT leftover. The look-alike survives
        // both operations.
        QCOMPARE(entries(game.path()), (QStringList{"DUKE3D.CFG", "DUKE3D.CFG.Ab12Cd", "commit.dat"}));
    }

    // A replaced file keeps its modes; a new one gets those the umask gives; a write to a link
    // replaces the file it names and leaves the link.
    void replacingKeepsModesAndLinks()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath("DUKE3D.CFG"), real = dir.filePath("real.con"), link = dir.filePath("USER.CON");
        writeFile(kept, "old");
        QVERIFY(::chmod(QFile::encodeName(kept).constData(), 0640) == 0);
        writeFile(real, "old");
        // The target is relative, so it resolves to real.con in the same folder as the link.
        QVERIFY(QFile::link("real.con", link));
        // With umask 027 a new file gets 0666 & ~027 = 0640. The old umask is restored before any
        // QVERIFY can return early, so a failed check never leaves the process mask changed.
        const mode_t before = ::umask(027);
        DiskFiles files;
        const bool written = files.write(kept, "new") && files.write(dir.filePath("NEW.CON"), "new")
                             && files.write(link, "through the link");
        ::umask(before);
        QVERIFY(written);
        struct stat st{};
        QVERIFY(::stat(QFile::encodeName(kept).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
        QVERIFY(::stat(QFile::encodeName(dir.filePath("NEW.CON")).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(real), QByteArray("through the link"));
        // No temporaries or extra entries are left beside the three written files.
        QCOMPARE(entries(dir.path()), (QStringList{"DUKE3D.CFG", "NEW.CON", "USER.CON", "real.con"}));
    }

    void readOnlyIsTheOwnerWriteBit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("DUKE3D.CFG");
        writeFile(path, "cfg");
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
        DiskFiles files;
        QVERIFY(!files.isReadOnly(dir.filePath("duke3d.cfg")));
        QVERIFY(files.setReadOnly(dir.filePath("duke3d.cfg"), true));
        QVERIFY(files.isReadOnly(path));
        // Qt's User flags describe the current user's access, not the mode bits, so they are
        // masked out.
        const auto mode = [&] { return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser); };
        QCOMPARE(mode(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther); // 0666 would become 0444, not 0466
        QVERIFY(files.setReadOnly(path, false));
        QVERIFY(!files.isReadOnly(path));
        // Clearing read-only gives back only the owner's write bit: 0444 becomes 0644.
        QCOMPARE(mode(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    void failuresKeepTheOldFile()
    {
        // The denials below only happen for a user whose permissions are checked.
        ZENTREL_REQUIRE_UNPRIVILEGED();
        QTemporaryDir dir, other;
        const QString path = dir.filePath("GAME.CON");
        writeFile(path, "old");
        writeFile(other.filePath("new.con"), "new");
        DiskFiles files;

        QVERIFY(files.setReadOnly(path, true));
        QVERIFY(!files.write(dir.filePath("game.con"), "new"));
        // The error names the disk spelling GAME.CON, not the asked game.con.
        QVERIFY2(files.errorString().contains(path), qPrintable(files.errorString()));
        QCOMPARE(readFile(path), QByteArray("old"));
        QVERIFY(files.setReadOnly(path, false));

        // Once the folder is read-and-search only, writing or copying onto the existing file
        // fails, even though the file itself is writable.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!files.write(path, "new"));
        QVERIFY2(files.errorString().contains(path), qPrintable(files.errorString()));
        QVERIFY(!files.copy(other.filePath("NEW.CON"), dir.filePath("game.con")));
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(entries(dir.path()), QStringList{"GAME.CON"});
        // Write access is restored so QTemporaryDir can remove the folder.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QVERIFY(QFile::setPermissions(other.filePath("new.con"), {}));
        QVERIFY(!files.read(other.filePath("NEW.CON")).has_value());
        // The error names the disk spelling new.con, not the asked NEW.CON.
        QVERIFY2(files.errorString().contains(other.filePath("new.con")), qPrintable(files.errorString()));
    }

    void missingFilesAreReported()
    {
        QTemporaryDir dir;
        DiskFiles files;
        const QString missing = dir.filePath("nothing.sav");
        QVERIFY(!files.read(missing).has_value());
        // The error text uses native separators.
        QVERIFY(files.errorString().contains(QDir::toNativeSeparators(missing)));
        QVERIFY(!files.remove(missing));
        QVERIFY(!files.copy(missing, dir.filePath("copy.sav")));
        QVERIFY(!files.setReadOnly(missing, true));
        QVERIFY(!QFile::exists(dir.filePath("copy.sav")));
        // Writing to a path that names a folder fails and leaves the folder in place.
        QVERIFY(!files.write(dir.path(), "data")); // a folder is not overwritten
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    // The letter-case lookup reads every name of a folder without asking each entry's type: the
    // names are the ones Qt lists, of every kind.
    void everyNameIsTheOnesQtLists()
    {
        QTemporaryDir dir;
        const QString d = dir.path();
        writeFile(d + "/GAME.CON", "x");
        writeFile(d + "/.hidden", "x");
        writeFile(d + "/D\u00fcke.con", "x");
        QVERIFY(QDir(d).mkdir("Maps"));
        // A dangling link and a FIFO are entries whose type a plain file check would not report as
        // a file.
        QVERIFY(QFile::link(d + "/nothing", d + "/broken link"));
        QVERIFY(::mkfifo(QFile::encodeName(d + "/pipe").constData(), 0600) == 0);
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QStringList mine = DirectoryEntries::names(d, all);
        // names returns entries in no set order, so they are sorted before the comparison.
        mine.sort();
        QCOMPARE(mine, QDir(d).entryList(all, QDir::Name));
        // The six entries are GAME.CON, .hidden, the non-ASCII name, Maps, the link and the pipe.
        QCOMPARE(mine.size(), 6);
        // A missing folder gives an empty list.
        QVERIFY(DirectoryEntries::names(d + "/missing", all).isEmpty());
        // Through the lookup: the folder and the odd entries resolve in any letter case.
        QCOMPARE(DiskFiles().resolve(d + "/maps"), d + "/Maps");
        QCOMPARE(DiskFiles().resolve(d + "/PIPE"), d + "/pipe");
        // The case lookup also folds non-ASCII letters, here ü against Ü.
        QCOMPARE(DiskFiles().resolve(d + "/d\u00dcke.CON"), d + "/D\u00fcke.con");
    }

    void listsWithDosWildcards_data()
    {
        QTest::addColumn<QString>("wildcard");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("star, any case") << "Game*.sav" << QStringList{"Game0.sav", "GAME1.SAV", "game2.Sav", "Game10.sav"};
        QTest::newRow("question mark") << "game?.sav" << QStringList{"Game0.sav", "GAME1.SAV", "game2.Sav"};
        // The hidden .hidden.sav is never listed, even by "*.*", which also takes names without a
        // dot such as readme.
        QTest::newRow("star dot star takes names without dot") << "*.*"
            << QStringList{"[x].map", "Game0.sav", "GAME1.SAV", "Game10.sav", "game2.Sav", "gamex.txt", "readme", "x.map"};
        QTest::newRow("extension") << "*.TXT" << QStringList{"gamex.txt"};
        QTest::newRow("brackets are literal") << "[x].map" << QStringList{"[x].map"};
        QTest::newRow("dot is literal") << "x.map" << QStringList{"x.map"};
        // "g*V" matches every name that starts with g and ends with v in any case. gamex.txt does
        // not match.
        QTest::newRow("star across a dot") << "g*V" << QStringList{"Game0.sav", "GAME1.SAV", "game2.Sav", "Game10.sav"};
        // Game0.sav has no 1 after its a, so it drops out.
        QTest::newRow("stars take what the next piece needs") << "*a*1*" << QStringList{"GAME1.SAV", "Game10.sav"};
        QTest::newRow("question mark needs a character") << "x.map?" << QStringList{};
        QTest::newRow("no match") << "*.con" << QStringList{};
    }
    void listsWithDosWildcards()
    {
        QFETCH(QString, wildcard);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Saves"));
        const QString saves = dir.filePath("Saves");
        for (const char *name : {"Game0.sav", "GAME1.SAV", "game2.Sav", "Game10.sav", "gamex.txt", "readme",
                                 "[x].map", "x.map", ".hidden.sav"})
            writeFile(saves + "/" + name, "x");
        QVERIFY(QDir(saves).mkdir("Game3.sav")); // folders are not listed

        // list returns names in case-insensitive order, for example Game10.sav before game2.Sav
        // because '1' sorts before '2'.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        // The folder is asked for as SAVES and found as Saves.
        QCOMPARE(DiskFiles().list(dir.filePath("SAVES"), wildcard), names);
    }
};

// A custom main in place of the usual test macro: Unprivileged::dropIfAsked sees the raw arguments
// first, before QCoreApplication and qExec parse them.
int main(int argc, char **argv)
{
    Unprivileged::dropIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    TestDiskFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_diskfiles.moc"
