#include "reading/cellsurround.h"

#include "reading/cellsampling.h"
#include "reading/sheetgeometry.h"

#include <algorithm>

namespace sw {

namespace {

// The strips lie this share of the cell's smaller side away, and are as thick.
constexpr double StripShare = 0.15;
constexpr double MinStrip = 1.5;
// A strip is darkened like the cell when it gains this share of the cell's
// darkness over its print (a hole a little off the cell's middle covers
// part of a strip), and at least MinSpill: paper stays far lighter
// beside a mark.
constexpr double SpillShare = 0.3;
constexpr double MinSpill = 0.1;
constexpr int MinSpiltSides = 2;

} // namespace

std::vector<QRectF> stripsAround(const TRect& cell, const BubbleBoxGeometry& box, int away)
{
    const double d = std::max(MinStrip, StripShare * std::min(cell.width(), cell.height()));
    const double gap = away * d;
    const QRectF c(cell.Left, cell.Top, cell.width(), cell.height());
    const QRectF inner = c.adjusted(d, d, -d, -d);
    const QRectF strips[] = {
        {c.left() - gap - d, inner.top(), d, inner.height()},
        {c.right() + gap, inner.top(), d, inner.height()},
        {inner.left(), c.top() - gap - d, inner.width(), d},
        {inner.left(), c.bottom() + gap, inner.width(), d},
    };
    std::vector<QRectF> free;
    for (const QRectF& strip : strips) {
        bool touches = false;
        for (const QuestionGeometry& q : box.Questions)
            for (const CellGeometry& other : q.Cells)
                touches = touches || QRectF(other.Rect.Left, other.Rect.Top, other.Rect.width(),
                                            other.Rect.height())
                                         .intersects(strip);
        if (!touches)
            free.push_back(strip);
    }
    return free;
}

CellSurround printedSurround(const TRect& cell, const BubbleBoxGeometry& box,
                             const GreyView& printed, const AffineMap& map)
{
    const InkLevels print{255, 0};
    // Two strips' widths away: a generous pencil fill reaches about one.
    CellSurround s{stripsAround(cell, box, 2), {}};
    for (const QRectF& strip : s.Strips)
        s.Printed.push_back(print.darkness(meanGrey(printed, map, strip)));
    return s;
}

bool spillsOver(const CellSurround& surround, double inside, const GreyView& scan,
                const AffineMap& map, const InkLevels& levels)
{
    const double spill = std::max(MinSpill, SpillShare * inside);
    int sides = 0;
    for (std::size_t k = 0; k < surround.Strips.size(); ++k)
        if (levels.darkness(meanGrey(scan, map, surround.Strips[k])) - surround.Printed[k] >= spill)
            ++sides;
    return sides >= MinSpiltSides;
}

} // namespace sw
