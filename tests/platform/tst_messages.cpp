// Every kind of message Zentrel shows, in its own message dialog at 100 % and 200 %: the whole
// text is there (no line cut, nothing to scroll), each path on a line of its own with exactly its
// characters, and what a screen reader is handed is the text shown.
#include "platform/linux/MessageDialog.h"
#include "platform/linux/QtPrompts.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

namespace {

const QString Game =
    QStringLiteral("/home/player/Games/GOG Games/Duke Nukem 3D Atomic Edition/a-very-long-folder.name");
const QString Settings = QStringLiteral("/home/player/.config/Zentrel/Zentrel.ini");

struct Message
{
    const char *name;
    QString text;
    QStringList paths; // each must stand whole on a line of its own
};

QList<Message> messages()
{
    const QString tooWide =
        QStringLiteral("/") + QStringLiteral("very-long-folder-name/").repeated(30) + "USER.CON";
    return {
        {"network file missing", "Could not locate " + Game + "/duke3d.cfg!", {Game + "/duke3d.cfg!"}},
        {"program not found", Game + "/duke3d.exe not found", {Game + "/duke3d.exe"}},
        {"tool not found", Game + "/setup.exe not found", {Game + "/setup.exe"}},
        {"DOSBox missing",
         "DOSBox is needed to run DUKE3D.EXE but was not found. Install it (on Debian or Ubuntu: sudo "
         "apt-get install dosbox), or choose the DOSBox program on the DOSBox page of View > Preferences (it is "
         "kept as DOSBox= in the [Paths] section of "
             + Settings + ").",
         {Settings + ")."}},
        {"two paths",
         "The original USER.CON that Zentrel kept of " + Game + " is gone: " + Settings
             + " was removed after it was kept.",
         {Game, Settings}},
        {"kept file", "The stock file " + Game + "/KVuserp.dat is missing.", {Game + "/KVuserp.dat"}},
        {"a path wider than the screen", "Cannot read " + tooWide + ": the file is too large.", {}},
        {"paragraphs",
         "\"Use This Con When Launching Duke3d\" is ticked, but the User Con Editor holds no text: the game "
         "would get an empty USER.CON.\n\nThe game was not started and none of its files was changed. Load a "
         "USER.CON into the User Con Editor (\"Load Default User Con\" or \"Open Con File\"), or untick "
         "\"Use "
         "This Con When Launching Duke3d\".",
         {}},
        {"a question", "Save changes to current con file?", {}},
        {"what a DOS program printed",
         "setup.exe started and stopped at once. What it printed last:\n\nGame tool stand-in (Zentrel "
         "demo).\nSpawn Error: No such file or directory",
         {}},
        {"joining given up",
         "Nobody answered at duke-lan.example.org, port 21300 after 12 tries, so this computer did not join the "
         "network game.\n\nThe host launches first: its Zentrel opens the game's network. Check the host's "
         "address and port (View > Preferences, \u201cNetwork games in DOSBox\u201d) and that the host's "
         "firewall lets UDP port 21300 in, then launch again.",
         {}},
        {"a word with a slash is no path", "Choose it again on the CON/RTS tab.", {}},
    };
}

QString accessibleText(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (!face || !face->textInterface())
        return QStringLiteral("<no text interface>");
    return face->textInterface()->text(0, face->textInterface()->characterCount());
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void pathsStandOnLinesOfTheirOwn_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a path at the end") << "Could not locate /a/b c/duke3d.cfg!"
                                           << "Could not locate\n/a/b c/duke3d.cfg!";
        QTest::newRow("a path in the middle") << "/games/duke3d.exe not found"
                                              << "/games/duke3d.exe\nnot found";
        QTest::newRow("two paths") << "Copied /a/b to /c/d now"
                                   << "Copied\n/a/b\nto\n/c/d\nnow";
        QTest::newRow("a path after a line end") << "Missing:\n~/duke/USER.CON"
                                                 << "Missing:\n~/duke/USER.CON";
        QTest::newRow("CON/RTS is no path") << "the CON/RTS tab"
                                            << "the CON/RTS tab";
    }
    void pathsStandOnLinesOfTheirOwn()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(MessageDialog::shownText(message), shown);
    }

    void everyMessageIsShownWhole_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("which");
        const QList<Message> all = messages();
        for (const qreal scale : {1.0, 2.0})
            for (int i = 0; i < all.size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 %, %2").arg(scale * 100).arg(all[i].name)))
                    << scale << i;
    }
    void everyMessageIsShownWhole()
    {
        QFETCH(qreal, scale);
        QFETCH(int, which);
        const Message message = messages().at(which);
        const QFont normal = QApplication::font();
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        auto restore = qScopeGuard([&] { QApplication::setFont(normal); });

        // Shown as every part of Zentrel shows a message: through its prompts.
        bool inspected = false;
        QTimer::singleShot(0, this, [&] {
            auto close = qScopeGuard([] {
                if (QWidget *open = QApplication::activeModalWidget())
                    QMetaObject::invokeMethod(open, "reject", Qt::QueuedConnection);
            });
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
            auto *text = dialog->findChild<QTextEdit *>();
            if (!text) // a label, as a stock message box shows it: its text must be the message's
                for (auto *label : dialog->findChildren<QLabel *>())
                    if (label->text().size() > 8)
                        QCOMPARE(label->text().simplified(), message.text.simplified());
            QVERIFY2(text, "the message is shown in a text view that can wrap a path and be selected");
            // Nothing to scroll: every line is in view, none runs past the edge.
            QCOMPARE(text->verticalScrollBar()->maximum(), 0);
            QCOMPARE(text->horizontalScrollBar()->maximum(), 0);
            QVERIFY(text->document()->size().width() <= text->viewport()->width() + 1);
            const QRect screen = dialog->screen()->availableGeometry();
            QVERIFY2(dialog->width() <= screen.width() && dialog->height() <= screen.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(dialog->width()).arg(dialog->height())));
            // The characters shown are the message's, only blanks around a path made line ends.
            const QString shown = text->toPlainText();
            QCOMPARE(shown.simplified(), message.text.simplified());
            QCOMPARE(accessibleText(text), shown);
            QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->role(), QAccessible::AlertMessage);
            // Each path is a line of its own, and one line of the layout unless it is wider than
            // the dialog may be on this screen.
            for (const QString &path : message.paths) {
                const QTextBlock block = text->document()->findBlock(shown.indexOf(path));
                QCOMPARE(block.text(), path);
                if (QFontMetricsF(text->font()).horizontalAdvance(path) < screen.width() * 0.75)
                    QCOMPARE(block.layout()->lineCount(), 1);
            }
            inspected = true;
        });
        QtPrompts prompts;
        QCOMPARE(
            prompts.message(nullptr, message.text, Prompts::Icon::Exclamation, Prompts::Buttons::YesNoCancel),
            Prompts::Answer::Cancel);
        QVERIFY(inspected);
    }

    // The first button is the default; Escape and the close box give the safe answer.
    void answers()
    {
        MessageDialog dialog(nullptr, "Save changes to current con file?", Prompts::Icon::None,
                             Prompts::Buttons::YesNoCancel, {});
        QCOMPARE(dialog.answer(), Prompts::Answer::Cancel); // Escape or the close box
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::No)->click();
        QCOMPARE(dialog.answer(), Prompts::Answer::No);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zentrel"));
        auto *yes = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes);
        QVERIFY(yes && yes->isDefault());
    }

    // A question with choices of its own: they stand in order before Cancel, the one asked for
    // is the default, a click gives its index, and Escape (a reject) gives -1.
    void choices()
    {
        const QStringList roles{"&User", "&Game", "&Defs"};
        MessageDialog dialog(nullptr, "Which CON file is GAME.CON?", Prompts::Icon::Question, roles, 1, {});
        QStringList shown;
        QPushButton *byDefault = nullptr;
        for (QAbstractButton *button : dialog.findChild<QDialogButtonBox *>()->buttons()) {
            shown << button->text();
            if (static_cast<QPushButton *>(button)->isDefault())
                byDefault = static_cast<QPushButton *>(button);
        }
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.mid(0, 3), roles); // Cancel's caption is the style's
        QVERIFY(byDefault && byDefault->text() == "&Game");
        dialog.reject();
        QCOMPARE(dialog.choice(), -1);
        dialog.findChild<QPushButton *>("cmdChoice2")->click();
        QCOMPARE(dialog.choice(), 2);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
