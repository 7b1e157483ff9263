#include "platform/linux/FontconfigWarmup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

// fontconfig read on a helper thread: the program's fonts afterwards are the ones it gets without it,
// and the helper is joined however the warm-up ends (waited for once, twice, or not at all).
class TestFontconfigWarmup : public QObject
{
    Q_OBJECT
private slots:
    void fontsAfterTheWarmUpAreTheUsualOnes()
    {
        FontconfigWarmup warmup;
        QVERIFY2(warmup.started(), "Qt's font database brings fontconfig into every Linux build");
        warmup.wait();
        warmup.wait();
        QVERIFY(!QFontDatabase::families().isEmpty());
        const QFontInfo chosen(QApplication::font());
        QVERIFY(!chosen.family().isEmpty());
        QVERIFY(QFontDatabase::families().contains(chosen.family()));
    }

    // A helper thread left unjoined would end the program here; the fonts work after it.
    void anUnwaitedWarmUpIsJoinedWhenItGoes()
    {
        for (int i = 0; i < 3; ++i) {
            FontconfigWarmup warmup;
            QVERIFY(warmup.started());
        }
        QVERIFY(!QFontDatabase::families().isEmpty());
    }
};

QTEST_MAIN(TestFontconfigWarmup)
#include "tst_fontconfigwarmup.moc"
