/*
 * Serves icons whose pictures are painted on demand. make() wraps a painter in an engine whose
 * pixmaps come, in order, from the pixmap cache, from the lookup set by setPrerendered(), or from
 * paint(), which scales the 32-unit grid to the pixel size. A disabled pixmap is generated by the
 * application style from the normal one and cached under its own mode.
 */
#include "core/widgets/PaintedIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

namespace PaintedIcon {
namespace {

// Painters draw in these units, and paint() scales them so that 32 units span the image: 16 pixels
// gives a scale of 0.5.
constexpr qreal Grid = 32.0;

// Shared by every engine; while it is null, each picture is painted.
Prerendered prerendered = nullptr;

class Engine : public QIconEngine
{
public:
    Engine(Painter paint, const QString &id) : paintPicture(paint), id(id) {}

    QIconEngine *clone() const override { return new Engine(paintPicture, id); }
    QString key() const override { return QStringLiteral("ZentrelPainted"); }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // What a window's icon is handed to the window system at (each size is painted at once):
        // title bars, task bars and switchers use these and scale them for other sizes. Any
        // other size is still painted when asked for.
        return {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Uses the device's pixel ratio, so a 16-unit rect on a ratio-2 screen is drawn from a
        // 32-pixel picture.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, dpr));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        // Cache keys go by device pixels and mode, so 32 pixels at scale 1 and 16 pixels at scale
        // 2 share one pixmap. The ratio is set after the lookup.
        const QSize pixels = size * scale;
        QPixmap pixmap;
        if (!QPixmapCache::find(cacheKey(pixels, mode), &pixmap)) {
            pixmap = mode == QIcon::Disabled ? disabled(normal(pixels)) : normal(pixels);
            QPixmapCache::insert(cacheKey(pixels, mode), pixmap);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

private:
    QString cacheKey(QSize pixels, QIcon::Mode mode) const
    {
        return QStringLiteral("zentrel-icon-%1-%2x%3-%4").arg(id).arg(pixels.width()).arg(pixels.height()).arg(int(mode));
    }

    QPixmap normal(QSize pixels) const
    {
        QPixmap pixmap;
        if (QPixmapCache::find(cacheKey(pixels, QIcon::Normal), &pixmap))
            return pixmap;
        // A null image from the lookup, or having no lookup, falls back to painting.
        const QImage ready = prerendered ? prerendered(id, pixels) : QImage();
        pixmap = QPixmap::fromImage(ready.isNull() ? PaintedIcon::paint(paintPicture, pixels) : ready);
        QPixmapCache::insert(cacheKey(pixels, QIcon::Normal), pixmap);
        return pixmap;
    }

    static QPixmap disabled(const QPixmap &normal)
    {
        QStyleOption option;
        // The style's disabled look takes its colours from this option, here the application's
        // palette.
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
    }

    Painter paintPicture;
    QString id;
};

} // namespace

QIcon make(Painter paint, const QString &cacheId)
{
    return QIcon(new Engine(paint, cacheId));
}

QImage paint(Painter paintPicture, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels.width() / Grid, pixels.height() / Grid);
    paintPicture(p);
    p.end();
    return image;
}

void setPrerendered(Prerendered lookup) { prerendered = lookup; }

} // namespace PaintedIcon
