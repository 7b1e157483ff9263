// Every file Zentrel writes, written on a really full disk through the real main window: each file
// is afterwards its old self or what the write was to make of it, whole (compared byte for byte
// with the same steps run on a disk with room), the player is told which file could not be
// written and that the disk is full, and no temporary is left behind.
#include "app/widgets/frmMain.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "core/Module1.h"
#include "platform/DiskFiles.h"
#include "platform/IniSettingsStore.h"
#include "platform/Platform.h"
#include "usermenus/widgets/UserMenuBar.h"
#include "usermenus/widgets/frmUserDef.h"

#include "ControlDriver.h"
#include "FakeGameRunner.h"
#include "FakePrompts.h"
#include "SmallDisk.h"

#include <QAction>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QString namespaceProblem; // why the suite has no small disk, from main()

constexpr qint64 RoomForTheCopiesOnly = -2;

void put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray standIn(const char *name)
{
    QFile f(QStringLiteral(ZENTREL_STANDINS "/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no stand-in %s", name);
    return f.readAll();
}

// A CON file of a real one's size: the stand-in's defines, then comment lines as the game's own
// files have them between their defines (CRLF, bytes above 127).
QByteArray conFile(const char *standInName, const QByteArray &tag, int size)
{
    QByteArray out = standIn(standInName);
    out.replace("\n", "\r\n");
    out += "// " + tag + "\r\n";
    for (int i = 0; out.size() < size; ++i)
        out += "// " + tag + " line " + QByteArray::number(i) + ": caf\xE9, na\xEFve, se\xF1or\r\n";
    return out;
}

QByteArray binary(const QByteArray &tag, int size)
{
    QByteArray out = "IWAD" + tag;
    for (int i = 0; out.size() < size; ++i)
        out += char((i * 131 + tag.size()) & 0xFF);
    return out;
}

// duke3d.cfg and commit.dat in the shape the game's setup writes them.
QByteArray cfgFile()
{
    QByteArray out =
        ";\r\n; Duke Nukem 3D configuration file, written by SETUP.EXE\r\n;\r\n\r\n[Setup]\r\n"
        "SetupVersion = \"1.3D\"\r\n\r\n[Screen Setup]\r\nScreenMode = 1\r\nScreenWidth = 320\r\n"
        "ScreenHeight = 200\r\n\r\n[Sound Setup]\r\nFXDevice = 0\r\nMusicDevice = 0\r\n"
        "BlasterAddress = 0x220\r\nBlasterInterrupt = 5\r\nBlasterDma8 = 1\r\n\r\n";
    for (int i = 0; i < 60; ++i)
        out += "; key binding " + QByteArray::number(i) + " of the player's own\r\nKey"
               + QByteArray::number(i) + " = \"Move_Forward\" \"Up\"\r\n";
    out += "\r\n[Comm Setup]\r\nComPort = 2\r\nIrqNumber = ~\r\nUartAddress = ~\r\nPortSpeed = 9600\r\n"
           "SocketNumber = ~\r\nNumberPlayers = 2\r\nPlayerName = \"FSD\"\r\nRTSName = \"DUKE.RTS\"\r\n"
           "CommbatMacro#0 = \"An inspiration for birth control.\"\r\n";
    return out;
}

const QByteArray CommitFile = "[Commit]\r\n; COMMTYPE\r\n; NUMPLAYERS\r\n; SOCKETNUMBER\r\nCOMMTYPE = 3\r\n"
                              "NUMPLAYERS = 2\r\nSOCKETNUMBER = 34889\r\nLAUNCHNAME = \"DUKE3D.EXE\"\r\n";

// The size of a game file makeFiles() writes.
qint64 makeFilesSize(const QString &name);

// The files of one try: a game directory, the player's own files, and Zentrel's settings.
void makeFiles(const QString &root, bool returnPrefs)
{
    put(root + "/game/DUKE3D.EXE", "MZ");
    put(root + "/game/USER.CON", conFile("USER13D.CON", "the game's own", 37 * 1024));
    put(root + "/game/GAME.CON", conFile("GAME.CON", "the game's own", 96 * 1024));
    put(root + "/game/DEFS.CON", conFile("DEFS.CON", "the game's own", 24 * 1024));
    put(root + "/game/DUKE.RTS", binary("the game's own", 120 * 1024));
    put(root + "/game/DUKE3D.CFG", cfgFile());
    put(root + "/game/COMMIT.DAT", CommitFile);
    put(root + "/mine/MYUSER.CON", conFile("USER13D.CON", "my user", 50 * 1024));
    put(root + "/mine/MYGAME.CON", conFile("GAME.CON", "my game", 99 * 1024));
    put(root + "/mine/MYDEFS.CON", conFile("DEFS.CON", "my defs", 25 * 1024));
    put(root + "/mine/LOUD.RTS", binary("my own", 130 * 1024));
    put(root + "/mine/CASTLE.MAP", binary("a map", 160 * 1024));
    put(root + "/mine/SAVED.CON", conFile("USER13D.CON", "saved before", 40 * 1024));
    const QString yesNo = returnPrefs ? "Yes" : "No";
    put(root + "/config/Zentrel/Zentrel.ini",
        ("[Paths]\nDukePath=" + root + "/game\nCONPath=" + root + "/mine\nRTSPath=" + root
         + "/mine\nMAPPath=" + root
         + "/mine\n[Prefs]\nSplash=No\nHideDosWin=No\nCloseDosWin=No\nCONpref=" + yesNo + "\nRTSpref=" + yesNo
         + "\nDukeWin=0\nLastVersion=13d\n[Network]\nRole=Host\nPort=2130\n[MenuName]\nBuildName=Build\n"
           "MapsName=Maps\n[MenuPath]\nBuildPath=/usr/local/bin/mapster\nMapsPath="
         + root + "/mine\n")
            .toUtf8());
}

qint64 makeFilesSize(const QString &name)
{
    if (name == "USER.CON")
        return conFile("USER13D.CON", "the game's own", 37 * 1024).size();
    if (name == "GAME.CON")
        return conFile("GAME.CON", "the game's own", 96 * 1024).size();
    if (name == "DEFS.CON")
        return conFile("DEFS.CON", "the game's own", 24 * 1024).size();
    return binary("the game's own", 120 * 1024).size();
}

// Every file under a folder, relative to it, with its bytes.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (name.startsWith(QLatin1String(".small-disk")))
            continue;
        QFile f(path);
        out[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return out;
}

// The real main window over the files of one try, with recorded prompts and a game runner that
// only records what it is asked to start.
struct Rig : ControlDriver
{
    QString root;
    std::unique_ptr<IniSettingsStore> store;
    DiskFiles files;
    FakePrompts prompts;
    FakeGameRunner runner;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Module1> m;
    std::unique_ptr<frmMain> window;

    explicit Rig(const QString &root) : root(root) {}
    ~Rig()
    {
        if (window)
            window->close();
    }

    void open()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + "/config"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root + "/data"));
        store = std::make_unique<IniSettingsStore>(IniSettingsStore::defaultPath());
        platform = std::make_unique<Platform>(Platform{*store, files, prompts, root + "/program"});
        platform->runner = &runner;
        m = std::make_unique<Module1>(*platform);
        m->LoadPreferences();
        m->DukePath = store->value("Paths", "DukePath");
        window = std::make_unique<frmMain>(*m);
        window->quitProgram = [] {};
        window->Form_Load();
        setRoot(window.get());
    }
    void close()
    {
        window->close();
        window.reset();
    }

    void chooseFiles(const QStringList &buttons)
    {
        const QMap<QString, QString> files{{"cmdUser", "MYUSER.CON"},
                                           {"cmdGame", "MYGAME.CON"},
                                           {"cmdDefs", "MYDEFS.CON"},
                                           {"cmdRTS", "LOUD.RTS"}};
        for (const QString &b : buttons) {
            prompts.chosenPaths.enqueue(root + "/mine/" + files[b]);
            button(qPrintable(b))->click();
        }
    }
    // Returns whether the game was started.
    bool launchSingle()
    {
        tick("chkSingle");
        ControlDriver::choose("cmbEpisode", "LA Meltdown");
        ControlDriver::choose("cmbLevel", "DEATH ROW");
        const qsizetype before = runner.requests.size();
        button("cmdLaunch")->click();
        return runner.requests.size() > before;
    }
    bool launchNetwork()
    {
        tick("chkMulti");
        tick("optDukeSpawn");
        ControlDriver::choose("cmbNumPlayers", "4");
        get<QLineEdit>("txtSocket")->setText("1A2B");
        const qsizetype before = runner.requests.size();
        button("cmdLaunch")->click();
        return runner.requests.size() > before;
    }
    void answerYesAndClick(const char *name)
    {
        prompts.answers.enqueue(Prompts::Answer::Yes);
        button(name)->click();
    }
};

// One of Zentrel's writes: what the player did before the disk filled up, and what the player
// does then. `first` runs on the full disk before the window opens.
struct Writer
{
    bool returnPrefs = false;
    bool openOnFullDisk = false; // the disk is full from the first start on
    bool launches = false;       // a launch that must not start the game when a write failed
    // What the message says besides "the disk is full"; by default it names a file not written.
    QStringList told;
    std::function<void(Rig &)> before;
    std::function<void(Rig &)> onFullDisk;
};

Writer writer(const QString &name)
{
    Writer w;
    if (name == "settings at exit") {
        w.before = [](Rig &r) { r.get<QAction>("mnuVersion15")->trigger(); };
        w.onFullDisk = [](Rig &r) { r.close(); };
    } else if (name == "user menus") {
        w.onFullDisk = [](Rig &r) {
            QMenu menu;
            QAction *separator = menu.addSeparator();
            UserMenuBar bar(*r.m, menu, *separator);
            bar.loadFromStore();
            frmUserDef dialog(*r.m, bar, r.window.get());
            ControlDriver d(&dialog);
            r.prompts.chosenPaths.enqueue(r.root + "/mine/CASTLE.MAP");
            dialog.cmdUserDefDir_Click();
            d.get<QLineEdit>("txtUserDefMnuName")->setText("Castle");
            dialog.cmdAdd_Click();
            dialog.accept();
        };
    } else if (name == "network keys at launch") {
        w.launches = true;
        w.onFullDisk = [](Rig &r) { r.launchNetwork(); };
    } else if (name == "player name at exit") {
        w.before = [](Rig &r) { r.get<QLineEdit>("txtName")->setText("nukem"); };
        w.onFullDisk = [](Rig &r) { r.close(); };
    } else if (name == "swap-in") {
        w.launches = true;
        w.before = [](Rig &r) { r.chooseFiles({"cmdUser", "cmdGame", "cmdDefs", "cmdRTS"}); };
        w.onFullDisk = [](Rig &r) { r.launchSingle(); };
    } else if (name == "DeCON") {
        w.before = [](Rig &r) {
            r.chooseFiles({"cmdUser", "cmdGame", "cmdDefs"});
            QVERIFY(r.launchSingle());
        };
        w.onFullDisk = [](Rig &r) { r.answerYesAndClick("cmdDeCon"); };
    } else if (name == "DeRTS") {
        w.before = [](Rig &r) {
            r.chooseFiles({"cmdRTS"});
            QVERIFY(r.launchSingle());
        };
        w.onFullDisk = [](Rig &r) { r.answerYesAndClick("cmdDeRTS"); };
    } else if (name == "return at exit") {
        w.returnPrefs = true;
        w.before = [](Rig &r) {
            r.chooseFiles({"cmdUser", "cmdGame", "cmdDefs", "cmdRTS"});
            QVERIFY(r.launchSingle());
        };
        w.onFullDisk = [](Rig &r) { r.close(); };
    } else if (name == "user map copy") {
        w.before = [](Rig &r) { r.tick("chkSingle"); };
        w.onFullDisk = [](Rig &r) {
            r.prompts.chosenPaths.enqueue(r.root + "/mine/CASTLE.MAP");
            r.button("cmdSmap")->click();
        };
    } else if (name == "editor save") {
        w.before = [](Rig &r) {
            r.window->conEditorPage().ensureBuilt();
            TextBuffer &buffer = r.window->conEditorPage().buffer();
            buffer.setText(buffer.Text() + QString::fromLatin1("define EDITED 1\r\n"));
        };
        w.onFullDisk = [](Rig &r) {
            r.prompts.chosenPaths.enqueue(r.root + "/mine/SAVED.CON");
            r.button("cmdPlaySave")->click();
        };
    } else if (name == "originals at the first start") {
        w.openOnFullDisk = true;
        w.launches = true;
        w.told = QStringList{"could not keep the original", "none of its files was changed"};
        w.onFullDisk = [](Rig &r) {
            r.chooseFiles({"cmdUser"});
            r.launchSingle();
        };
    } else {
        qFatal("no writer %s", qPrintable(name));
    }
    return w;
}

const char *const Writers[] = {"settings at exit",
                               "user menus",
                               "network keys at launch",
                               "player name at exit",
                               "swap-in",
                               "DeCON",
                               "DeRTS",
                               "return at exit",
                               "user map copy",
                               "editor save",
                               "originals at the first start"};

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

    std::unique_ptr<SmallDisk> disk;

    struct Outcome
    {
        QMap<QString, QByteArray> before; // the files as the writer's last step found them
        QMap<QString, QByteArray> after;
        QStringList messages; // what the player was told in that step
        bool started = false; // the game was started in that step
    };

    // The writer's steps on the small disk: with room (free < 0), or with the disk full but
    // `free` bytes when the writer's last step runs.
    Outcome run(const Writer &w, qint64 free)
    {
        if (free == RoomForTheCopiesOnly) {
            // The four originals fit, the list of them after does not.
            free = 0;
            const qint64 page = 4096;
            for (const char *name : {"USER.CON", "GAME.CON", "DEFS.CON", "DUKE.RTS"})
                free += (makeFilesSize(name) + page - 1) / page * page;
        }
        Outcome out;
        disk->unfill();
        disk->wipe();
        makeFiles(disk->path(), w.returnPrefs);
        Rig rig(disk->path());
        if (w.openOnFullDisk) {
            out.before = snapshot(disk->path());
            if (free >= 0)
                disk->fill(free);
        }
        rig.open();
        if (w.before)
            w.before(rig);
        if (!w.openOnFullDisk) {
            out.before = snapshot(disk->path());
            if (free >= 0)
                disk->fill(free);
        }
        if (!w.openOnFullDisk)
            rig.prompts.shown.clear();
        rig.runner.requests.clear();
        w.onFullDisk(rig);
        out.messages = rig.prompts.texts();
        out.started = !rig.runner.requests.isEmpty();
        disk->unfill();
        out.after = snapshot(disk->path()); // before a window still open closes with room again
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(namespaceProblem.isEmpty(), qPrintable(namespaceProblem));
        disk = std::make_unique<SmallDisk>(8 * 1024 * 1024);
        QVERIFY2(disk->isMounted(), qPrintable(disk->error()));
    }
    void cleanupTestCase() { disk.reset(); }

    // The data folder full at the first start: no file of the game is replaced until its
    // originals are kept. Once there is room the next launch keeps them first, and DeCON, then and
    // after any later start, puts back the game's own USER.CON, never the one chosen.
    void originalsAreKeptBeforeTheFirstSwapIn()
    {
        disk->unfill();
        disk->wipe();
        makeFiles(disk->path(), false);
        const QString user = disk->filePath("game/USER.CON");
        const QByteArray own = snapshot(disk->path()).value("game/USER.CON");
        const QByteArray mine = snapshot(disk->path()).value("mine/MYUSER.CON");
        const auto userNow = [&] { return snapshot(disk->path()).value("game/USER.CON"); };
        disk->fill(0);
        {
            Rig rig(disk->path());
            rig.open();
            QCOMPARE(rig.prompts.shown.size(), 1);
            QVERIFY2(rig.prompts.texts()[0].contains("could not keep the original USER.CON"),
                     qPrintable(rig.prompts.texts()[0]));
            rig.chooseFiles({"cmdUser"});
            QVERIFY(!rig.launchSingle());
            QCOMPARE(userNow(), own);
            QVERIFY2(rig.prompts.texts().last().contains("none of its files was changed"),
                     qPrintable(rig.prompts.texts().last()));

            disk->unfill();
            QVERIFY(rig.launchSingle()); // the choice stayed
            QCOMPARE(userNow(), mine);
            rig.answerYesAndClick("cmdDeCon");
            QCOMPARE(userNow(), own);
        }
        Rig later(disk->path());
        later.open();
        later.chooseFiles({"cmdUser"});
        QVERIFY(later.launchSingle());
        later.answerYesAndClick("cmdDeCon");
        QCOMPARE(userNow(), own);
        QVERIFY(QFileInfo(user).exists());
    }

    void everyFileOldOrNewWholeAndThePlayerTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("free");
        for (const char *name : Writers) {
            QTest::addRow("%s, nothing free", name) << QString::fromLatin1(name) << qint64(0);
            QTest::addRow("%s, 12 KB free", name) << QString::fromLatin1(name) << qint64(12 * 1024);
            QTest::addRow("%s, 64 KB free", name) << QString::fromLatin1(name) << qint64(64 * 1024);
        }
        QTest::newRow("originals at the first start, room for the copies but not their list")
            << QString("originals at the first start") << RoomForTheCopiesOnly;
    }
    void everyFileOldOrNewWholeAndThePlayerTold()
    {
        QFETCH(QString, name);
        QFETCH(qint64, free);
        const Writer w = writer(name);

        const Outcome roomy = run(w, -1);
        if (QTest::currentTestFailed())
            return;
        const Outcome full = run(w, free);
        if (QTest::currentTestFailed())
            return;
        const QMap<QString, QByteArray> &old = full.before, &made = roomy.after, &now = full.after;

        // The kept originals carry the moment they were kept: their folder is checked by name.
        const auto isStore = [](const QString &file) { return file.startsWith(QLatin1String("data/")); };
        QStringList files = old.keys() + made.keys() + now.keys();
        files.removeDuplicates();
        QStringList shortFiles, problems;
        for (const QString &file : std::as_const(files)) {
            const bool inOld = old.contains(file), inMade = made.contains(file), inNow = now.contains(file);
            if (isStore(file)) {
                if (inNow && !inOld && !inMade)
                    problems << file + " is left over";
                continue;
            }
            if (!inNow) {
                if (inMade && inOld)
                    problems << file + " is gone";
                else if (inMade)
                    shortFiles << QFileInfo(file).fileName(); // never made
                continue;
            }
            if (inMade && now[file] == made[file])
                continue;
            if (inOld && now[file] == old[file]) {
                shortFiles << QFileInfo(file).fileName();
                continue;
            }
            if (!inOld && !inMade)
                problems << file + " is left over";
            else
                problems << QStringLiteral("%1 is cut: %2 bytes, not %3 or %4")
                                .arg(file)
                                .arg(now[file].size())
                                .arg(old.value(file).size())
                                .arg(made.value(file).size());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
        QVERIFY2(!roomy.messages.join("").contains("disk is full"), qPrintable(roomy.messages.join("\n")));

        // A write that did not happen is told: which file, and that the disk is full; a launch
        // then stops.
        if (!shortFiles.isEmpty()) {
            const QString told = full.messages.join("\n");
            QVERIFY2(told.contains("the disk is full"),
                     qPrintable(shortFiles.join(", ") + " not written, and the player was told: " + told));
            const bool named = std::any_of(shortFiles.cbegin(), shortFiles.cend(), [&](const QString &file) {
                return told.contains(file, Qt::CaseInsensitive);
            });
            QVERIFY2(!w.told.isEmpty() || named,
                     qPrintable("no message names " + shortFiles.join(", ") + ": " + told));
            for (const QString &part : w.told)
                QVERIFY2(told.contains(part), qPrintable(part + " is not in: " + told));
            QVERIFY2(!w.launches || !full.started, "the game was started all the same");
        }
    }
};

int main(int argc, char **argv)
{
    namespaceProblem = SmallDisk::enterPrivateNamespace(); // before any thread exists
    QApplication app(argc, argv);
    TestFullDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fulldisk.moc"
