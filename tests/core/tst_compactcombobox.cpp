// CompactComboBox sizes itself as Qt's AdjustToMinimumContentsLengthWithIcon policy does (the
// oracle is a QComboBox with that policy), and builds no pop-up list until it is opened.
#include "core/widgets/CompactComboBox.h"

#include <QApplication>
#include <QPixmap>
#include <QtTest>

namespace {

// Counts the box's descendant widgets that are windows of their own. A combo box's pop-up list
// sits in such a window, so the count is how many lists the box has built so far.
int popUps(const QWidget &box)
{
    int n = 0;
    // findChildren searches recursively by default, and isWindow() adds 0 or 1 to the count.
    for (const QWidget *child : box.findChildren<QWidget *>())
        n += child->isWindow();
    return n;
}

} // namespace

class tst_CompactComboBox : public QObject
{
    Q_OBJECT
private slots:
    // Each of four cases runs at normal and at doubled font size. The "editable" column is false
    // in every row given here.
    void sizesAsTheIconPolicy_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("itemIcon");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<qreal>("scale");
        const QStringList longNames{QStringLiteral("L.A. Meltdown"), QStringLiteral("The Birth: a name far longer than twelve")};
        for (const qreal scale : {1.0, 2.0}) {
            // Makes a row-name suffix, e.g. a scale of 2.0 gives int(200.0) and so " 200 %".
            const QByteArray at = ' ' + QByteArray::number(int(scale * 100)) + " %";
            QTest::newRow("empty, 12" + at) << 12 << QStringList() << false << false << scale;
            QTest::newRow("long names, 12" + at) << 12 << longNames << false << false << scale;
            QTest::newRow("numbers, 2" + at) << 2 << QStringList{"2", "3", "8"} << false << false << scale;
            // Only item 0 gets the icon, which gives the icon case one item with an icon among
            // plain ones.
            QTest::newRow("item with an icon" + at) << 12 << longNames << true << false << scale;
        }
    }
    void sizesAsTheIconPolicy()
    {
        QFETCH(int, length);
        QFETCH(QStringList, items);
        QFETCH(bool, itemIcon);
        QFETCH(bool, editable);
        QFETCH(qreal, scale);
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * scale);

        QComboBox oracle;
        CompactComboBox box;
        // Both casts are needed so the braced list has a single element type. Every setting is
        // applied to both boxes alike, in the same order.
        for (QComboBox *b : {static_cast<QComboBox *>(&oracle), static_cast<QComboBox *>(&box)}) {
            b->setFont(font);
            b->setEditable(editable);
            b->addItems(items);
            if (itemIcon) {
                QPixmap picture(16, 16);
                picture.fill(Qt::red);
                b->setItemIcon(0, QIcon(picture));
            }
            // Set after the items and icon, so both boxes hold their full contents when their
            // hints are asked for.
            b->setMinimumContentsLength(length);
        }
        // Only the oracle is given the policy, so the box must reach equal hints by its own
        // sizing.
        oracle.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        QCOMPARE(box.sizeHint(), oracle.sizeHint());
        QCOMPARE(box.minimumSizeHint(), oracle.minimumSizeHint());
    }

    // Sizing builds no pop-up list beyond what a plain box of this Qt builds before it opens (Qt
    // 6.4 builds none, 6.8 one); the size policy would build one at once.
    void noPopUpUntilOpened()
    {
        CompactComboBox box;
        QComboBox plain;
        for (QComboBox *b : {static_cast<QComboBox *>(&box), &plain}) {
            b->addItems({QStringLiteral("one"), QStringLiteral("two")});
            b->setMinimumContentsLength(12);
            b->show();
            QVERIFY(QTest::qWaitForWindowExposed(b));
        }
        // The plain box is the reference, so the count need only match whatever this Qt builds for
        // a box before it opens.
        QCOMPARE(popUps(box), popUps(plain));
        box.showPopup();
        // Opening must build exactly one list.
        QCOMPARE(popUps(box), 1);
        box.hidePopup();
    }
};

QTEST_MAIN(tst_CompactComboBox)
#include "tst_compactcombobox.moc"
