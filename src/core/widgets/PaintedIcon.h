#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

class QPainter;

// An icon drawn by a function on a 32 x 32 grid, painted only when a size is first asked for
// (start-up then pays only for the icons on show) and cached per size, scale and mode.
namespace PaintedIcon {

using Painter = void (*)(QPainter &);

// cacheId names the picture in the pixmap cache; it must be unique per painter.
QIcon make(Painter paint, const QString &cacheId);

// The picture at that many pixels on a transparent ground: what the icon shows at that size.
QImage paint(Painter paint, QSize pixels);

// Pictures painted when the program was built, for the sizes start-up shows (a null image where
// there is none): the icons take those instead of painting them again.
using Prerendered = QImage (*)(const QString &cacheId, QSize pixels);
void setPrerendered(Prerendered lookup);

} // namespace PaintedIcon
