// The program's style draws what Fusion draws, without opening the image-format plugins on the
// way to the first frame.
#include "core/widgets/ProgramStyle.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QtTest>

namespace {

QImage drawn(QWidget &widget)
{
    widget.ensurePolished();
    widget.resize(widget.sizeHint().expandedTo(QSize(160, 90)));
    return widget.grab().toImage();
}

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class tst_ProgramStyle : public QObject
{
    Q_OBJECT
private slots:
    // Runs first, while nothing in this process has read an image yet.
    void firstFrameOpensNoImagePlugin()
    {
        QVERIFY(!imagePluginLoaded());
        // As main() does: the whole program draws in it.
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"));
        auto *box = new QGroupBox(QStringLiteral("Skill"));
        box->setLayout(new QHBoxLayout);
        box->layout()->addWidget(new QLabel(QStringLiteral("Piece of Cake")));
        window.setCentralWidget(box);
        window.grab();
        QVERIFY(!imagePluginLoaded());
    }

    void drawsAsFusion_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<qreal>("scale");
        for (const qreal scale : {1.0, 2.0}) {
            const QByteArray at = ' ' + QByteArray::number(int(scale * 100)) + " %";
            QTest::newRow("titled" + at) << "Episode/Level" << false << scale;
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
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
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
            QCOMPARE(mine.availableSizes(), theirs.availableSizes());
            for (const int size : {10, 16, 24})
                QCOMPARE(mine.pixmap(size).toImage(), theirs.pixmap(size).toImage());
        }
    }
};

QTEST_MAIN(tst_ProgramStyle)
#include "tst_programstyle.moc"
