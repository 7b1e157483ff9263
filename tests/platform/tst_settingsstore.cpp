/*
 * Tests an INI settings store that saves on each change. The store matches section and key names
 * in any case and keeps their first spelling. Values and names written by the store come back
 * exactly, and lines it did not write keep their bytes. Each test writes through one
 * IniSettingsStore, then checks the file's bytes or a second store opened on the same path. A
 * SettingsBatch defers those saves until its outermost instance ends. The same executable is also
 * the child process killed in killDuringSave: main runs saveLoop instead of the tests when given
 * the loop flag and a path.
 */
#include "platform/IniSettingsStore.h"

#include "KilledChild.h"
#include "Unprivileged.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Given as argv[1] with the settings path as argv[2], this makes main run saveLoop instead of the
// test suite; killDuringSave starts this same executable with it.
constexpr const char *SaveLoopFlag = "-zentrel-save-loop";
// 8 × 1024 × 1024 characters of 'x', which makes each whole-file save long enough that kills
// spread over 0–119 ms tend to land inside one.
constexpr int BigSize = 8 * 1024 * 1024;

// Returns a marker instead of empty bytes on failure, so a comparison with expected content fails
// visibly rather than matching an empty expectation.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE return from this helper only, so a failure is recorded but the calling test
// keeps running.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

// The child of killDuringSave: flips a small value until it is killed. Every save rewrites the
// whole large file, so most of the time goes into writing it.
int saveLoop(const QString &path)
{
    IniSettingsStore store(path);
    // The parent's waitForReadyRead waits for this line, so its kill delay counts from after the
    // store has loaded the large file.
    std::fputs("ready\n", stdout);
    // Flushed because stdout to a pipe is block-buffered; without it, the parent would wait out
    // its 20 s timeout.
    std::fflush(stdout);
    for (int round = 0;; ++round) {
        // Even rounds write A and odd rounds B, so consecutive saves differ; a failed save ends
        // the child with exit code 2.
        if (!store.setValue("Flip", "Side", round % 2 ? "B" : "A"))
            return 2;
    }
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void defaultPathFollowsXdgConfigHome()
    {
        QTemporaryDir config;
        // Set for the rest of the process and never restored; every later test passes an explicit
        // path inside its own temporary folder.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(IniSettingsStore::defaultPath(), config.path() + "/Zentrel/Zentrel.ini");
    }

    void namesMatchInAnyCaseAndKeepFirstSpelling()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        IniSettingsStore store(path);
        QVERIFY(store.setValue("Prefs", "CONPref", "Yes"));
        QCOMPARE(store.value("prefs", "CONpref"), QString("Yes"));
        // A differently cased section and key update the existing entry, and the file keeps the
        // spelling written first.
        QVERIFY(store.setValue("PREFS", "conpref", "No"));
        QCOMPARE(readFile(path), QByteArray("[Prefs]\nCONPref=No\n"));
        // A fresh store parses the file and still reports the first spelling.
        QCOMPARE(IniSettingsStore(path).keys("prefs"), QStringList{"CONPref"});
    }

    void layoutOrderAndRemoval()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        {
            // This store ends with its block, and the file is then compared and reopened by a
            // second store.
            IniSettingsStore store(path);
            store.setValue("Paths", "DukePath", "/games/duke");
            store.setValue("Prefs", "Splash", "Yes");
            store.setValue("Paths", "CONPath", "/cons");
            store.setValue("MenuName", "2", "Two");
            store.setValue("MenuName", "1", "One");
            // A missing key and a missing section both read as an empty QString and add nothing to
            // the file, as the comparison below shows.
            QCOMPARE(store.value("Paths", "MAPPath"), QString());
            QCOMPARE(store.value("Nowhere", "x"), QString());
        }
        // Sections follow the order of their first write, separated by a blank line. Keys keep
        // insertion order, not sorted order, so MenuName lists 2 before 1.
        QCOMPARE(readFile(path), QByteArray("[Paths]\nDukePath=/games/duke\nCONPath=/cons\n\n"
                                            "[Prefs]\nSplash=Yes\n\n"
                                            "[MenuName]\n2=Two\n1=One\n"));
        IniSettingsStore store(path);
        QCOMPARE(store.keys("menuname"), (QStringList{"2", "1"}));
        QVERIFY(store.remove("paths", "dukepath"));
        QVERIFY(store.removeSection("MENUNAME"));
        // After removeSection, writing MenuName again recreates it at the end holding only the new
        // key, and Paths keeps CONPath alone.
        QVERIFY(store.setValue("MenuName", "1", "Again"));
        QCOMPARE(readFile(path), QByteArray("[Paths]\nCONPath=/cons\n\n[Prefs]\nSplash=Yes\n\n[MenuName]\n1=Again\n"));
    }

    void valuesAndNamesSurviveReload_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("equals") << "Key" << "a=b==c";
        QTest::newRow("percent") << "Key" << "100% and %41 and %";
        QTest::newRow("brackets") << "Key" << "[Paths]";
        QTest::newRow("non-ASCII") << "Ключ ✓" << "Größe — 日本";
        QTest::newRow("line breaks") << "Key" << "one\ntwo\r\nthree\r";
        // Built by concatenation so the NUL stays inside the value; a string literal would end at
        // it.
        QTest::newRow("controls") << "Key" << QString("tab\there, nul") + QChar(0) + "end";
        QTest::newRow("outer blanks") << "Key" << "  blanks around  ";
        QTest::newRow("empty") << "Key" << "";
        QTest::newRow("key with =[]%") << "a=b[c]%d" << "v";
        QTest::newRow("key with line break") << "two\nlines" << "v";
        QTest::newRow("key with outer blanks") << " spaced " << "v";
        // Keys that begin with # or ; must not be read back as comment lines.
        QTest::newRow("comment-like keys") << "#hash" << ";semi";
    }
    void valuesAndNamesSurviveReload()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        QVERIFY(IniSettingsStore(path).setValue("Sec", key, value));
        // A second fresh store parses the first key's line again before adding the next one.
        QVERIFY(IniSettingsStore(path).setValue("Sec", "After", "x")); // nothing bled into the next line

        IniSettingsStore reloaded(path);
        QCOMPARE(reloaded.value("Sec", key), value);
        QCOMPARE(reloaded.keys("Sec"), (QStringList{key, "After"}));
        QCOMPARE(reloaded.value("Sec", "After"), QString("x"));
        // Three line ends (header, key, After) prove that line breaks and control characters in
        // names or values were escaped, not written raw.
        QCOMPARE(readFile(path).count('\n'), 3);
    }

    // Players edit the file by hand (Zentrel's own messages send them there): what they write
    // reads as they meant it.
    void valuesReadAsPlayersWriteThem_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("blanks around =") << QByteArray("[Prefs]\nSplash = No\n") << "Prefs" << "Splash" << "No";
        QTest::newRow("blank before =") << QByteArray("[Prefs]\nDukeWin =2\n") << "Prefs" << "DukeWin" << "2";
        QTest::newRow("trailing blanks and tab") << QByteArray("[Paths]\nDukePath= /games/duke \t\n") << "Paths"
                                                 << "DukePath" << "/games/duke";
        QTest::newRow("blanks inside the brackets") << QByteArray("[ Paths ]\nDukePath=/d\n") << "Paths"
                                                    << "DukePath" << "/d";
        // A lone CR ending the file counts as the end of the last line, so the value does not keep
        // the CR.
        QTest::newRow("lone CR ends the last line") << QByteArray("[Paths]\nDukePath=/games/duke\r") << "Paths"
                                                    << "DukePath" << "/games/duke";
        // A byte-order mark before the first header, with CRLF line ends; the value reads without
        // either.
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[Prefs]\r\nLastVersion=15\r\n") << "Prefs"
                                               << "LastVersion" << "15";
    }
    void valuesReadAsPlayersWriteThem()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        writeFile(path, file);
        {
            IniSettingsStore store(path);
            QCOMPARE(store.value(section, key), value);
            // A save of another key reads the same value afterwards and keeps the player's lines.
            QVERIFY(store.setValue(section, "Other", "x"));
            QCOMPARE(store.value(section, key), value);
        }
        IniSettingsStore reloaded(path);
        QCOMPARE(reloaded.value(section, key), value);
        QCOMPARE(reloaded.keys(section), (QStringList{key, "Other"}));
        const QByteArray saved = readFile(path);
        // The saved file must still open with the original first line; for the bracket row that is
        // "[ Paths ]" with its blanks.
        QVERIFY2(saved.startsWith(file.left(file.indexOf('\n'))), saved.constData()); // BOM and header kept
        // Exactly one header in total: the store added "Other" under the existing header,
        // blank-padded one included, instead of appending a new section.
        QCOMPARE(saved.count("[Prefs]") + saved.count("[Paths]") + saved.count("[ Paths ]"), 1);

        // Rewritten by Zentrel, the line keeps its blanks around "=".
        QVERIFY(reloaded.setValue(section, key, "new"));
        QCOMPARE(IniSettingsStore(path).value(section, key), QString("new"));
        // Only the row with " = " checks spacing; the other rows check only that the new value
        // reads back.
        if (file.contains(" = "))
            QVERIFY(readFile(path).contains(key.toUtf8() + " = new"));
    }

    // A hand-written key that begins with "[" stays a key whatever value is written into it: a
    // value ending in "]" would make its line a section header, and the keys after it another
    // section's.
    void handWrittenBracketKeyStaysAKey()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        writeFile(path, "[Prefs]\n[Old=1\nSplash=No\n");
        // Written plainly, this line would be "[Old=x]", which parses as a section header; the
        // test expects a form that rereads as the same key and keeps Splash in Prefs.
        QVERIFY(IniSettingsStore(path).setValue("Prefs", "[Old", "x]"));
        IniSettingsStore reloaded(path);
        QCOMPARE(reloaded.value("Prefs", "[Old"), QString("x]"));
        QCOMPARE(reloaded.value("Prefs", "Splash"), QString("No"));
        QCOMPARE(reloaded.keys("Prefs"), (QStringList{"[Old", "Splash"}));
    }

    // Somebody else's line that begins with the bytes of a byte-order mark, once the key above it
    // goes, is still that line when the file is read again: not a mark and a header that takes
    // the key below it into another section.
    // U+FEFF at the start of a name or value is the text's own, not a byte-order mark to drop.
    void namesAndValuesBeginningWithTheMarkSurviveReload()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        const QString mark(QChar(0xFEFF));
        IniSettingsStore store(path);
        // A section name of two marks and a newline, and a key and value each starting with one
        // mark: none may be dropped as a file mark or split at the newline.
        QVERIFY(store.setValue(mark + mark + "Section\n", "k", "v"));
        QVERIFY(store.setValue("Main", mark + "Key", mark + "value"));
        IniSettingsStore reloaded(path);
        QCOMPARE(reloaded.keys(mark + mark + "Section\n"), QStringList{"k"});
        QCOMPARE(reloaded.value("Main", mark + "Key"), mark + "value");
    }

    void lineBeginningWithMarkBytesStaysALine()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        const QByteArray foreign("\xEF\xBB\xBF[Other]\n");
        // The stray key sits before any section, so its section is the empty string. Once its line
        // is removed, the foreign line becomes the first line of the file, exactly where leading
        // mark bytes would be a byte-order mark.
        writeFile(path, "stray=1\n" + foreign + "Key=v\n");
        QVERIFY(IniSettingsStore(path).remove("", "stray"));
        QVERIFY(readFile(path).contains(foreign));
        IniSettingsStore reloaded(path);
        QCOMPARE(reloaded.value("", "Key"), QString("v"));
        // Key still belongs to the empty section, and no section called Other came into being.
        QCOMPARE(reloaded.keys("Other"), QStringList());
    }

    // Section names round-trip exactly, blanks at their ends and line breaks included.
    void sectionNamesSurviveReload_data()
    {
        QTest::addColumn<QString>("section");
        QTest::newRow("outer blanks") << " Prefs ";
        QTest::newRow("a carriage return") << "\r";
        QTest::newRow("brackets and equals") << "[a]=b";
    }
    void sectionNamesSurviveReload()
    {
        QFETCH(QString, section);
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        QVERIFY(IniSettingsStore(path).setValue(section, "Key", "v"));
        IniSettingsStore reloaded(path);
        QCOMPARE(reloaded.value(section, "Key"), QString("v"));
        // Unlike a hand-written "[ Paths ]", which reads as Paths, a name the store wrote with
        // outer blanks keeps them, so the trimmed lookup finds nothing.
        QCOMPARE(reloaded.value(section.trimmed(), "Key"), section == section.trimmed() ? QString("v") : QString());
    }

    // Leftovers of saves killed between the temporary and its rename go at the next save; nothing
    // else does, and a temporary that may still be written (young) stays.
    void staleTemporariesOfOurFileGo()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        // Ten minutes back, old enough to count as stale, while files left at the current time
        // count as young.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
        // Both stale names have a ten-character middle part and end in the settings file's name,
        // the second matched regardless of case.
        const QStringList stale{".zentrel~a1b2c3d4e5~Zentrel.ini", ".zentrel~zzzzzzzzzz~zentrel.INI"};
        // Kept are the first entry (matched by pattern but left young), a .bak copy, a different
        // suffix form, a temporary of another file, and one whose middle part has nine characters.
        const QStringList kept{".zentrel~y0ung1y0ng~Zentrel.ini", "Zentrel.ini.bak", "Zentrel.ini.a1B2c3",
                               ".zentrel~a1b2c3d4e5~Other.ini", ".zentrel~a1b2c3d4e~Zentrel.ini"};
        for (const QString &name : stale + kept) {
            writeFile(dir.filePath(name), "x");
            // Every file except the young one is backdated, so it differs from the stale ones only
            // by age.
            if (name != kept.first()) {
                QFile f(dir.filePath(name));
                QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
            }
        }
        // Any save runs the cleanup, here the first save of a new store.
        QVERIFY(IniSettingsStore(path).setValue("Prefs", "Splash", "Yes"));
        for (const QString &name : stale)
            QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
    }

    void foreignLinesAreKeptByteForByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        // The explicit lengths let these byte arrays hold bytes a char pointer constructor would
        // stop at, such as the NUL in "nul\0line". The file mixes CRLF ends, a comment, a key
        // before any section, invalid UTF-8 and a line without '='.
        const QByteArray head = QByteArray("; written by hand\r\nstray=before any section\r\n[Prefs]\r\n"
                                           "Splash=No\r\n\xff\xfe binary \x80 junk\r\n", 67)
            + QByteArray("nul\0line=1\r\n", 12) + "HideDosWin = Yes\r\n# comment\r\n\r\n";
        // No final line end, and a key indented by blanks.
        const QByteArray tail = QByteArray("[Paths]\r\n  DukePath=/games/duke\r\nno equals sign\r\nlast=1");
        writeFile(path, head + tail);

        IniSettingsStore store(path);
        QVERIFY(store.errorString().isEmpty());
        QCOMPARE(store.value("", "stray"), QString("before any section"));
        QCOMPARE(store.value("Prefs", "HideDosWin"), QString("Yes"));
        QCOMPARE(store.value("Paths", "dukepath"), QString("/games/duke"));
        // The NUL line and the junk line are not listed as keys of Prefs.
        QCOMPARE(store.keys("Prefs"), (QStringList{"Splash", "HideDosWin"}));

        QVERIFY(store.setValue("Prefs", "Splash", "Yes"));
        QVERIFY(store.setValue("Paths", "MAPPath", "/maps"));
        QVERIFY(store.setValue("Prefs", "DukeWin", "2"));
        // Splash changes in place, and DukeWin goes after the last key line of Prefs, before its
        // comment and blank line. MAPPath follows last=1, which first gets a CRLF end, and the new
        // lines use the file's CRLF.
        QByteArray expected = head + tail + "\r\nMAPPath=/maps\r\n";
        expected.replace("Splash=No", "Splash=Yes");
        expected.replace("HideDosWin = Yes\r\n", "HideDosWin = Yes\r\nDukeWin=2\r\n");
        QCOMPARE(readFile(path), expected);
    }

    void unreadableFileIsNeverOverwritten()
    {
        ZENTREL_REQUIRE_UNPRIVILEGED();
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        writeFile(path, "[Paths]\nDukePath=/games/duke\n");
        // Mode 0: nobody may read or write the file, so the store starts with a load error naming
        // the path.
        QVERIFY(QFile::setPermissions(path, {}));

        IniSettingsStore store(path);
        QVERIFY(store.errorString().contains(path));
        QCOMPARE(store.value("Paths", "DukePath"), QString());
        QVERIFY(!store.setValue("Paths", "DukePath", "/elsewhere"));
        QVERIFY(store.errorString().startsWith("Zentrel could not save its settings to " + path));
        // A failed save still keeps the new value in memory.
        QCOMPARE(store.value("Paths", "DukePath"), QString("/elsewhere"));

        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // A store that could not read the file at load never saves over it, even after it becomes
        // readable, so the original bytes stay.
        QVERIFY(!store.setValue("Prefs", "Splash", "Yes")); // readable now, but still not ours to overwrite
        QCOMPARE(readFile(path), QByteArray("[Paths]\nDukePath=/games/duke\n"));
    }

    void folderInPlaceOfFileIsReportedAndKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        QVERIFY(QDir().mkdir(path));
        IniSettingsStore store(path);
        QVERIFY(!store.errorString().isEmpty());
        QVERIFY(!store.setValue("Prefs", "Splash", "Yes"));
        // The folder is neither removed nor replaced by a file.
        QVERIFY(QFileInfo(path).isDir());
    }

    void readOnlyFolderFailsClearlyAndRetriesLater()
    {
        ZENTREL_REQUIRE_UNPRIVILEGED();
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        writeFile(path, "[Prefs]\nSplash=Yes\n");
        IniSettingsStore store(path);
        // Only the folder becomes read-only; the file itself stays writable, yet the save fails
        // and the file keeps its old bytes.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));

        QVERIFY(!store.setValue("Prefs", "Splash", "No"));
        QVERIFY2(store.errorString().startsWith("Zentrel could not save its settings to " + path + ": "),
                 qPrintable(store.errorString()));
        QCOMPARE(store.value("Prefs", "Splash"), QString("No"));
        QCOMPARE(readFile(path), QByteArray("[Prefs]\nSplash=Yes\n"));

        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(store.setValue("Prefs", "Splash", "No")); // same value, but the failed change is still owed
        QVERIFY(store.errorString().isEmpty());
        // The file now carries the change that failed earlier.
        QCOMPARE(readFile(path), QByteArray("[Prefs]\nSplash=No\n"));
    }

    // Changes of several keys under a batch reach the file in one save, when the outermost batch
    // ends (committed or not); the store reads them at once. A failing save is told by commit().
    void aBatchWritesTheFileOnce()
    {
        ZENTREL_REQUIRE_UNPRIVILEGED();
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        writeFile(path, "[Prefs]\nSplash=Yes\n[MenuName]\nOldName=Old\n");
        IniSettingsStore store(path);
        {
            SettingsBatch outer(store);
            QVERIFY(store.removeSection("MenuName"));
            {
                SettingsBatch inner(store);
                QVERIFY(store.setValue("MenuName", "NewName", "New"));
                // The inner commit does not save, because an outer batch is still open.
                QVERIFY(inner.commit());
            }
            QVERIFY(store.setValue("Prefs", "Splash", "No"));
            QCOMPARE(store.value("MenuName", "NewName"), QString("New"));
            QCOMPARE(readFile(path), QByteArray("[Prefs]\nSplash=Yes\n[MenuName]\nOldName=Old\n"));
            QVERIFY(outer.commit());
        }
        const QByteArray both("[Prefs]\nSplash=No\n\n[MenuName]\nNewName=New\n");
        // One save holds both changes, rewritten with the store's blank line between sections.
        QCOMPARE(readFile(path), both);

        { // left without commit(), as by an early return
            SettingsBatch batch(store);
            QVERIFY(store.setValue("Prefs", "Splash", "Yes"));
        }
        // A batch left without commit() still saves when it is destroyed.
        QCOMPARE(IniSettingsStore(path).value("Prefs", "Splash"), QString("Yes"));

        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        SettingsBatch failing(store);
        QVERIFY(store.setValue("Prefs", "Splash", "No"));
        // The deferred save fails on the read-only folder and commit() reports it; the file keeps
        // Yes.
        QVERIFY(!failing.commit());
        QVERIFY2(store.errorString().startsWith("Zentrel could not save its settings to "),
                 qPrintable(store.errorString()));
        QCOMPARE(IniSettingsStore(path).value("Prefs", "Splash"), QString("Yes"));
        // Write access is restored so QTemporaryDir can delete the folder at the end of the test.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void folderIsCreatedOnFirstSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/Zentrel/Zentrel.ini");
        // Opening a path whose folders do not exist is no error; they are created by the first
        // save.
        IniSettingsStore store(path);
        QVERIFY(store.errorString().isEmpty());
        QVERIFY(!QFile::exists(path));
        QVERIFY(store.setValue("Prefs", "Splash", "Yes"));
        QCOMPARE(readFile(path), QByteArray("[Prefs]\nSplash=Yes\n"));
    }

    // A save killed at any moment leaves the old or the new file, never a cut one.
    void killDuringSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Zentrel.ini");
        const QString big(BigSize, 'x');
        {
            IniSettingsStore store(path);
            // Written in this order so the flipped value sits between the large value and a final
            // section; a cut file would lose Tail.
            QVERIFY(store.setValue("Big", "Data", big));
            QVERIFY(store.setValue("Flip", "Side", "B"));
            QVERIFY(store.setValue("Tail", "End", "yes"));
        }
        for (int kill = 0; kill < 24; ++kill) {
            // For example, kill 3 waits 111 ms and kill 4 waits 148 mod 120 = 28 ms.
            const int delayMs = kill * 37 % 120; // spread over the save cycle
            QProcess child;
            KilledChild::shareTestFolders(child);
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(SaveLoopFlag), path});
            QVERIFY(child.waitForStarted());
            // Waits for the child's "ready" line, printed after it has loaded the file.
            QVERIFY(child.waitForReadyRead(20000));
            QTest::qSleep(delayMs);
            // If the child had already ended, the kill would test nothing.
            QCOMPARE(child.state(), QProcess::Running); // killed while still saving
            child.kill(); // SIGKILL
            QVERIFY(child.waitForFinished());

            IniSettingsStore reloaded(path);
            // Compared with QVERIFY rather than QCOMPARE, so a failure does not print 8 MiB of
            // text.
            QVERIFY(reloaded.value("Big", "Data") == big);
            QVERIFY(reloaded.value("Flip", "Side") == "A" || reloaded.value("Flip", "Side") == "B");
            QCOMPARE(reloaded.value("Tail", "End"), QString("yes"));
        }
        // Whatever temporaries the kills left are gone after the next save once they are stale.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
        // Every file is backdated, the settings file included, so any temporary the kills left
        // counts as stale.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QVERIFY(IniSettingsStore(path).setValue("Flip", "Side", "C"));
        // After one more save, only the settings file remains in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Zentrel.ini"});
    }
};

int main(int argc, char **argv)
{
    Unprivileged::dropIfAsked(argc, argv);
    QCoreApplication app(argc, argv);
    // Exactly the program name, the flag and a path switch this run into the child role.
    if (argc == 3 && std::strcmp(argv[1], SaveLoopFlag) == 0)
        return saveLoop(QString::fromLocal8Bit(argv[2]));
    TestSettingsStore test;
    // With no flag, the tests run as QTEST_MAIN would run them, with the same command-line
    // options.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsstore.moc"
