// One Zentrel per settings file: a second start hands its arguments to the first, which comes to
// the front, and ends without touching the settings. In one process through the class, and with
// the real program started twice at once on a private X server with a window manager.
#include "Prerequisites.h"
#include "X11Session.h"
#include "X11TestTools.h"

#include "platform/linux/SingleInstance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace X11TestTools;

namespace {

const QString Program = QStringLiteral(ZENTREL_BIN_DIR "/zentrel");
const QString DemoGame = QStringLiteral(ZENTREL_BIN_DIR "/../demo/game");

bool put(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

bool windowManagerReady()
{
    xcb_connection_t *c = qtConnection();
    auto *r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(), atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool ready = r && xcb_get_property_value_length(r) >= 4;
    std::free(r);
    return ready;
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit TestSingleInstance(const X11Session &session) : session(session) {}

private:
    const X11Session &session;

private slots:
    // The first claim holds; a second for the same settings hands its arguments over; one for
    // other settings (a demo, a test) runs beside them; once the first is gone the next holds.
    void theFirstHoldsTheOthersHandOver()
    {
        QTemporaryDir dir;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
        const QString settings = dir.filePath("config/Zentrel/Zentrel.ini");
        auto first = std::make_unique<SingleInstance>(settings);
        QCOMPARE(first->claim({}), SingleInstance::Claim::First);
        first->listen();
        QSignalSpy heard(first.get(), &SingleInstance::activationRequested);

        SingleInstance second(settings);
        QCOMPARE(second.claim({"-x", "a file.con", QString::fromUtf8("dük")}), SingleInstance::Claim::Handed);
        QTRY_COMPARE(heard.size(), 1);
        QCOMPARE(heard[0][0].toStringList(), (QStringList{"-x", "a file.con", QString::fromUtf8("dük")}));

        SingleInstance other(dir.filePath("elsewhere/Zentrel.ini"));
        QCOMPARE(other.claim({}), SingleInstance::Claim::First);

        first.reset();
        SingleInstance next(settings);
        QCOMPARE(next.claim({}), SingleInstance::Claim::First);
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // The real program started twice at once: one stays with one window, the other ends at once
    // without a window and without writing the settings. A third start brings the first one's
    // minimised window back.
    void twoStartsAtOnceMakeOneWindow()
    {
        using Prerequisites::Need;
        REQUIRE_PREREQUISITES(Need::Xvfb, Need::Openbox, Need::DosStubs);
        QVERIFY2(session.started(), qPrintable(session.problem()));
        DesktopHelper windowManager(QStringLiteral("openbox"));
        QVERIFY(windowManager.start());
        // Windows mapped while it is still starting up would stay unmanaged.
        QTRY_VERIFY_WITH_TIMEOUT(windowManagerReady(), 10000);

        QTemporaryDir root;
        const QString game = root.filePath("game");
        QDir().mkpath(game);
        for (const QString &name : QDir(DemoGame).entryList(QDir::Files))
            QVERIFY(QFile::copy(QDir(DemoGame).filePath(name), QDir(game).filePath(name)));
        const QString settings = root.filePath("config/Zentrel/Zentrel.ini");
        // Without HideDosWin: the start that stays writes its default.
        QVERIFY(put(settings, "[Paths]\nDukePath=" + game.toUtf8()
                                  + "\n[Prefs]\nSplash=No\nDukeWin=0\nCloseDosWin=No\nLastVersion=13d\n"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", root.path());
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("XDG_DATA_HOME", root.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", root.path());
        env.insert("QT_QPA_PLATFORM", "xcb");

        QProcess a, b;
        for (QProcess *p : {&a, &b}) {
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
        }
        a.start(Program, {});
        b.start(Program, {"--from-the-second"});
        QVERIFY(a.waitForStarted() && b.waitForStarted());
        // One of them ends by itself, at once and well.
        QTRY_VERIFY_WITH_TIMEOUT(a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning,
                                 15000);
        QProcess &gone = a.state() == QProcess::NotRunning ? a : b;
        QProcess &stays = &gone == &a ? b : a;
        QCOMPARE(gone.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gone.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(windowOfProcess(stays.processId()) != 0, 20000);
        QCOMPARE(windowOfProcess(gone.processId()), 0u);
        QTRY_VERIFY_WITH_TIMEOUT(bytes(settings).contains("HideDosWin=No"), 10000);
        const QByteArray written = bytes(settings);

        // A third start while the first is minimised: it comes back.
        const quint32 window = windowOfProcess(stays.processId());
        QVERIFY(QProcess::execute("xdotool", {"windowminimize", "--sync", QString::number(window)}) == 0);
        QTRY_COMPARE(wmState(window), int(Iconic));
        QProcess third;
        third.setProcessEnvironment(env);
        third.start(Program, {});
        QVERIFY(third.waitForFinished(15000));
        QCOMPARE(third.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(wmState(window), int(Normal), 10000);
        QCOMPARE(bytes(settings), written); // neither later start touched the settings
        QVERIFY(stays.state() == QProcess::Running);

        stays.terminate();
        stays.waitForFinished(10000);
    }
};

int main(int argc, char **argv)
{
    X11Session session; // before the application: it needs the display
    QApplication app(argc, argv);
    TestSingleInstance test(session);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
