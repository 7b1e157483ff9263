// The window layer's bookkeeping: which window of which started process the game's titles name,
// as DOSBox's titles change over a game's life.
#include "platform/GameWindowTracker.h"

#include <QtTest>

namespace {
QString dosBox(const char *program)
{
    return QStringLiteral("DOSBox 0.74-3, Cpu speed:     3000 cycles, Frameskip  0, Program: %1")
        .arg(program);
}
GameWindowTitles::Query q(const char *title)
{
    return GameWindowTitles::parse(QLatin1String(title));
}
} // namespace

class TestGameWindowTracker : public QObject
{
    Q_OBJECT
private slots:
    // A network game in one DOSBox window: the joiner's helpers, the launcher, the game, the
    // launcher again, DOSBox's prompt.
    void aNetworkGameThroughItsTitles()
    {
        GameWindowTracker t;
        t.registerProcess(10, "/games/duke/COMMIT.EXE", true);
        QVERIFY(t.note(0x100, 10, dosBox("IPXNET")));
        QVERIFY(!t.note(0x100, 10, dosBox("ZJOINED"))); // known already
        t.note(0x100, 10, dosBox("DOSBOX"));
        QCOMPARE(t.find(q("Finished - Commit")), 0u); // the helpers are not the launcher
        t.note(0x100, 10, dosBox("COMMIT"));
        QCOMPARE(t.find(q("Commit")), 0x100u);
        QCOMPARE(t.find(q("Duke3d")), 0u);
        t.note(0x100, 10, dosBox("DUKE3D"));
        QCOMPARE(t.find(q("duke3d")), 0x100u);
        t.note(0x100, 10, dosBox("DOSBOX"));
        QCOMPARE(t.find(q("Finished - Duke3d")), 0x100u);
        QCOMPARE(t.find(q("Finished - Commit")), 0x100u);
        QVERIFY(!t.note(0x200, 99, dosBox("DUKE3D"))); // not ours
        QVERIFY(!t.knows(0x200));
    }

    // A game that ended before its name was seen is finished once told so.
    void anEndedProgramNeverSeen()
    {
        GameWindowTracker t;
        t.registerProcess(10, "duke3d.exe", true);
        t.note(0x100, 10, dosBox("DOSBOX"));
        QCOMPARE(t.find(q("Finished - Duke3d")), 0u);
        t.programEnded(10);
        QCOMPARE(t.find(q("Finished - Duke3d")), 0x100u);
    }

    // The newest game first; a pid registered again forgets its old windows; a process alive
    // without a window makes the layer look for one.
    void newestFirstAndReusedIds()
    {
        GameWindowTracker t;
        t.registerProcess(10, "duke3d.exe", true);
        t.registerProcess(20, "duke3d.exe", true);
        t.note(0x100, 10, dosBox("DUKE3D"));
        QVERIFY(!t.awaitsWindow([](qint64 pid) { return pid == 10; }));
        QVERIFY(t.awaitsWindow([](qint64) { return true; }));
        t.note(0x200, 20, dosBox("DUKE3D"));
        QCOMPARE(t.find(q("Duke3d")), 0x200u);
        t.registerProcess(20, "duke3d.exe", true);
        QVERIFY(!t.knows(0x200));
        QCOMPARE(t.find(q("Duke3d")), 0x100u);
        t.forget(0x100);
        QCOMPARE(t.find(q("Duke3d")), 0u);
    }
};

QTEST_GUILESS_MAIN(TestGameWindowTracker)
#include "tst_gamewindowtracker.moc"
