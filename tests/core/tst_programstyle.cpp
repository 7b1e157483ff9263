// The program's style draws what Fusion draws, without opening the image-format plugins on the
// way to the first frame.
#include "core/widgets/ProgramStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>

namespace {

QImage drawn(QWidget &widget)
{
    // Polishing first lets the style's polish change the size hint before it is used; the size is
    // then at least 160×300.
    widget.ensurePolished();
    widget.resize(widget.sizeHint().expandedTo(QSize(160, 300))); // tall enough to be drawn in bands
    return widget.grab().toImage();
}

bool imagePluginLoaded()
{
    // Reads this process's memory mappings: any mapped path containing "/imageformats/" means an
    // image-format plugin was loaded. Where the file cannot be opened the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Threads of Qt's global pool, which keeps them for half a minute once made.
int pooledThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // Each entry under /proc/self/task is one thread of this process; its comm file holds the
    // thread's name, and only names starting "Thread (pooled)" are counted.
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)"))
            ++count;
    }
    return count;
}

// A tab widget as tall as the main window's, its tabs on the given side.
std::unique_ptr<QTabWidget> tallTabs(QTabWidget::TabPosition side, QStyle *style)
{
    auto tabs = std::make_unique<QTabWidget>();
    tabs->setStyle(style);
    tabs->setTabPosition(side);
    tabs->addTab(new QLabel(QStringLiteral("Single Player")), QStringLiteral("Single Player"));
    tabs->addTab(new QWidget, QStringLiteral("Multi Player"));
    tabs->resize(300, 420);
    // Laid out as on screen: the frame is drawn around the pages' area, which showing sets.
    tabs->setAttribute(Qt::WA_DontShowOnScreen);
    tabs->show();
    return tabs;
}

} // namespace

class tst_ProgramStyle : public QObject
{
    Q_OBJECT
private slots:
    // Runs first, while nothing in this process has read an image yet.
    void firstFrameOpensNoImagePlugin()
    {
        // Checked before anything is drawn, so a plugin already loaded fails here instead of being
        // blamed on the style.
        QVERIFY(!imagePluginLoaded());
        // As main() does: the whole program draws in it.
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"));
        auto *box = new QGroupBox(QStringLiteral("Skill"));
        box->setLayout(new QHBoxLayout);
        box->layout()->addWidget(new QLabel(QStringLiteral("Piece of Cake")));
        window.setCentralWidget(box);
        // Grabbing draws the whole window, menu bar and titled group box, off screen as a first
        // frame would.
        window.grab();
        QVERIFY(!imagePluginLoaded());
    }

    // Runs before anything draws with Fusion alone, which starts the pool's threads.
    void tallFramesAreDrawnWithoutTheThreadPool()
    {
        ProgramStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
        // Counted before drawing, since pool threads made earlier live on for half a minute and
        // must not be taken as new ones.
        const int before = pooledThreads();
        auto tabs = tallTabs(QTabWidget::North, &ours);
        QGroupBox box(QStringLiteral("Skill"));
        box.setStyle(&ours);
        box.resize(200, 400);
        QVERIFY(!tabs->grab().isNull());
        QVERIFY(!box.grab().isNull());
        // An equal count means drawing the tall tab frame and the 400-pixel-high group box started
        // no pooled thread.
        QCOMPARE(pooledThreads(), before);
    }

    void tabFramesDrawAsTheBaseStyle_data()
    {
        QTest::addColumn<QString>("base");
        // The side is carried as an int and cast back to a TabPosition in the test.
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("offset");
        const struct
        {
            const char *name;
            QTabWidget::TabPosition side;
        } sides[] = {{"north", QTabWidget::North}, {"south", QTabWidget::South},
                     {"west", QTabWidget::West}, {"east", QTabWidget::East}};
        for (const auto &s : sides) {
            const QString fusion = QStringLiteral("Fusion");
            QTest::newRow(QByteArray(s.name) + " 100 %") << fusion << int(s.side) << 1.0 << QPoint();
            // Each side is checked unscaled, shifted by an offset, at 200 %, and at 150 % with an
            // offset, where pixel edges fall on half pixels.
            QTest::newRow(QByteArray(s.name) + " moved") << fusion << int(s.side) << 1.0 << QPoint(7, 13);
            QTest::newRow(QByteArray(s.name) + " 200 %") << fusion << int(s.side) << 2.0 << QPoint();
            QTest::newRow(QByteArray(s.name) + " 150 %") << fusion << int(s.side) << 1.5 << QPoint(3, 5);
            // Another base style: its own frame, drawn whole in bands.
            QTest::newRow(QByteArray(s.name) + " windows") << QStringLiteral("Windows") << int(s.side) << 1.0 << QPoint(2, 3);
        }
    }
    void tabFramesDrawAsTheBaseStyle()
    {
        QFETCH(QString, base);
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        QFETCH(QPoint, offset);
        std::unique_ptr<QStyle> theirs(QStyleFactory::create(base));
        QVERIFY(theirs);
        ProgramStyle ours(QStyleFactory::create(base));
        QImage images[2];
        int i = 0;
        // The same widget is drawn once by the bare base style and once by ours around it;
        // images[0] is the base style's picture.
        for (QStyle *style : {theirs.get(), static_cast<QStyle *>(&ours)}) {
            auto tabs = tallTabs(QTabWidget::TabPosition(side), style);
            // The image covers the widget plus the offset in device pixels: at 150 % with offset
            // (3, 5), 300×420 becomes 303×425, then 454.5×637.5, rounded by toSize to 455×638.
            QImage image((QSizeF(tabs->size() + QSize(offset.x(), offset.y())) * ratio).toSize(),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // The dark cyan background makes any pixel one style leaves unpainted and the other
            // paints show up in the comparison.
            image.fill(Qt::darkCyan);
            // The offset is in logical pixels; the image's device pixel ratio scales it along with
            // the drawing.
            tabs->render(&image, offset);
            images[i++] = image;
        }
        QCOMPARE(images[1], images[0]);
    }

    void drawsAsFusion_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.0, 2.0}) {
            // Gives row suffixes such as " 100 %" and " 200 %".
            const QByteArray at = ' ' + QByteArray::number(int(scale * 100)) + " %";
            QTest::newRow("titled" + at) << "Episode/Level" << false << scale;
            // An empty title takes the group box's untitled drawing.
            QTest::newRow("untitled" + at) << "" << false << scale;
            QTest::newRow("checkable" + at) << "Multi-Play" << true << scale;
        }
    }
    void drawsAsFusion()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(qreal, scale);
        const QFont normal = QApplication::font();
        QFont font = normal;
        // Scaling the application font grows the title and check box, which stands in for a larger
        // screen scale here.
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        // The guard puts the original font back on every exit, so later rows and slots draw with
        // it.
        auto restore = qScopeGuard([&] { QApplication::setFont(normal); });

        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ProgramStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
        QImage images[2];
        int i = 0;
        for (QStyle *style : {fusion.get(), static_cast<QStyle *>(&ours)}) {
            QGroupBox box(title);
            box.setCheckable(checkable);
            box.setStyle(style);
            images[i++] = drawn(box);
        }
        // A null first image would let two empty grabs compare equal, so it is rejected before the
        // comparison.
        QVERIFY(!images[0].isNull());
        QCOMPARE(images[1], images[0]);
    }

    void overflowArrowIsFusions()
    {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        ProgramStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon theirs = fusion->standardIcon(which);
            const QIcon mine = ours.standardIcon(which);
            // Both icons must offer the same sizes, and their pixmaps at 10, 16 and 24 pixels must
            // match image for image.
            QCOMPARE(mine.availableSizes(), theirs.availableSizes());
            for (const int size : {10, 16, 24})
                QCOMPARE(mine.pixmap(size).toImage(), theirs.pixmap(size).toImage());
        }
    }
};

QTEST_MAIN(tst_ProgramStyle)
#include "tst_programstyle.moc"
