// Which DOSBox a program is, from its own answer to -version, and the window it is asked for.
#include "platform/DosBoxDialect.h"

#include <QtTest>

// Each `_data` function fills a table, and its partner test runs once per row. The partner fetches
// each column by the same name and type it was added with.
class TestDosBoxDialect : public QObject
{
    Q_OBJECT
private slots:
    void identify_data()
    {
        // Raw bytes exactly as the program prints them for -version, leading newline included, so
        // identify must find the name and version past blank lines and trailing text.
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        // The first two as the Debian 12 and 13 packages print them.
        QTest::newRow("Debian's dosbox")
            << QByteArray("\nDOSBox version 0.74-3, copyright 2002-2019 DOSBox Team.\n\nDOSBox is written by the DOSBox "
                          "Team (See AUTHORS file))\n")
            << "DOSBox 0.74-3" << QStringList{"-userconf", "-conf", "z.conf"};
        // The expected name keeps the version token as printed, not the build word after it, and
        // this kind's options gain -fastlaunch after the file.
        QTest::newRow("Debian 13's dosbox-x")
            << QByteArray("\nDOSBox-X version 2025.02.01 SDL2, copyright 2011-2025 The DOSBox-X Team.\nDOSBox-X project "
                          "maintainer: joncampbell123 (The Great Codeholio)\n")
            << "DOSBox-X 2025.02.01" << QStringList{"-userconf", "-conf", "z.conf", "-fastlaunch"};
        // Staging prints its own product token with a comma before "version", and its only option
        // is --conf, with two dashes.
        QTest::newRow("Staging") << QByteArray("dosbox-staging, version 0.82.0\n\nCopyright (C) 2020-2024 The DOSBox "
                                               "Staging Team\n")
                                 << "DOSBox Staging 0.82.0" << QStringList{"--conf", "z.conf"};
        // The older Staging wording wraps the token in parentheses after a plain "dosbox" and
        // still names Staging with the same two-dash option.
        QTest::newRow("an older Staging") << QByteArray("dosbox (dosbox-staging), version 0.78.1\n")
                                          << "DOSBox Staging 0.78.1" << QStringList{"--conf", "z.conf"};
        // With no version after the name, the name stands alone and the options are the classic
        // kind's.
        QTest::newRow("a DOSBox that says no version") << QByteArray("DOSBox\n") << "DOSBox"
                                                       << QStringList{"-userconf", "-conf", "z.conf"};
    }
    void identify()
    {
        QFETCH(QByteArray, output);
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        // identify returns both the printed name and the kind that picks the command-line dialect
        // below.
        const DosBoxIdentity identity = DosBoxDialect::identify(output);
        QCOMPARE(identity.name(), name);
        // The path passes through untouched as the argument after the conf option.
        QCOMPARE(DosBoxDialect::settingsOptions(identity.kind, "z.conf"), options);
    }

    void windowSize_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<qreal>("desktop");
        QTest::addColumn<bool>("aspect");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("window");
        // 960x720 is three times 320x240, the 4:3 shape asked for when aspect is true.
        QTest::newRow("3 x at 100 %") << 3 << 1.0 << true << QSize(1920, 1050) << QSize(960, 720);
        // A desktop factor of 2.0 doubles both sides: 3 × 320 × 2 = 1920 and 3 × 240 × 2 = 1440.
        QTest::newRow("3 x at 200 %: twice the pixels") << 3 << 2.0 << true << QSize(3840, 2100) << QSize(1920, 1440);
        // Without aspect correction the base is 320x200, so two times gives 640x400.
        QTest::newRow("no aspect correction: 8:5") << 2 << 1.0 << false << QSize(1920, 1050) << QSize(640, 400);
        // Six times would be 1920x1440; the 728 free rows cap the height, and 4:3 gives 728 × 4 /
        // 3 = 970.67, kept as 970.
        QTest::newRow("too large: the free screen, 4:3 kept") << 6 << 1.0 << true << QSize(1366, 728) << QSize(970, 728);
        // An invalid QSize means no cap, so the plain scaled size 2 × 320x240 is expected.
        QTest::newRow("no screen known") << 2 << 1.0 << true << QSize() << QSize(640, 480);
    }
    void windowSize()
    {
        QFETCH(int, scale);
        QFETCH(qreal, desktop);
        QFETCH(bool, aspect);
        QFETCH(QSize, available);
        QFETCH(QSize, window);
        QCOMPARE(DosBoxDialect::windowSize(scale, desktop, aspect, available), window);
    }

    // The settings file: what every DOSBox shares, and the MIDI port only DOSBox-X can move.
    void settingsForEachKind()
    {
        GameRunner::Request request;
        // By the expected text, these fields become fullscreen=true, windowresolution=1280x960,
        // aspect=false and cycles=fixed 40000.
        request.display = GameRunner::Request::Display{true, QSize(1280, 960), false, 40000};
        request.midiPort = 0x310;
        const QByteArray classic = DosBoxDialect::settings(DosBoxKind::Classic, request);
        QVERIFY(classic.contains("[sdl]\nfullscreen=true\nfullresolution=desktop\noutput=opengl\n"
                                 "windowresolution=1280x960\n[render]\naspect=false\n[cpu]\ncycles=fixed 40000\n"));
        // The classic kind gets only an explanatory comment line for a port it cannot move, not a
        // setting.
        QVERIFY(classic.contains("# The game's MidiPort 0x310 is not where this DOSBox's MPU-401 answers"));
        QVERIFY(!classic.contains("[ipx]"));
        // mpubase is written as hex digits without the 0x prefix.
        QVERIFY(DosBoxDialect::settings(DosBoxKind::X, request).contains("[midi]\nmpubase=310\n"));
        const QByteArray staging = DosBoxDialect::settings(DosBoxKind::Staging, request);
        // Staging leaves out the output= line but keeps the window resolution.
        QVERIFY(!staging.contains("output=") && staging.contains("windowresolution=1280x960\n"));

        // The player's own settings: none of Zentrel's about the window or the speed.
        request.display.reset();
        // With display reset and port 0x330, the whole file is expected to be the header comment
        // and the [ipx] section, with no [midi] lines.
        request.network = true;
        request.midiPort = 0x330;
        QCOMPARE(DosBoxDialect::settings(DosBoxKind::X, request),
                 QByteArray("# Written by Zentrel for one game start; removed after DOSBox has ended.\n[ipx]\nipx=true\n"));
    }
};

QTEST_MAIN(TestDosBoxDialect)
#include "tst_dosboxdialect.moc"
