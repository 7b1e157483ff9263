// The pages a player has not opened are built when first shown. Built late or built at once, a
// page must look and behave the same, and the window must not change its size for it.
#include "app/widgets/frmMain.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "confiles/StockStore.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "core/Module1.h"
#include "launch/CommandLine.h"
#include "launch/NetworkValues.h"
#include "launch/widgets/LaunchOptions.h"
#include "launch/widgets/MultiPlayerPanel.h"
#include "platform/DiskFiles.h"
#include "platform/Platform.h"

#include "GameDirectoryWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Window : GameDirectoryWindow
{
    // buildEditorFirst: the editor's widgets are asked for before anything is loaded, as if the
    // page were built at once.
    explicit Window(bool buildEditorFirst)
    {
        QVERIFY(QFile::copy(QStringLiteral(ZENTREL_FIXTURES "/USER13D-randomized.CON"), dir.filePath("USER.CON")));
        open([buildEditorFirst](frmMain &w) {
            if (buildEditorFirst) {
                w.conEditorPage().ensureBuilt();
                w.conRtsPanel().ensureBuilt();
                w.launchOptions().multiPlayerPage()->ensureBuilt();
                w.launchOptions().miscPage()->ensureBuilt();
            }
        });
    }
    ConEditorPage &editor() { return window->conEditorPage(); }
    ConRtsPanel &conRts() { return window->conRtsPanel(); }
    LazyWidget &multiPage() { return *window->launchOptions().multiPlayerPage(); }
    LazyWidget &miscPage() { return *window->launchOptions().miscPage(); }
    QTabWidget &optionTabs() { return *window->findChild<QTabWidget *>(QStringLiteral("tbsOptions")); }
    QTabWidget &mainTabs() { return *window->findChild<QTabWidget *>(QStringLiteral("tbsOpt")); }
};

// What a player sees of the editor page and what the rest of the program reads from it.
QStringList observed(Window &w)
{
    ConEditorPage &page = w.editor();
    QStringList out;
    out << page.fileLabel()->text() << page.fileLabel()->toolTip()
        << QString::number(page.useConBox()->isChecked()) << QString::number(w.m.ConModified)
        << QString::number(page.buffer().SelStart()) << QString::number(page.buffer().SelLength())
        << QString::number(page.categories()->currentIndex());
    for (int p = 0; p < ConEditorPage::PageCount; ++p) {
        QListWidget *list = page.list(p);
        out << QString::number(list->count()) << QString::number(list->currentRow())
            << page.valueBox(p)->currentText() << QString::number(page.valueBox(p)->count())
            << QString::number(page.valueBox(p)->isEnabled());
    }
    for (QRadioButton *option : page.findChildren<QRadioButton *>())
        out << option->objectName() + '=' + QString::number(option->isChecked());
    for (QWidget *child : page.findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus)
            out << child->objectName() + ':' + child->accessibleName();
    // The CON/RTS panel: what its lists show and what it says of the kept originals.
    w.conRts().ensureBuilt();
    for (QListWidget *list : w.conRts().findChildren<QListWidget *>())
        out << list->objectName() + '=' + (list->count() ? list->item(0)->text() : QString());
    // Each window's game directory keeps its originals in a folder of its own.
    const QString dir = w.dir.path(), kept = StockStore::directoryKey(w.dir.path());
    for (QWidget *child : w.conRts().findChildren<QWidget *>())
        out << QString(child->objectName() + ':' + child->accessibleName() + ':' + child->toolTip())
                   .replace(kept, "<kept>")
                   .replace(dir, "<game>");
    return out;
}

// What a player sees of the option panels, and what a launch would do with them.
QStringList observedOptions(Window &w)
{
    QStringList out{w.window->launchPlanText().replace(w.dir.path(), QStringLiteral("<game>"))};
    const CommandLine &cl = w.window->launchOptions().commandLine();
    out << cl.switches(QString()) << cl.NetMarker;
    const NetworkValues &net = w.window->launchOptions().networkValues();
    out << net.TypedPlayerName << net.SavedPlayerName;
    w.multiPage().ensureBuilt();
    w.miscPage().ensureBuilt();
    for (QWidget *page : {static_cast<QWidget *>(&w.multiPage()), static_cast<QWidget *>(&w.miscPage())}) {
        for (QAbstractButton *b : page->findChildren<QAbstractButton *>())
            out << b->objectName() + '=' + QString::number(b->isChecked()) + QString::number(b->isEnabled());
        for (QComboBox *b : page->findChildren<QComboBox *>())
            out << b->objectName() + '=' + QString::number(b->count()) + b->currentText()
                       + QString::number(b->isEnabled());
        for (QLineEdit *b : page->findChildren<QLineEdit *>())
            if (!b->objectName().startsWith(QLatin1String("qt_")))
                out << b->objectName() + '=' + b->text() + QString::number(b->isEnabled());
        for (QWidget *child : page->findChildren<QWidget *>())
            if (child->focusPolicy() != Qt::NoFocus)
                out << child->objectName() + ':' + child->accessibleName();
    }
    return out;
}

} // namespace

class tst_LazyPages : public QObject
{
    Q_OBJECT
private slots:
    void onlyTheFirstFrameIsBuilt()
    {
        Window w(false);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QVERIFY(!w.editor().isBuilt());
        QVERIFY(!w.conRts().isBuilt());
        QVERIFY(!w.multiPage().isBuilt());
        QVERIFY(!w.miscPage().isBuilt());
        // No list box has built its pop-up list before it is opened.
        for (QComboBox *box : w.window->findChildren<QComboBox *>())
            for (QWidget *child : box->findChildren<QWidget *>())
                QVERIFY2(!child->isWindow(), qPrintable(box->objectName()));
        const QSize before = w.window->size();
        // The buffer is loaded at start-up all the same: a launch with "Use This Con" reads it.
        QVERIFY(w.editor().buffer().Text().contains(QStringLiteral("CAMERASDESTRUCTABLE")));

        w.mainTabs().setCurrentIndex(1);
        QVERIFY(w.editor().isBuilt());
        QTRY_VERIFY(w.editor().list(0)->isVisible());
        QVERIFY(w.editor().list(0)->count() > 0);
        QVERIFY(w.editor().findChild<QRadioButton *>(QStringLiteral("optCamYes"))->isChecked());
        QCOMPARE(w.window->size(), before);

        auto *options = w.window->findChild<QTabWidget *>(QStringLiteral("tbsOptions"));
        w.mainTabs().setCurrentIndex(0);
        options->setCurrentIndex(2);
        QVERIFY(w.conRts().isBuilt());
        QTRY_VERIFY(w.conRts().findChild<QListWidget *>(QStringLiteral("lstUser"))->isVisible());
        QCOMPARE(w.window->size(), before);

        QVERIFY(!w.multiPage().isBuilt());
        options->setCurrentIndex(1);
        QVERIFY(w.multiPage().isBuilt());
        QTRY_VERIFY(w.multiPage().findChild<QCheckBox *>(QStringLiteral("chkMulti"))->isVisible());
        QVERIFY(!w.miscPage().isBuilt());
        options->setCurrentIndex(3);
        QTRY_VERIFY(w.miscPage().findChild<QCheckBox *>(QStringLiteral("chkFakeMulti"))->isVisible());
        QCOMPARE(w.window->size(), before);
    }

    // The rules between the panels reach the Multi Player and Misc panels before they are made:
    // played the same way, a window that made them at once and one that makes them late end
    // alike, and so does what a launch would do.
    void optionRulesActAlikeBeforeThePanelsAreMade_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("single player") << QStringList{"chkSingle", "episode"};
        QTest::newRow("version change") << QStringList{"chkSingle", "version15", "episode"};
        QTest::newRow("fake players on and off") << QStringList{"chkSingle", "fake", "nofake"};
        QTest::newRow("misc cleared") << QStringList{"chkSingle", "clearMisc"};
        QTest::newRow("reset") << QStringList{"chkSingle", "episode", "reset"};
        QTest::newRow("saved game") << QStringList{"version15", "chkSingle", "saved"};
        QTest::newRow("dukematch without spawn") << QStringList{"chkMulti", "nospawn"};
    }
    void optionRulesActAlikeBeforeThePanelsAreMade()
    {
        QFETCH(QStringList, steps);
        QStringList seen[2];
        for (const bool early : {true, false}) {
            Window w(early);
            QFile save(w.dir.filePath("GAME0.SAV")); // its description from byte 26
            QVERIFY(save.open(QIODevice::WriteOnly));
            save.write(QByteArray(26, '\0') + "LATE OR EARLY" + QByteArray(40, '\0'));
            save.close();
            w.window->launchOptions().ScanSavedGames();
            frmMain &win = *w.window;
            for (const QString &step : std::as_const(steps)) {
                if (step == "chkSingle")
                    win.findChild<QCheckBox *>(QStringLiteral("chkSingle"))->setChecked(true);
                else if (step == "episode")
                    win.findChild<QComboBox *>(QStringLiteral("cmbEpisode"))->setCurrentIndex(0);
                else if (step == "version15")
                    win.mnuVersion15_Click();
                else if (step == "saved")
                    win.findChild<QComboBox *>(QStringLiteral("cmbSaved"))->setCurrentIndex(0);
                else if (step == "chkMulti")
                    win.launchOptions().multi()->setOn(true);
                else if (step == "nospawn")
                    win.findChild<QRadioButton *>(QStringLiteral("optDukeNOSpawn"))->setChecked(true);
                else if (step == "reset")
                    win.cmdReset_Click();
                else if (step == "fake" || step == "nofake") {
                    win.launchOptions().misc();
                    win.findChild<QCheckBox *>(QStringLiteral("chkFakeMulti"))->setChecked(step == "fake");
                } else if (step == "clearMisc") {
                    win.launchOptions().ClearMiscOptions();
                }
            }
            if (!early) // the Multi Player panel was made only where it was needed
                QCOMPARE(w.multiPage().isBuilt(), steps.contains("reset") || steps.contains("chkMulti"));
            seen[early] = observedOptions(w);
        }
        QCOMPARE(seen[0], seen[1]);
    }

    void lateAndEarlyPagesAreAlike()
    {
        Window early(true);
        Window late(false);
        // A tick given before the page exists shows once it is built, and reaches the CON/RTS panel.
        early.editor().setUseCon(true);
        late.editor().setUseCon(true);
        QVERIFY(!late.editor().isBuilt());
        QCOMPARE(observed(late), observed(early));
        QCOMPARE(late.window->size(), early.window->size());
    }

    // The window is sized before the page exists: once built, the page must ask for what it
    // reserved, so that the window is the size it would have with the page built at once.
    void pagesFitTheirReservedSize_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }
    void pagesFitTheirReservedSize()
    {
        QFETCH(qreal, scale);
        const QFont normal = QApplication::font();
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        auto restore = qScopeGuard([&] { QApplication::setFont(normal); });

        Window w(false);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        const QSize lazy = w.window->size();
        w.mainTabs().setCurrentIndex(1);
        QTRY_VERIFY(w.editor().list(0)->isVisible());
        // The window was sized from the reserved sizes; the built page asks exactly these.
        QWidget *contents = w.editor().findChild<QWidget *>(QStringLiteral("ConEditorContents"));
        QCOMPARE(contents->minimumSizeHint(), w.editor().reservedMinimumSize());
        QCOMPARE(contents->sizeHint(), w.editor().reservedSize());
        QCOMPARE(w.window->size(), lazy);

        // The Multi Player panel is the widest: it reserves its measured size.
        w.mainTabs().setCurrentIndex(0);
        auto *options = w.window->findChild<QTabWidget *>(QStringLiteral("tbsOptions"));
        options->setCurrentIndex(1);
        QTRY_VERIFY(w.multiPage().isVisible());
        auto *multi = w.window->launchOptions().builtMulti();
        QVERIFY(multi);
        QCOMPARE(multi->minimumSizeHint(), w.multiPage().reservedMinimumSize());
        QCOMPARE(multi->sizeHint(), w.multiPage().reservedSize());
        QCOMPARE(w.window->size(), lazy);

        // The CON/RTS and Misc panels reserve nothing: the panels beside them are larger.
        options->setCurrentIndex(3);
        QTRY_VERIFY(w.miscPage().isVisible());
        const QSize misc = w.miscPage().minimumSizeHint();
        QVERIFY(misc.width() <= w.miscPage().width() && misc.height() <= w.miscPage().height());
        QCOMPARE(w.window->size(), lazy);
        w.mainTabs().setCurrentIndex(0);
        w.window->findChild<QTabWidget *>(QStringLiteral("tbsOptions"))->setCurrentIndex(2);
        QTRY_VERIFY(w.conRts().isVisible());
        const QSize panel = w.conRts().minimumSizeHint();
        QVERIFY2(panel.width() <= w.conRts().width() && panel.height() <= w.conRts().height(),
                 qPrintable(QStringLiteral("the CON/RTS panel needs %1x%2, has %3x%4")
                                .arg(panel.width()).arg(panel.height())
                                .arg(w.conRts().width()).arg(w.conRts().height())));
        QCOMPARE(w.window->size(), lazy);
    }
};

QTEST_MAIN(tst_LazyPages)
#include "tst_lazypages.moc"
