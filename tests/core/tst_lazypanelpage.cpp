// A panel page makes its panel on first show or first use; a window of fixed size that its
// reservation fell short for grows to hold the panel instead of clipping it.
#include "core/widgets/LazyPanelPage.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Reserves 10 x 10 whatever the font.
constexpr MeasuredSize::Row Tiny[] = {{1, 10, 10}, {100, 10, 10}};
constexpr MeasuredSize::Table TinyTable{Tiny, Tiny};

struct Window
{
    QWidget window;
    QTabWidget *tabs = new QTabWidget;
    PanelPage<QLabel> *page;
    int made = 0;

    explicit Window(QSize panelMinimum)
    {
        page = new PanelPage<QLabel>([this, panelMinimum] {
            ++made;
            auto *panel = new QLabel(QStringLiteral("made late"));
            panel->setObjectName(QStringLiteral("late"));
            panel->setMinimumSize(panelMinimum);
            return panel;
        }, &TinyTable);
        auto *first = new QLabel(QStringLiteral("first page"));
        first->setMinimumSize(200, 100);
        tabs->addTab(first, QStringLiteral("First"));
        tabs->addTab(page, QStringLiteral("Late"));
        (new QVBoxLayout(&window))->addWidget(tabs);
        window.adjustSize();
        window.setFixedSize(window.size());
    }
};

} // namespace

class tst_LazyPanelPage : public QObject
{
    Q_OBJECT
private slots:
    void madeOnFirstShowOrUse()
    {
        Window w(QSize(50, 50));
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(w.made, 0);
        QVERIFY(!w.page->builtPanel());
        QVERIFY(!w.window.findChild<QLabel *>(QStringLiteral("late")));
        QLabel *panel = w.page->panel(); // asked for: made now, once
        QVERIFY(panel);
        QCOMPARE(w.page->builtPanel(), panel);
        w.tabs->setCurrentIndex(1);
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(w.made, 1);

        Window shown(QSize(50, 50));
        shown.window.show();
        shown.tabs->setCurrentIndex(1);
        QCOMPARE(shown.made, 1);
        QTRY_VERIFY(shown.page->builtPanel()->isVisible());
    }

    void windowGrowsOnlyForAPanelItCannotHold()
    {
        Window fits(QSize(50, 50));
        fits.window.show();
        const QSize before = fits.window.size();
        fits.tabs->setCurrentIndex(1);
        QCOMPARE(fits.window.size(), before);

        Window larger(QSize(400, 300));
        larger.window.show();
        QVERIFY(larger.window.width() < 400);
        larger.tabs->setCurrentIndex(1);
        QLabel *panel = larger.page->builtPanel();
        QTRY_VERIFY(panel->isVisible());
        // Whole inside the window: a layout gives a child its minimum size even where the window
        // then clips it.
        QTRY_VERIFY(larger.window.rect().contains(QRect(panel->mapTo(&larger.window, QPoint(0, 0)), panel->size())));
        QVERIFY(panel->width() >= 400 && panel->height() >= 300);
        QCOMPARE(larger.window.minimumSize(), larger.window.maximumSize()); // still of fixed size
    }
};

QTEST_MAIN(tst_LazyPanelPage)
#include "tst_lazypanelpage.moc"
