// What the DOS program left on DOSBox's screen: the dump of the text screen read back as lines,
// and the small DOS program that makes the dump, which must be the one its source says.
#include "Prerequisites.h"

#include "platform/ScreenDump.h"

#include <QtTest>

class TestScreenDump : public QObject
{
    Q_OBJECT
private slots:
    void screenLinesAsText()
    {
        QByteArray dump(4000, '\0');
        for (int i = 0; i < 2000; ++i) {
            dump[i * 2] = ' ';
            dump[i * 2 + 1] = 0x07;
        }
        const auto put = [&dump](int row, const QByteArray &text) {
            for (int i = 0; i < text.size(); ++i)
                dump[(row * 80 + i) * 2] = text.at(i);
        };
        put(0, "Duke Nukem 3D v1.3D");
        put(2, "Could not find group file 'DUKE3D.GRP'.");
        put(3, "\xc9\xcd\xbb frame");
        const QString text = ScreenDump::text(dump);
        QCOMPARE(text, QString("Duke Nukem 3D v1.3D\n\nCould not find group file 'DUKE3D.GRP'.\n    frame"));
        QCOMPARE(ScreenDump::lastLines(text, 2),
                 QString("Could not find group file 'DUKE3D.GRP'.\n    frame"));
        QCOMPARE(ScreenDump::text(dump.left(3999)), QString()); // no whole screen
        // The exit code follows the screen, then how the program ended.
        QCOMPARE(ScreenDump::exitCode(dump + QByteArray("\xfe\x00", 2)), std::optional<int>(254));
        QCOMPARE(ScreenDump::exitCode(dump + '\x03'), std::nullopt);
    }

    void theProgramIsItsSource()
    {
        REQUIRE_PREREQUISITES(Prerequisites::Need::Nasm);
        QCOMPARE(Prerequisites::assembled("src/platform/linux/dos/zscreen.asm").toHex(), ScreenDump::program().toHex());
    }
};

QTEST_GUILESS_MAIN(TestScreenDump)
#include "tst_screendump.moc"
