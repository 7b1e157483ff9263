// The pages a player has not opened are built when first shown. Built late or built at once, a
// page must look and behave the same, and the window must not change its size for it.
#include "app/widgets/frmMain.h"
#include "coneditor/TextBuffer.h"
#include "coneditor/widgets/ConEditorPage.h"
#include "confiles/StockStore.h"
#include "confiles/widgets/ConRtsPanel.h"
#include "core/Module1.h"
#include "core/SettingsKeys.h"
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
    // What a window keeps in its settings of the editor page it built (the page asked for its size).
    static QString record(const MemorySettingsStore &store)
    {
        return store.value(SettingsKeys::Layout, SettingsKeys::ConEditorPage);
    }

    // early: a first start, with nothing recorded of the editor page: it is built at once.
    // Otherwise the window starts with what such a first start recorded (or with `given`).
    explicit Window(bool early, const std::optional<QString> &given = std::nullopt)
    {
        QVERIFY(QFile::copy(QStringLiteral(ZENTREL_FIXTURES "/USER13D-randomized.CON"), dir.filePath("USER.CON")));
        if (given)
            store.setValue(SettingsKeys::Layout, SettingsKeys::ConEditorPage, *given);
        else if (!early)
            store.setValue(SettingsKeys::Layout, SettingsKeys::ConEditorPage, record(Window(true).store));
        open([early](frmMain &w) {
            if (early)
                w.conRtsPanel().ensureBuilt();
        });
    }
    ConEditorPage &editor() { return window->conEditorPage(); }
    ConRtsPanel &conRts() { return window->conRtsPanel(); }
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

    // The window keeps the room the editor page took when it was last built with the same font:
    // built late, the page fits it, and the window is the size a first start gave it.
    void theWindowKeepsTheRoomTheEditorTook_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100 %") << QString() << 1.0;
        QTest::newRow("200 %") << QString() << 2.0;
        QTest::newRow("a serif font") << QStringLiteral("DejaVu Serif") << 1.0;
        QTest::newRow("a fixed-pitch font, 150 %") << QStringLiteral("DejaVu Sans Mono") << 1.5;
    }
    void theWindowKeepsTheRoomTheEditorTook()
    {
        QFETCH(QString, family);
        QFETCH(qreal, scale);
        const QFont normal = QApplication::font();
        QFont font = normal;
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        auto restore = qScopeGuard([&] { QApplication::setFont(normal); });

        Window early(true);
        QVERIFY(early.editor().isBuilt());
        QVERIFY(!Window::record(early.store).isEmpty());
        early.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(early.window.get()));

        Window w(false, Window::record(early.store));
        QVERIFY(!w.editor().isBuilt());
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        const QSize lazy = w.window->size();
        QCOMPARE(lazy, early.window->size());

        w.mainTabs().setCurrentIndex(1);
        early.mainTabs().setCurrentIndex(1);
        QTRY_VERIFY(w.editor().list(0)->isVisible());
        QTRY_VERIFY(early.editor().list(0)->isVisible());
        QCOMPARE(w.window->size(), lazy);
        QCOMPARE(w.editor().size(), early.editor().size());
        QCOMPARE(Window::record(w.store), Window::record(early.store)); // nothing to record anew

        // The CON/RTS panel reserves nothing: the panels beside it are larger.
        w.mainTabs().setCurrentIndex(0);
        w.optionTabs().setCurrentIndex(2);
        QTRY_VERIFY(w.conRts().isVisible());
        const QSize panel = w.conRts().minimumSizeHint();
        QVERIFY2(panel.width() <= w.conRts().width() && panel.height() <= w.conRts().height(),
                 qPrintable(QStringLiteral("the CON/RTS panel needs %1x%2, has %3x%4")
                                .arg(panel.width()).arg(panel.height())
                                .arg(w.conRts().width()).arg(w.conRts().height())));
        QCOMPARE(w.window->size(), lazy);
    }

    // A record that does not fit this start is no reason for a wrong window: one made with another
    // font, or nonsense, has the page built at once; one that falls short (a new version's page is
    // larger) lets the window grow to hold the page, and the page's size is recorded anew.
    void aRecordThatDoesNotFitIsNotTrusted_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("builtAtOnce");
        QTest::newRow("another font") << "font" << true;
        QTest::newRow("not two sizes") << "garbage" << true;
        QTest::newRow("a size of nothing") << "zero" << true;
        QTest::newRow("smaller than the page") << "small" << false;
    }
    void aRecordThatDoesNotFitIsNotTrusted()
    {
        QFETCH(QString, change);
        QFETCH(bool, builtAtOnce);
        Window first(true);
        first.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(first.window.get()));
        const QString good = Window::record(first.store);
        const qsizetype split = good.lastIndexOf(QLatin1Char('|'));
        const QString stamp = good.left(split);
        QString given;
        if (change == "font")
            given = QString(stamp).replace(QApplication::font().key(), QStringLiteral("Other,9,-1,5,400")) + good.mid(split);
        else if (change == "garbage")
            given = stamp + QStringLiteral("|766x437");
        else if (change == "zero")
            given = stamp + QStringLiteral("|0x0 0x0");
        else
            given = stamp + QStringLiteral("|200x100 200x100");

        Window w(false, given);
        QCOMPARE(w.editor().isBuilt(), builtAtOnce);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.mainTabs().setCurrentIndex(1);
        QTRY_VERIFY(w.editor().list(0)->isVisible());
        const QSize need = w.editor().minimumSizeHint();
        QTRY_VERIFY(need.width() <= w.editor().width() && need.height() <= w.editor().height());
        QCOMPARE(Window::record(w.store), good);
        if (builtAtOnce)
            QCOMPARE(w.window->size(), first.window->size());
    }
};

QTEST_MAIN(tst_LazyPages)
#include "tst_lazypages.moc"
