#include "core/widgets/ProgramStyle.h"

#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOption>
#include <qdrawutil.h>

#include <cmath>
#include <functional>

namespace {

// A resource PNG read as PNG without asking the image-format plugins first.
QPixmap resourcePng(const QString &path)
{
    QPixmap pixmap;
    const QString key = QStringLiteral("zentrel-style-") + path;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// An icon made by the base style the first time it is drawn or measured.
class DeferredIcon : public QIconEngine
{
public:
    explicit DeferredIcon(std::function<QIcon()> make) : m_make(std::move(make)) {}

    QIconEngine *clone() const override { return new DeferredIcon(*this); }
    QString key() const override { return QStringLiteral("ZentrelDeferred"); }
    // Asked when a button measures itself: answering makes nothing. Qt's styles have both arrows.
    bool isNull() override { return false; }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

private:
    QIcon &icon()
    {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

// Fusion's own measure above a group box's frame.
constexpr int GroupBoxTopMargin = 3;

// Qt's raster engine splits every fill of 96 spans or more into pieces for its thread pool and
// waits for them. A frame's side is one span per pixel row, so a tall frame cost dozens of hand-offs
// between threads on the first paint (about 2 ms of it on a two-core machine). Drawn in bands, no
// fill reaches 96 spans and the pixels are the same: each band draws what the whole would draw
// there, and bands do not overlap. Only where the bands' edges fall between device pixels; under
// scaling the frame is drawn whole.
// A band for a drawing that outlines rectangles: each outline is one fill of both sides and an edge,
// 2 x 45 + 2 spans.
constexpr int OutlineBandRows = 45;
// A band for a drawing whose every fill is one rectangle.
constexpr int FillBandRows = 90;

bool paintsOnWholePixels(const QPainter *painter)
{
    const QTransform t = painter->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

template <typename Draw>
void drawInBands(QPainter *painter, const QRect &rect, int bandRows, Draw draw)
{
    if (rect.height() <= bandRows || !paintsOnWholePixels(painter)) {
        draw();
        return;
    }
    // A style may draw a little outside its rectangle: the first and last bands reach out for it.
    constexpr int Reach = 64;
    const int left = rect.left() - Reach, width = rect.width() + 2 * Reach;
    for (int top = rect.top(); top <= rect.bottom(); top += bandRows) {
        const int from = top == rect.top() ? top - Reach : top;
        const int to = top + bandRows > rect.bottom() ? rect.bottom() + Reach : top + bandRows - 1;
        painter->save();
        painter->setClipRect(QRect(left, from, width, to - from + 1), Qt::IntersectClip);
        draw();
        painter->restore();
    }
}

// Fusion's tab-widget and group-box frames are a fill inside lines along the sides: their middle
// rows are all alike, and so are their middle columns. Such a frame is drawn once small and then
// laid out at full size: corners copied, the sides and the inside repeated from the small one's
// middle. Opaque runs are plain fills, which the raster engine writes in one go; the others are
// copied a band of rows at a time. Drawing the frame itself in bands cost more: Fusion outlines
// every band again. When the small frame is not of that kind, it is drawn whole, in bands.
template <typename DrawAt>
void drawRepeatingMiddle(QPainter *painter, const QRect &rect, DrawAt drawAt)
{
    constexpr int Corner = 6, Small = 2 * Corner + 2;
    if (!paintsOnWholePixels(painter) || rect.width() <= Small || rect.height() <= Small) {
        drawInBands(painter, rect, OutlineBandRows, [&] { drawAt(painter, rect); });
        return;
    }
    QImage small(Small, Small, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        p.setRenderHints(painter->renderHints());
        drawAt(&p, QRect(0, 0, Small, Small));
    }
    const auto at = [&](int x, int y) { return reinterpret_cast<const QRgb *>(small.constScanLine(y))[x]; };
    for (int i = Corner + 1; i < Small - Corner; ++i) {
        for (int j = 0; j < Small; ++j) {
            if (at(j, i) != at(j, Corner) || at(i, j) != at(Corner, j)) {
                drawInBands(painter, rect, OutlineBandRows, [&] { drawAt(painter, rect); });
                return;
            }
        }
    }
    // One pixel of the small picture repeated over `target`: nothing when clear, a plain fill when
    // opaque, else copied from a row of it at most a band of rows at a time.
    const auto repeat = [&](int x, int y, const QRect &target) {
        const QRgb value = at(x, y);
        if (target.isEmpty() || qAlpha(value) == 0)
            return;
        if (qAlpha(value) == 255) {
            painter->fillRect(target, QColor::fromRgb(value));
            return;
        }
        QImage row(qMin(target.width(), 256), 1, QImage::Format_ARGB32_Premultiplied);
        row.fill(value);
        const QPixmap piece = QPixmap::fromImage(row);
        for (int top = target.top(); top <= target.bottom(); top += FillBandRows)
            painter->drawTiledPixmap(
                QRect(target.left(), top, target.width(), qMin(FillBandRows, target.bottom() - top + 1)), piece);
    };
    const int x0 = rect.left(), y0 = rect.top(), x1 = rect.right() - Corner + 1, y1 = rect.bottom() - Corner + 1;
    const int innerW = rect.width() - 2 * Corner, innerH = rect.height() - 2 * Corner;
    const int s1 = Small - Corner;
    painter->drawImage(QPoint(x0, y0), small, QRect(0, 0, Corner, Corner));
    painter->drawImage(QPoint(x1, y0), small, QRect(s1, 0, Corner, Corner));
    painter->drawImage(QPoint(x0, y1), small, QRect(0, s1, Corner, Corner));
    painter->drawImage(QPoint(x1, y1), small, QRect(s1, s1, Corner, Corner));
    for (int i = 0; i < Corner; ++i) {
        repeat(Corner, i, QRect(x0 + Corner, y0 + i, innerW, 1));       // top rows
        repeat(Corner, s1 + i, QRect(x0 + Corner, y1 + i, innerW, 1));  // bottom rows
        repeat(i, Corner, QRect(x0 + i, y0 + Corner, 1, innerH));       // left columns
        repeat(s1 + i, Corner, QRect(x1 + i, y0 + Corner, 1, innerH));  // right columns
    }
    repeat(Corner, Corner, QRect(x0 + Corner, y0 + Corner, innerW, innerH));
}

} // namespace

ProgramStyle::ProgramStyle(QStyle *base) : QProxyStyle(base) {}

bool ProgramStyle::baseIsFusion() const
{
    return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    const auto *tabFrame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
    if (element == PE_FrameTabWidget && tabFrame && baseIsFusion()) {
        drawRepeatingMiddle(painter, option->rect, [&](QPainter *p, const QRect &r) {
            QStyleOptionTabWidgetFrame at = *tabFrame;
            at.rect = r;
            QProxyStyle::drawPrimitive(element, &at, p, widget);
        });
        return;
    }
    if (element == PE_FrameTabWidget) {
        // Another style may draw its frame otherwise (a gap at the current tab): whole, in bands.
        drawInBands(painter, option->rect, OutlineBandRows,
                    [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
        return;
    }
    if (element != PE_FrameGroupBox || !baseIsFusion()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion's frame, from the same picture.
    int topMargin = GroupBoxTopMargin;
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    if (!box || box->isCheckable() || !box->title().isEmpty())
        topMargin += qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
    const QRect frame = option->rect.adjusted(0, topMargin, 0, 0);
    const QPixmap picture = resourcePng(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    drawRepeatingMiddle(painter, frame, [&](QPainter *p, const QRect &r) { qDrawBorderPixmap(p, r, QMargins(6, 6, 6, 6), picture); });
}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The option and widget are the caller's for this call only: the icon is made without them,
    // in the widget's layout direction as it stands now.
    const Qt::LayoutDirection direction = widget ? widget->layoutDirection() : option ? option->direction
                                                                                      : Qt::LeftToRight;
    const QPointer<QStyle> base = baseStyle();
    return QIcon(new DeferredIcon([base, icon, direction] {
        if (!base)
            return QIcon();
        QStyleOption made;
        made.direction = direction;
        return base->standardIcon(icon, &made, nullptr);
    }));
}
