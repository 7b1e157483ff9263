// A single-player launch by keyboard alone, on a private Xvfb with openbox: the keys come from the
// X server (xdotool's XTEST), the game runs in a real DOSBox, and the stand-in records the switches
// it was given.
#include "DesktopGameRig.h"
#include "Prerequisites.h"
#include "X11Session.h"
#include "X11TestTools.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString g_home;

// The focused control's name, a tab bar by its tab widget's.
QString focused()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("<none>");
    if (qobject_cast<QTabBar *>(w))
        return w->parentWidget()->objectName() + QStringLiteral(".tabs");
    return w->objectName();
}

// Keys typed at the X server, one by one, while this program's event loop goes on.
bool type(const QStringList &keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{"key", "--delay", "60"} + keys);
    if (!xdotool.waitForStarted())
        return false;
    QElapsedTimer t;
    t.start();
    while (xdotool.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QTest::qWait(20);
    X11TestTools::handleEventsSoFar(); // the last key's events reach the window
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

} // namespace

class TestKeyboardE2E : public QObject
{
    Q_OBJECT

    X11Session &session;
    X11TestTools::DesktopHelper openbox{QStringLiteral("openbox")};

public:
    explicit TestKeyboardE2E(X11Session &s) : session(s) {}

private slots:
    void initTestCase()
    {
        using Prerequisites::Need;
        REQUIRE_PREREQUISITES(Need::Xvfb, Need::DosBox, Need::Openbox, Need::Xdotool, Need::DosStubs);
        QVERIFY2(session.started(), qPrintable(session.problem()));
        QVERIFY(DesktopGameRig::writeQuietDosBoxSettings(g_home));
        QVERIFY(openbox.start());
        X11GameWindows probe;
        QTRY_VERIFY_WITH_TIMEOUT(probe.windowManagerPresent(), 10000);
    }

    void cleanupTestCase() { openbox.stop(); }

    // The second episode and the third level by the arrow keys, then Return on Launch.
    void secondEpisodeThirdLevelThenReturnOnLaunch()
    {
        DesktopGameRig rig(false, false, LaunchWindow::Normal, 600);
        QVERIFY(X11TestTools::activate(quint32(rig.window->winId())));
        QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
        auto *episodes = rig.get<QComboBox>("cmbEpisode");
        auto *levels = rig.get<QComboBox>("cmbLevel");

        // The window opens with the focus on the first tab strip; the page comes after both.
        QTRY_COMPARE(focused(), QStringLiteral("tbsOpt.tabs"));
        QVERIFY(type({"Tab", "Tab"}));
        QCOMPARE(focused(), QStringLiteral("chkSingle"));
        QVERIFY(type({"space", "Tab"}));
        QCOMPARE(focused(), QStringLiteral("cmbEpisode"));
        QVERIFY(type({"Down", "Down"}));
        QCOMPARE(episodes->currentIndex(), 1);
        QCOMPARE(focused(), QStringLiteral("cmbEpisode"));
        QVERIFY(type({"Tab", "Down", "Down", "Down"}));
        QCOMPARE(levels->currentIndex(), 2);
        QCOMPARE(focused(), QStringLiteral("cmbLevel"));
        QStringList route;
        for (int guard = 0; guard < 30 && focused() != QLatin1String("cmdLaunch"); ++guard) {
            QVERIFY(type({"Tab"}));
            route << focused();
        }
        qInfo().noquote() << "from Level to Launch:" << route.join(QStringLiteral(", "));
        QCOMPARE(focused(), QStringLiteral("cmdLaunch"));
        QVERIFY(type({"Return"}));

        QTRY_VERIFY_WITH_TIMEOUT(!rig.runner.results.isEmpty(), 10000);
        QVERIFY(rig.started());
        QTRY_COMPARE_WITH_TIMEOUT(rig.read("ARGS.TXT"), QByteArray(" /v2 /l3 /s1"), 30000);
        QVERIFY(rig.window->statusBar()->currentMessage().startsWith(QStringLiteral("Duke3D started")));
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir home;
    g_home = home.path();
    DesktopGameRig::prepareEnvironment(home.path());
    X11Session session; // before the application: it needs the display
    QApplication app(argc, argv);
    TestKeyboardE2E test(session);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keyboard_e2e.moc"
