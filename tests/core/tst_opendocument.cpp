// Opening a file from a menu: native programs run in their own folder, DOS programs go to the
// game runner (DOSBox), everything else to the desktop; and what the player is told when the
// file or its folder has gone.
#include "FakeDesktopOpener.h"
#include "FakeGameRunner.h"
#include "FakePrompts.h"
#include "MemorySettingsStore.h"

#include "core/OpenDocument.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"
#include "platform/linux/ProcessGameRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Wires a Platform to a temporary folder, an in-memory settings store and real disk files, with
// fakes for prompts, the game runner and the desktop opener.
struct Rig
{
    QTemporaryDir dir;
    MemorySettingsStore store;
    DiskFiles files;
    FakePrompts prompts;
    FakeGameRunner runner;
    FakeDesktopOpener desktop;
    Platform platform{store, files, prompts, QString()};
    Rig()
    {
        // Set after construction, so the constructor's list never has to hold the runner or the
        // opener. Tests can point the runner elsewhere later.
        platform.runner = &runner;
        platform.desktop = &desktop;
    }
    // Creates missing parent folders, writes the data and returns the file's full path. The result
    // of open is not checked.
    QString file(const QString &name, const QByteArray &data = "x")
    {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return f.fileName();
    }
};
} // namespace

class TestOpenDocument : public QObject
{
    Q_OBJECT
private slots:
    void eachKindGoesWhereItRuns_data()
    {
        QTest::addColumn<QString>("name");
        // "native" makes the fake runner report the path as a native program; "toRunner" is
        // whether the runner, not the desktop, must get it.
        QTest::addColumn<bool>("native");
        QTest::addColumn<bool>("toRunner");
        QTest::newRow("DOS program") << "tools/MAPEDIT.EXE" << false << true;
        QTest::newRow("DOS batch, lower case") << "tools/go.bat" << false << true;
        QTest::newRow("DOS .com") << "tools/Tool.Com" << false << true;
        // Has no DOS extension, yet reaches the runner because the fake runner lists it as native.
        QTest::newRow("native program") << "tools/editor" << true << true;
        QTest::newRow("text") << "tools/readme.txt" << false << false;
        QTest::newRow("web page") << "tools/faq.html" << false << false;
    }
    void eachKindGoesWhereItRuns()
    {
        QFETCH(QString, name);
        QFETCH(bool, native);
        QFETCH(bool, toRunner);
        Rig r;
        const QString path = r.file(name);
        if (native)
            r.runner.nativePrograms << path;
        // An empty string means nothing is told to the player.
        QCOMPARE(OpenDocument::open(r.platform, path), QString());
        if (toRunner) {
            QCOMPARE(r.runner.requests.size(), 1);
            // The runner gets the file's folder and its bare name, so the program runs in its own
            // folder. It gets no switches and closes when done.
            QCOMPARE(r.runner.requests[0].directory, QFileInfo(path).path());
            QCOMPARE(r.runner.requests[0].program, QFileInfo(path).fileName());
            QVERIFY(r.runner.requests[0].switches.isEmpty());
            QVERIFY(r.runner.requests[0].closeWhenDone);
            QVERIFY(r.desktop.files.isEmpty());
        } else {
            QVERIFY(r.runner.requests.isEmpty());
            QCOMPARE(r.desktop.files, QStringList{path});
        }
    }

    void whatThePlayerIsTold_data()
    {
        // Every row also has notes.txt created in the rig's folder, so only the row that names it
        // finds a file.
        QTest::addColumn<QString>("path");  // relative to the rig's folder
        QTest::addColumn<bool>("desktopAnswers");
        QTest::addColumn<QString>("message"); // %1: the rig's folder
        QTest::newRow("folder gone") << "gone/tool.exe" << true
                                     << "The folder %1/gone is not there any more, so tool.exe cannot be opened.";
        QTest::newRow("file gone") << "missing.txt" << true << "%1/missing.txt not found.";
        QTest::newRow("no desktop handler") << "notes.txt" << false
                                            << "No program on this computer opens %1/notes.txt: the desktop has none "
                                               "set for files of its kind. Choose one in your desktop's settings for its "
                                               "file type, or install xdg-utils (sudo apt-get install xdg-utils).";
    }
    void whatThePlayerIsTold()
    {
        QFETCH(QString, path);
        QFETCH(bool, desktopAnswers);
        QFETCH(QString, message);
        Rig r;
        r.file("notes.txt");
        // False makes the fake opener decline the file, as when no handler is set.
        r.desktop.answer = desktopAnswers;
        // For example, with a rig folder of /tmp/x the "file gone" row expects "/tmp/x/missing.txt
        // not found."
        QCOMPARE(OpenDocument::open(r.platform, r.dir.filePath(path)), message.arg(r.dir.path()));
        // None of these cases may reach the runner.
        QVERIFY(r.runner.requests.isEmpty());
    }

    void theRunnersOwnReasonIsPassedOn()
    {
        Rig r;
        // The runner's refusal text must come back word for word as the message.
        r.runner.refuse = GameRunner::Result{false, "DOSBox is needed to run TOOL.EXE but was not found.", 0, {}, true};
        QCOMPARE(OpenDocument::open(r.platform, r.file("TOOL.EXE")),
                 QStringLiteral("DOSBox is needed to run TOOL.EXE but was not found."));
    }

    // For real: a script with "#!" and the execute bit runs in its own folder.
    void aNativeScriptRunsInItsOwnFolder()
    {
        Rig r;
        // The real runner is given its own "run" folder, and the folder is created before use.
        ProcessGameRunner real(r.dir.filePath("run"));
        QDir().mkpath(r.dir.filePath("run"));
        r.platform.runner = &real;
        // The folder name holds a space, so the path must reach the shell intact.
        const QString script = r.file("my tools/where.sh", "#!/bin/sh\npwd > here.txt\n");
        // Owner-only read, write and execute. The execute bit is what lets the file run as a
        // native program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(OpenDocument::open(r.platform, script), QString());
        QFile here(r.dir.filePath("my tools/here.txt"));
        // The process runs on its own, so the file is polled for up to 10 seconds. A size above
        // zero means pwd's output has been written.
        QTRY_VERIFY_WITH_TIMEOUT(here.exists() && here.size() > 0, 10000);
        QVERIFY(here.open(QIODevice::ReadOnly));
        // Compared with the folder's canonical path, with any links in the temporary path
        // resolved.
        QCOMPARE(QString::fromUtf8(here.readAll()).trimmed(), QFileInfo(r.dir.filePath("my tools")).canonicalFilePath());
        // A native program must never also go to the desktop.
        QVERIFY(r.desktop.files.isEmpty());
    }
};

QTEST_MAIN(TestOpenDocument)
#include "tst_opendocument.moc"
