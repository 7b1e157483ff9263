/*
 * Turns a measured table into a size for a font, with widths looked up by average character width
 * and heights by line spacing.
 */
#include "core/widgets/MeasuredSize.h"

#include <QFontMetricsF>

#include <cmath>

namespace MeasuredSize {
namespace {

// {minimum, preferred} at the metric; a table needs two rows at least.
QPair<int, int> at(std::span<const Row> rows, qreal metric)
{
    size_t i = 1;
    // Past the last row the last step stays, so t exceeds 1 and extends it.
    while (i + 1 < rows.size() && metric > rows[i].metric)
        ++i;
    const Row &a = rows[i - 1], &b = rows[i];
    const qreal t = (metric - a.metric) / (b.metric - a.metric);
    // Rounds up, except within 0.01 above an integer: 200.004 gives 200. Metrics 9 and 11 looked
    // up at 10 give t = 0.5.
    const auto between = [t](qreal x, qreal y) { return int(std::ceil(x + t * (y - x) - 0.01)); };
    return {between(a.minimum, b.minimum), between(a.preferred, b.preferred)};
}

} // namespace

QSize preferred(const Table &table, const QFont &font)
{
    const QFontMetricsF fm(font);
    return {at(table.widths, fm.averageCharWidth()).second, at(table.heights, fm.lineSpacing()).second};
}

QSize minimum(const Table &table, const QFont &font)
{
    const QFontMetricsF fm(font);
    return {at(table.widths, fm.averageCharWidth()).first, at(table.heights, fm.lineSpacing()).first};
}

} // namespace MeasuredSize
