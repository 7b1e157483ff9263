#pragma once

#include <QFont>
#include <QSize>

#include <span>

// The size of a page built later, from its sizes measured at a handful of text sizes (100 % to
// 300 % of the usual font): widths by the font's average character width, heights by its line
// spacing. Between the rows the size is interpolated, beyond them extended along the last step,
// and rounded up. The page's tests check that the built page asks exactly this.
namespace MeasuredSize {

struct Row
{
    qreal metric, minimum, preferred;
};

struct Table
{
    std::span<const Row> widths;  // by QFontMetricsF::averageCharWidth()
    std::span<const Row> heights; // by QFontMetricsF::lineSpacing()
};

QSize preferred(const Table &table, const QFont &font);
QSize minimum(const Table &table, const QFont &font);

} // namespace MeasuredSize
