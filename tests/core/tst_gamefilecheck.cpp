// The game directory's files Zentrel may read and replace: regular files of the directory's own,
// never a file elsewhere reached through a link, never a pipe or a device, never one of two
// names DOS cannot tell apart. Checked by name, and through the main window for each writer.
#include "core/GameFileCheck.h"
#include "platform/DiskFiles.h"

#include "ControlDriver.h"
#include "GameDirectoryWindow.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Creates any missing parent folders first. Returns true only if the file opened and every byte
// was written.
bool put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Returns a marker for an unreadable file, so a deleted target compares unequal to the expected
// bytes rather than to an empty array.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestGameFileCheck : public QObject
{
    Q_OBJECT
private slots:
    // "make" picks the setup branch in refusals(). "said" is a phrase the refusal must contain.
    void refusals_data()
    {
        QTest::addColumn<QString>("make"); // what USER.CON is
        QTest::addColumn<QString>("said"); // empty: allowed
        QTest::newRow("missing") << "missing"
                                 << "";
        QTest::newRow("a file") << "file"
                                << "";
        QTest::newRow("a link within the directory") << "link inside"
                                                     << "";
        QTest::newRow("in a directory that is a link") << "linked directory"
                                                       << "";
        QTest::newRow("a link out of the directory") << "link outside"
                                                     << "outside the game directory";
        QTest::newRow("a link out, its target gone") << "broken link outside"
                                                     << "outside the game directory";
        QTest::newRow("a link to a device") << "device"
                                            << "outside the game directory";
        QTest::newRow("a pipe") << "pipe"
                                << "not a regular file";
        QTest::newRow("a folder") << "folder"
                                  << "is a folder";
        QTest::newRow("two spellings") << "two spellings"
                                       << "holds USER.CON and user.con";
    }
    void refusals()
    {
        QFETCH(QString, make);
        QFETCH(QString, said);
        QTemporaryDir root;
        // The game folder sits two levels under root, so a link target of "../../x" resolves to
        // root/x, outside the game folder.
        QString game = root.filePath("games/duke3d");
        QVERIFY(QDir().mkpath(game));
        const QString user = game + "/USER.CON";
        if (make == "file" || make == "two spellings")
            QVERIFY(put(user, "define A 1"));
        if (make == "two spellings")
            QVERIFY(put(game + "/user.con", "define A 2"));
        if (make == "link inside") {
            QVERIFY(put(game + "/mods/USER.CON", "define A 1"));
            // A relative target resolves from the link's own folder, so this link stays inside the
            // game folder.
            QVERIFY(QFile::link("mods/USER.CON", user));
        }
        if (make == "linked directory") {
            QVERIFY(put(game + "/USER.CON", "define A 1"));
            QVERIFY(QFile::link(game, root.filePath("link to the game")));
            // From here on the check is asked about the path through the link, which must still be
            // allowed.
            game = root.filePath("link to the game");
        }
        if (make == "link outside") {
            QVERIFY(put(root.filePath(".bashrc"), "# mine"));
            // This resolves to root/.bashrc, a file that exists but lies outside the game folder.
            QVERIFY(QFile::link("../../.bashrc", user));
        }
        if (make == "broken link outside")
            QVERIFY(QFile::link("../../nothing", user));
        if (make == "device")
            QVERIFY(QFile::link("/dev/null", user));
        if (make == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(user).constData(), 0600), 0);
        if (make == "folder")
            QVERIFY(QDir().mkpath(user));
        DiskFiles files;
        // The name is asked in a third spelling while the files are USER.CON or user.con. The
        // pipe, folder and link rows are refused, so the check must find the file whatever its
        // case.
        const QString refusal = GameFileCheck::refusal(files, game, "User.con");
        if (said.isEmpty())
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        else
            QVERIFY2(refusal.contains(said) && refusal.contains(game), qPrintable(refusal));
    }

    // Each writer of the game directory through the main window: a game file that is a link out
    // of the directory is refused with a message naming it, the file it leads to is untouched,
    // and a launch does not start.
    void writersNeverWriteThroughALinkOut_data()
    {
        // The one game file made a link; the other files stay regular.
        QTest::addColumn<QString>("file");
        QTest::newRow("duke3d.cfg, network launch") << "DUKE3D.CFG";
        QTest::newRow("commit.dat, network launch") << "COMMIT.DAT";
        QTest::newRow("KVuser.map, user map") << "KVuser.map";
        QTest::newRow("DUKE.RTS, swap-in") << "DUKE.RTS";
    }
    void writersNeverWriteThroughALinkOut()
    {
        QFETCH(QString, file);
        GameDirectoryWindow w;
        QTemporaryDir elsewhere, mine;
        const QString target = elsewhere.filePath("the player's own");
        // The target holds the same lines as the regular game files, so any write through the link
        // would change the bytes compared at the end.
        QVERIFY(
            put(target, "SocketNumber = ~\r\nNumberPlayers = 2\r\nSOCKETNUMBER = 1\r\nNumPlayers = 2\r\n"));
        // Every other writer's file is made regular, so the flow can get as far as the linked one.
        for (const char *name : {"DUKE3D.CFG", "COMMIT.DAT", "DUKE.RTS"})
            if (file != QLatin1String(name))
                QVERIFY(
                    put(w.dir.filePath(name),
                        "SocketNumber = ~\r\nNumberPlayers = 2\r\nSOCKETNUMBER = 1\r\nNumPlayers = 2\r\n"));
        // An absolute target in another temporary folder: a link out of the game directory.
        QVERIFY(QFile::link(target, w.dir.filePath(file)));
        QVERIFY(put(mine.filePath("LOUD.RTS"), "a loud RTS"));
        QVERIFY(put(mine.filePath("CASTLE.MAP"), "a map"));
        ControlDriver d(&w.open());
        // Cleared so that only prompts from the action below are checked against.
        w.prompts.shown.clear();
        if (file == "KVuser.map") {
            d.tick("chkSingle");
            // Queued as the answer to the file prompt that cmdSmap is expected to raise.
            w.prompts.chosenPaths.enqueue(mine.filePath("CASTLE.MAP"));
            d.button("cmdSmap")->click();
        } else {
            if (file == "DUKE.RTS") {
                // The RTS file is chosen first, then a single-player level, so the launch swaps in
                // the RTS.
                w.prompts.chosenPaths.enqueue(mine.filePath("LOUD.RTS"));
                d.button("cmdRTS")->click();
                d.tick("chkSingle");
                d.choose("cmbEpisode", "LA Meltdown");
                d.choose("cmbLevel", "DEATH ROW");
            } else {
                d.tick("chkMulti");
                d.tick("optCoop");
                d.choose("cmbNumPlayers", "4");
                d.get<QLineEdit>("txtSocket")->setText("1A2B");
            }
            d.button("cmdLaunch")->click();
            // The refusal must stop the launch before any request reaches the runner.
            QVERIFY(w.runner.requests.isEmpty());
        }
        QCOMPARE(
            bytes(target),
            QByteArray("SocketNumber = ~\r\nNumberPlayers = 2\r\nSOCKETNUMBER = 1\r\nNumPlayers = 2\r\n"));
        // The link must still be a link, not replaced by a regular file.
        QVERIFY(QFileInfo(w.dir.filePath(file)).isSymLink());
        const QString told = w.prompts.texts().join('\n');
        // The message must name both the link and the file it leads to.
        QVERIFY2(told.contains(w.dir.filePath(file) + " is a link to " + target), qPrintable(told));
        w.window->close(); // the exit writes nothing through it either
        QCOMPARE(
            bytes(target),
            QByteArray("SocketNumber = ~\r\nNumberPlayers = 2\r\nSOCKETNUMBER = 1\r\nNumPlayers = 2\r\n"));
    }
};

QTEST_MAIN(TestGameFileCheck)
#include "tst_gamefilecheck.moc"
