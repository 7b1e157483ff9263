// The launch plan's command, pasted into sh, starts DOSBox exactly as the launch does: a stand-in
// dosbox records its arguments and the settings file it was given, once for each.
#include "Prerequisites.h"

#include "launch/LaunchPlanText.h"
#include "launch/SoundSetup.h"
#include "platform/ScreenDump.h"
#include "platform/linux/ProcessGameRunner.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Recorded
{
    QStringList arguments; // the run directory as <run>
    // The settings file DOSBox was given, copied byte for byte.
    QByteArray conf;
    QByteArray files; // the run directory's batches, then its DOS programs
};

// Reads one recording. A missing file gives an empty Recorded, and arguments without a
// settings-file option come back without conf and files.
Recorded read(const QString &path)
{
    Recorded r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QList<QByteArray> parts = f.readAll().split('\0');
    parts.removeLast();
    for (const QByteArray &part : parts)
        r.arguments << QString::fromUtf8(part);
    // The DOSBox kinds spell the option differently: the data rows expect "-conf" for two of them
    // and "--conf" for Staging.
    qsizetype conf = r.arguments.indexOf(QStringLiteral("-conf"));
    if (conf < 0)
        conf = r.arguments.indexOf(QStringLiteral("--conf"));
    // An option with no value after it gives no settings path to go on.
    if (conf < 0 || conf + 1 >= r.arguments.size())
        return r;
    // The run directory is the folder of the settings file. Replacing it with "<run>" lets the
    // data table state the expected options without knowing the temporary path.
    const QString runDir = QFileInfo(r.arguments.at(conf + 1)).path();
    for (QString &argument : r.arguments)
        argument.replace(runDir, QStringLiteral("<run>"));
    QFile confFile(path + ".conf");
    if (confFile.open(QIODevice::ReadOnly))
        r.conf = confFile.readAll();
    QFile files(path + ".files");
    if (files.open(QIODevice::ReadOnly))
        r.files = files.readAll();
    return r;
}

} // namespace

class TestPlanCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        using Prerequisites::Need;
        // The test copies DUKE3D.EXE from the DOS stub directory, so the stubs must be present.
        REQUIRE_PREREQUISITES(Need::DosStubs);
        qputenv("SDL_VIDEODRIVER", "dummy"); // the stand-in dosbox needs no display
    }

    void quoting_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << "c:";
        QTest::newRow("blank and quote") << "mount c \"/games/my duke\"";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("shell characters") << "$HOME `id` ; & | > < * ? ! \\ %";
    }
    void quoting()
    {
        QFETCH(QString, argument);
        QProcess sh;
        // printf '%s' echoes its argument unchanged, so getting the input back proves the quoting
        // survives sh's handling of quotes, $, backticks, globs and backslashes.
        sh.start("sh", {"-c", "printf '%s' " + LaunchPlanText::shellQuote(argument)});
        QVERIFY(sh.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(sh.readAllStandardOutput()), argument);
    }

    // A game directory DOSBox cannot mount as it is (a quote in its name), a network game with
    // its tunnel command: every part of the command is there, for each kind of DOSBox, which the
    // stand-in tells by its answer to -version as the real ones do.
    void thePlanStartsDosBoxAsTheLaunchDoes_data()
    {
        QTest::addColumn<QByteArray>("versionText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("kindSettings");
        QTest::addColumn<QByteArray>("midi");
        // The window settings expected from DOSBox 0.74 and DOSBox-X; Staging's row expects a
        // shorter block followed by [render].
        const QByteArray sdl = "[sdl]\nfullscreen=false\nfullresolution=desktop\noutput=opengl\nwindowresolution=960x720\n";
        // Expected in the settings for the kinds that get no MPU port setting; DOSBox-X gets
        // "mpubase=300" instead.
        const QByteArray note = "# The game's MidiPort 0x300 is not where this DOSBox's MPU-401 answers";
        QTest::newRow("DOSBox 0.74") << QByteArray("\nDOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.\n")
                                     << "DOSBox 0.74-3" << QStringList{"-userconf", "-conf", "<run>/zentrel.conf"}
                                     << sdl << note;
        QTest::newRow("DOSBox-X") << QByteArray("DOSBox-X version 2025.02.01 SDL2, copyright 2011-2025 The DOSBox-X Team.\n")
                                  << "DOSBox-X 2025.02.01"
                                  << QStringList{"-userconf", "-conf", "<run>/zentrel.conf", "-fastlaunch"} << sdl
                                  << QByteArray("[midi]\nmpubase=300\n");
        QTest::newRow("DOSBox Staging") << QByteArray("dosbox-staging, version 0.82.0\n\nCopyright (C) 2020-2024\n")
                                        << "DOSBox Staging 0.82.0" << QStringList{"--conf", "<run>/zentrel.conf"}
                                        << QByteArray("[sdl]\nfullscreen=false\nwindowresolution=960x720\n[render]\n")
                                        << note;
    }
    void thePlanStartsDosBoxAsTheLaunchDoes()
    {
        QFETCH(QByteArray, versionText);
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, kindSettings);
        QFETCH(QByteArray, midi);
        QTemporaryDir tmp;
        // A quote, a blank and a percent sign in one directory name, so both the shell quoting and
        // the mount path are exercised.
        const QString game = tmp.filePath("my \"duke\" 100% dir");
        QVERIFY(QDir().mkpath(game));
        QVERIFY(QFile::copy(Prerequisites::dosStubDir() + "/DUKE3D.EXE", game + "/DUKE3D.EXE"));
        const QString dosbox = tmp.filePath("bin/dosbox");
        QDir().mkpath(tmp.filePath("bin"));
        {
            QFile script(dosbox);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\n"
                         "if [ \"$1\" = -version ]; then printf '%s' '" + versionText + "'; exit 0; fi\n"
                         ": > \"$REC.part\"\n"
                         "conf=; prev=\n"
                         "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$REC.part\";\n"
                         "  case \"$prev\" in -conf|--conf) conf=$a;; esac; prev=$a; done\n"
                         "cp \"$conf\" \"$REC.conf\"\n"
                         "cat \"$(dirname \"$conf\")\"/*.BAT \"$(dirname \"$conf\")\"/*.COM > \"$REC.files\"\n"
                         "mv \"$REC.part\" \"$REC\"\n");
        }
        QFile::setPermissions(dosbox, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(tmp.filePath("run"));
        ProcessGameRunner runner(tmp.filePath("run"));
        runner.setDosBox(dosbox, {});

        GameRunner::Request request;
        request.directory = game;
        request.program = "duke3d.exe";
        request.switches = " /v1 /l1 /s2";
        // A network request; the settings are expected to hold "ipx=true".
        request.network = true;
        request.dosCommandBefore = "call Y:\\JOIN.BAT";
        request.programNeedsBefore = true;
        // A batch and a DOS program of every byte, quotes, percents and backslashes among them.
        QByteArray program;
        for (int byte = 0; byte < 256; ++byte)
            program += char(byte);
        request.runFiles = {{"JOIN.BAT", "@echo off\r\nipxnet connect ::1 21313 >Y:\\IPXNET.TXT\r\n"},
                            {"ZJOINED.COM", program}};
        // The game's sound card, with a note that holds an apostrophe.
        const SoundSetup::Card card = SoundSetup::read("[Sound Setup]\r\nBlasterInterrupt = 5\r\nMidiPort = 0x300\r\n");
        request.dosBoxSettings = card.dosBoxSettings;
        request.midiPort = card.midiPort;
        request.display = GameRunner::Request::Display{false, QSize(960, 720), true, 0};
        const GameRunner::Description plan = runner.describe(request);
        QVERIFY(!plan.refusal);
        QCOMPARE(plan.dosBox.name(), name);
        QVERIFY(!plan.linkPath.isEmpty());
        const QString command = LaunchPlanText::shellCommand(plan);
        // A single line, so the whole command can be pasted into a shell at once.
        QVERIFY(!command.contains('\n'));

        const QString fromPlan = tmp.filePath("plan.rec");
        const QString fromLaunch = tmp.filePath("launch.rec");
        qputenv("REC", fromPlan.toUtf8());
        QProcess sh;
        sh.start("sh", {"-c", command});
        // The plan's run finishes inside sh. The launch's start returns while the game runs, so
        // the test waits below for the recording to appear.
        QVERIFY(sh.waitForFinished(10000));
        QCOMPARE(sh.exitCode(), 0);
        qputenv("REC", fromLaunch.toUtf8());
        QVERIFY(runner.start(request).started);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fromLaunch), 10000);

        const Recorded a = read(fromPlan);
        const Recorded b = read(fromLaunch);
        QVERIFY(a.arguments.contains("call Y:\\JOIN.BAT"));
        // The game starts only if the join batch leaves an errorlevel below 1.
        QVERIFY(a.arguments.contains("if not errorlevel 1 DUKE3D.EXE /v1 /l1 /s2"));
        QVERIFY(a.files.startsWith(request.runFiles[0].bytes));
        QVERIFY(a.files.contains(program));
        QVERIFY(a.files.contains(ScreenDump::program()));
        QCOMPARE(a.files, b.files);
        QVERIFY(a.conf.contains("ipx=true"));
        QVERIFY(a.conf.contains("[sblaster]\nirq=5\n"));
        // Each kind gets its own leading options, as listed in the row.
        QCOMPARE(a.arguments.mid(0, options.size()), options);
        QVERIFY2(a.conf.contains(kindSettings), a.conf.constData());
        QVERIFY2(a.conf.contains("[render]\naspect=true\n[cpu]\ncycles=max\n"), a.conf.constData());
        QVERIFY2(a.conf.contains(midi), a.conf.constData());
        // The plan and the launch must agree on every argument and on the whole settings file, not
        // only on the parts checked above.
        QCOMPARE(a.arguments, b.arguments);
        QCOMPARE(a.conf, b.conf);
    }
};

QTEST_MAIN(TestPlanCommand)
#include "tst_plancommand.moc"
