// Map, CON and RTS files dropped on the main window: which drags it takes, and that a dropped
// file leads where the same file picked in its button's dialog leads.
#include "app/widgets/frmMain.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "launch/CommandLine.h"
#include "launch/widgets/LaunchOptions.h"

#include "ControlDriver.h"
#include "GameDirectoryWindow.h"

#include <QDialog>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

namespace {

// Files of the player's, somewhere outside the game directory.
struct Elsewhere
{
    QTemporaryDir dir;
    QString file(const QString &name, const QByteArray &data = "data")
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        f.write(data);
        return f.fileName();
    }
};

struct DropRig : GameDirectoryWindow, ControlDriver
{
    explicit DropRig(bool gameDirectory = true)
    {
        if (gameDirectory) {
            open();
        } else {
            m.LoadPreferences();
            window = std::make_unique<frmMain>(m);
            window->quitProgram = [] {};
            window->Form_Load();
        }
        setRoot(window.get());
    }

    static QMimeData *mime(const QList<QUrl> &urls)
    {
        auto *data = new QMimeData;
        data->setUrls(urls);
        return data;
    }
    static QList<QUrl> local(const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        return urls;
    }
    // Whether a drag over target shows the drop cursor, entering and moving; with drop, the
    // drag then ends there (the drop goes to the widget that took the drag, as Qt sends it),
    // and the test waits until whatever the drop does is done. A drag not taken is left.
    bool drag(const QList<QUrl> &urls, QWidget *target = nullptr, bool drop = false)
    {
        target = target ? target : window.get();
        const std::unique_ptr<QMimeData> data(mime(urls));
        const QPoint at = target->rect().center();
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        if (enter.isAccepted() != move.isAccepted())
            qFatal("the drag enter and move disagree");
        if (drop && move.isAccepted()) {
            QDropEvent event(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
            settle();
        }
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(target, &leave);
        return move.isAccepted();
    }
    bool takes(const QList<QUrl> &urls, QWidget *target = nullptr) { return drag(urls, target); }
    bool drop(const QList<QUrl> &urls, QWidget *target = nullptr) { return drag(urls, target, true); }
    bool drop(const QString &path, QWidget *target = nullptr) { return drop(local({path}), target); }
    // Everything queued so far has run.
    static void settle()
    {
        bool done = false;
        QTimer::singleShot(0, [&done] { done = true; });
        QTRY_VERIFY(done);
    }

    void showTab(int index) { get<QTabWidget>("tbsOptions")->setCurrentIndex(index); }
    QStringList listed(const char *name)
    {
        QStringList out;
        auto *list = get<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    QByteArray copy() const
    {
        QFile f(dir.filePath(QStringLiteral("KVuser.map")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // What the launch would get from the option panels, and what they show.
    QStringList mapState()
    {
        const CommandLine &cl = window->launchOptions().commandLine();
        return {cl.switches(), listed("lstSmap").join(u'|'), listed("lstMap").join(u'|'),
                items("cmbEpisode").join(u'|'), items("cmbMepis").join(u'|'), QString::fromLatin1(copy())};
    }
    QStringList conState()
    {
        const ChosenFiles &c = window->conRtsPanel().chosen();
        return {c.ChosenUserCon,
                c.ChosenGameCon,
                c.ChosenDefsCon,
                c.ChosenRts,
                listed("lstUser").join(u'|'),
                listed("lstGame").join(u'|'),
                listed("lstDefs").join(u'|'),
                listed("lstRTS").join(u'|'),
                window->conEditorPage().useCon() ? "use con" : "own con"};
    }
    bool nothingAsked() const { return prompts.shown.isEmpty() && prompts.asked.isEmpty(); }
};

enum class Made { File, Folder, Nothing, Remote };

} // namespace

class TestFileDrops : public QObject
{
    Q_OBJECT
private slots:
    void whichDragsTheWindowTakes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("made");
        QTest::addColumn<bool>("taken");
        QTest::newRow("map") << "e1l9.map" << int(Made::File) << true;
        QTest::newRow("MAP in capitals") << "HOLLYWOOD.MAP" << int(Made::File) << true;
        QTest::newRow("CON") << "USER.CON" << int(Made::File) << true;
        QTest::newRow("rts in mixed case") << "Duke.Rts" << int(Made::File) << true;
        QTest::newRow("text file") << "readme.txt" << int(Made::File) << false;
        QTest::newRow("no extension") << "USERCON" << int(Made::File) << false;
        QTest::newRow("folder named like a map") << "maps.map" << int(Made::Folder) << false;
        QTest::newRow("file that vanished") << "gone.map" << int(Made::Nothing) << false;
        QTest::newRow("remote address") << "e1l1.map" << int(Made::Remote) << false;
    }
    // A refused drag shows no drop cursor, and dropping it anyway changes nothing.
    void whichDragsTheWindowTakes()
    {
        QFETCH(QString, name);
        QFETCH(int, made);
        QFETCH(bool, taken);
        DropRig f;
        Elsewhere files;
        QUrl url = QUrl::fromLocalFile(files.dir.filePath(name));
        switch (Made(made)) {
        case Made::File:
            files.file(name);
            break;
        case Made::Folder:
            QVERIFY(QDir(files.dir.path()).mkdir(name));
            break;
        case Made::Nothing:
            break;
        case Made::Remote:
            url = QUrl(QStringLiteral("https://example.com/maps/") + name);
            break;
        }
        f.tick("chkSingle");
        QCOMPARE(f.takes({url}), taken);
        if (taken)
            return;
        const QStringList before = f.mapState() + f.conState();
        QVERIFY(!f.drop({url}));
        QCOMPARE(f.mapState() + f.conState(), before);
        QVERIFY(f.nothingAsked());
    }

    void droppedMapIsTheButtonsChoice_data()
    {
        QTest::addColumn<QString>("onSwitch");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::newRow("single player") << "chkSingle" << 0 << "cmdSmap";
        QTest::newRow("from the CON/RTS tab: single player") << "chkSingle" << 2 << "cmdSmap";
        QTest::newRow("multi player") << "chkMulti" << 1 << "cmdMap";
    }
    // The episode, level and skill chosen before give way to the map, the map is copied into the
    // game directory, and a second map replaces the first: as with the button.
    void droppedMapIsTheButtonsChoice()
    {
        QFETCH(QString, onSwitch);
        QFETCH(int, tab);
        QFETCH(QString, button);
        Elsewhere files;
        const QString first = files.file("FIRST.MAP", "first map");
        const QString second = files.file("second.map", "second map");
        const auto prepare = [&](DropRig &rig) {
            rig.tick(qPrintable(onSwitch));
            const bool single = onSwitch == "chkSingle";
            rig.choose(single ? "cmbEpisode" : "cmbMepis", "Lunar Apocalypse");
            rig.choose(single ? "cmbLevel" : "cmbMlev", "DARK SIDE");
            rig.showTab(tab);
        };
        DropRig picked;
        prepare(picked);
        picked.prompts.chosenPaths << first << second;
        picked.button(qPrintable(button))->click();
        picked.button(qPrintable(button))->click();

        DropRig dropped;
        prepare(dropped);
        QVERIFY(dropped.drop(first));
        QVERIFY(dropped.drop(second));
        QVERIFY(dropped.nothingAsked());
        QCOMPARE(dropped.mapState(), picked.mapState());
        QVERIFY(dropped.mapState().join(u' ').contains("second.map"));
        QCOMPARE(dropped.copy(), QByteArray("second map"));
    }

    // The Multi Player map dialog opens on the last map, dropped or picked.
    void multiPlayerDialogStartsAtTheDroppedMap()
    {
        DropRig f;
        Elsewhere files;
        const QString map = files.file("dropped.map");
        f.tick("chkMulti");
        f.showTab(1);
        QVERIFY(f.drop(map));
        f.button("cmdMap")->click(); // cancelled
        QCOMPARE(f.prompts.chooserStarts.last(), map);
    }

    void mapThatNoPanelTakes_data()
    {
        QTest::addColumn<bool>("gameDirectory");
        QTest::addColumn<QString>("onSwitch");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("told");
        QTest::newRow("single player off") << true << "" << 0 << "tick \"Single Player Game\"";
        QTest::newRow("multi player shown, single on") << true << "chkSingle" << 1
                                                      << "tick \"Multi Player Net Game\"";
        QTest::newRow("no game directory") << false << "" << 0 << "no game directory";
    }
    // A panel switched off takes no map, as its greyed User Map button takes none: the player is
    // told, and neither the panels nor the game directory change.
    void mapThatNoPanelTakes()
    {
        QFETCH(bool, gameDirectory);
        QFETCH(QString, onSwitch);
        QFETCH(int, tab);
        QFETCH(QString, told);
        DropRig f(gameDirectory);
        Elsewhere files;
        if (!onSwitch.isEmpty())
            f.tick(qPrintable(onSwitch));
        f.showTab(tab);
        const QStringList before = f.mapState();
        QVERIFY(f.drop(files.file("E2L3.MAP")));
        QCOMPARE(f.mapState(), before);
        QCOMPARE(f.copy(), QByteArray("<missing>"));
        QCOMPARE(f.prompts.shown.size(), 1);
        QVERIFY2(f.prompts.shown.first().text.contains(told), qPrintable(f.prompts.shown.first().text));
        QVERIFY(f.prompts.shown.first().text.contains("E2L3.MAP"));
    }

    void conQuestionSuggestsTheRoleByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("suggested"); // 0 User, 1 Game, 2 Defs
        QTest::newRow("USER.CON") << "USER.CON" << 0;
        QTest::newRow("user13d.con") << "user13d.con" << 0;
        QTest::newRow("GAME.CON") << "GAME.CON" << 1;
        QTest::newRow("Game-dm.con") << "Game-dm.con" << 1;
        QTest::newRow("DEFS.CON") << "DEFS.CON" << 2;
        QTest::newRow("defsold.Con") << "defsold.Con" << 2;
        QTest::newRow("other name") << "MYMOD.CON" << 0;
        QTest::newRow("role inside the name") << "MYGAME.CON" << 0;
    }
    // The question names the file and offers the three roles; Return takes the one its name
    // suggests, and the file becomes that role's choice alone.
    void conQuestionSuggestsTheRoleByName()
    {
        QFETCH(QString, name);
        QFETCH(int, suggested);
        DropRig f;
        Elsewhere files;
        const QString con = files.file(name);
        f.prompts.choiceAnswers << FakePrompts::DefaultChoice;
        QVERIFY(f.drop(con));
        QCOMPARE(f.prompts.asked.size(), 1);
        QCOMPARE(f.prompts.asked.first().text, QStringLiteral("Which CON file is %1?").arg(name));
        QCOMPARE(f.prompts.asked.first().choices, (QStringList{"&User", "&Game", "&Defs"}));
        QCOMPARE(f.prompts.asked.first().defaultChoice, suggested);
        const ChosenFiles &c = f.window->conRtsPanel().chosen();
        QCOMPARE((QStringList{c.ChosenUserCon, c.ChosenGameCon, c.ChosenDefsCon}).indexOf(con), suggested);
        QCOMPARE(QStringList({c.ChosenUserCon, c.ChosenGameCon, c.ChosenDefsCon}).count(QString()), 2);
    }

    void droppedConOrRtsIsTheButtonsChoice_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer"); // to the CON question; -1: cancelled
        QTest::addColumn<QString>("button");
        QTest::newRow("answered User") << "GAME.CON" << 0 << "cmdUser";
        QTest::newRow("answered Game") << "USER.CON" << 1 << "cmdGame";
        QTest::newRow("answered Defs") << "mod.con" << 2 << "cmdDefs";
        QTest::newRow("cancelled") << "USER.CON" << -1 << "";
        QTest::newRow("RTS") << "party.rts" << -1 << "cmdRTS";
    }
    // The chosen path, the lists and the "Use This Con When Launching Duke3d" tick (a User CON
    // unticks it) end as the button's dialog leaves them; a cancelled question changes nothing.
    void droppedConOrRtsIsTheButtonsChoice()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        QFETCH(QString, button);
        Elsewhere files;
        const QString path = files.file(name);
        DropRig picked;
        picked.window->conEditorPage().setUseCon(true);
        const QStringList untouched = picked.conState();
        if (!button.isEmpty()) {
            picked.prompts.chosenPaths << path;
            picked.button(qPrintable(button))->click();
        }

        DropRig dropped;
        dropped.window->conEditorPage().setUseCon(true);
        dropped.prompts.choiceAnswers << answer;
        QVERIFY(dropped.drop(path));
        QCOMPARE(dropped.prompts.asked.size(), name.endsWith(".rts") ? 0 : 1);
        QCOMPARE(dropped.conState(), picked.conState());
        QCOMPARE(dropped.conState() == untouched, button.isEmpty());
        QCOMPARE(dropped.window->conEditorPage().useCon(), answer != 0);
    }

    // Several files choose none of them, and the player is told why.
    void severalFilesChooseNothing()
    {
        DropRig f;
        Elsewhere files;
        f.tick("chkSingle");
        const QList<QUrl> urls = DropRig::local({files.file("a.map"), files.file("USER.CON")});
        const QStringList before = f.mapState() + f.conState();
        QVERIFY(f.drop(urls));
        QCOMPARE(f.mapState() + f.conState(), before);
        QVERIFY(f.prompts.asked.isEmpty());
        QCOMPARE(f.prompts.shown.size(), 1);
        QVERIFY(f.prompts.shown.first().text.contains("one file per drop"));
    }

    // While a modal dialog is open, a drop cannot change the choices behind it.
    void noDropWhileADialogIsOpen()
    {
        DropRig f;
        Elsewhere files;
        const QString rts = files.file("party.rts");
        QDialog dialog(f.window.get());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
        QVERIFY(!f.drop(rts));
        QCOMPARE(f.window->conRtsPanel().chosen().ChosenRts, QString());
        dialog.close();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(f.takes(DropRig::local({rts})));
    }

    // A file dropped on the CON editor's text is the window's; the text keeps its own drags of text.
    void fileOverTheEditorTextIsTheWindows()
    {
        DropRig f;
        Elsewhere files;
        f.window->conEditorPage().ensureBuilt();
        auto *text = f.window->findChild<QPlainTextEdit *>();
        QVERIFY(text);
        const QString before = text->toPlainText();
        const std::unique_ptr<QMimeData> words(new QMimeData);
        words->setText(QStringLiteral("define"));
        QDragEnterEvent enter(text->rect().center(), Qt::CopyAction, words.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text->viewport(), &enter);
        QVERIFY(enter.isAccepted());

        const QString con = files.file("USER.CON");
        f.prompts.choiceAnswers << 0;
        QVERIFY(f.drop(con, text->viewport()));
        QCOMPARE(text->toPlainText(), before);
        QCOMPARE(f.window->conRtsPanel().chosen().ChosenUserCon, con);
    }

    // While the CON question is open, another drop is refused and chooses nothing.
    void noDropWhileTheConQuestionIsOpen()
    {
        DropRig f;
        Elsewhere files;
        const QString con = files.file("GAME.CON");
        const QList<QUrl> rts = DropRig::local({files.file("party.rts")});
        bool takenMeanwhile = true;
        f.prompts.duringQuestion = [&] {
            takenMeanwhile = f.drop(rts);
        };
        f.prompts.choiceAnswers << FakePrompts::DefaultChoice;
        QVERIFY(f.drop(con));
        QVERIFY(!takenMeanwhile);
        QCOMPARE(f.window->conRtsPanel().chosen().ChosenGameCon, con);
        QCOMPARE(f.window->conRtsPanel().chosen().ChosenRts, QString());
        QVERIFY(f.takes(rts));
    }
};

QTEST_MAIN(TestFileDrops)
#include "tst_filedrops.moc"
