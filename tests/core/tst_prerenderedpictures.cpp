// The pictures painted at build time are, pixel for pixel, what painting them at run time gives,
// and the icons hand them out in every mode as they would their own painting.
#include "core/widgets/IconFactory.h"
#include "core/widgets/PaintedIcon.h"
#include "core/widgets/PrerenderedPictures.h"

#include <QApplication>
#include <QPixmapCache>
#include <QtTest>

using IconFactory::Picture;

namespace {

// Tries every index below PictureCount and returns the first whose cache id equals the given one,
// or nullopt when none does, so a held entry with an unknown id fails with that id as the message.
std::optional<Picture> pictureOf(const QString &cacheId)
{
    for (int i = 0; i < IconFactory::PictureCount; ++i)
        if (IconFactory::cacheId(Picture(i)) == cacheId)
            return Picture(i);
    return std::nullopt;
}

} // namespace

class tst_PrerenderedPictures : public QObject
{
    Q_OBJECT
private slots:
    void heldPicturesAreWhatPaintingGives()
    {
        const QList<PrerenderedPictures::Held> held = PrerenderedPictures::held();
        QVERIFY(!held.isEmpty());
        for (const PrerenderedPictures::Held &h : held) {
            const std::optional<Picture> picture = pictureOf(h.cacheId);
            QVERIFY2(picture, qPrintable(h.cacheId));
            // The held image must have exactly the size it was held for and equal a run-time paint
            // of the same picture at that size.
            const QImage ready = PrerenderedPictures::find(h.cacheId, h.pixels);
            QCOMPARE(ready.size(), h.pixels);
            QCOMPARE(ready, IconFactory::paint(*picture, h.pixels));
        }
        // Sizes that were not held, 17×17 for Program and 28×28 for Save, must give a null image
        // rather than some other held size.
        QVERIFY(PrerenderedPictures::find(IconFactory::cacheId(Picture::Program), QSize(17, 17)).isNull());
        QVERIFY(PrerenderedPictures::find(IconFactory::cacheId(Picture::Save), QSize(28, 28)).isNull());
    }

    void iconsShowThemAsTheirOwnPainting()
    {
        // Twelve images in a fixed order (two modes × two scales × three sizes, 17 among them), so
        // the two rounds compare element for element.
        const auto shown = [] {
            QList<QImage> out;
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                for (const qreal scale : {1.0, 2.0})
                    for (const int size : {16, 48, 17})
                        out << IconFactory::icon(Picture::Program).pixmap(QSize(size, size), scale, mode).toImage();
            return out;
        };
        const QList<QImage> painted = shown();

        // Clearing the pixmap cache keeps pixmaps from the first round from standing in for the
        // second, which must come through the prerendered hook.
        QPixmapCache::clear();
        PaintedIcon::setPrerendered(&PrerenderedPictures::find);
        // The guard unsets the hook on every exit, a failed compare included.
        auto restore = qScopeGuard([] { PaintedIcon::setPrerendered(nullptr); });
        QCOMPARE(shown(), painted);
    }
};

QTEST_MAIN(tst_PrerenderedPictures)
#include "tst_prerenderedpictures.moc"
