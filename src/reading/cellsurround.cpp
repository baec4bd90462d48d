#include "reading/cellsurround.h"

#include "reading/cellsampling.h"
#include "reading/sheetgeometry.h"

#include <algorithm>

namespace sw {

namespace {

// The strips lie this share of the cell's smaller side away, and are as thick.
constexpr double StripShare = 0.15;
constexpr double MinStrip = 1.5;
// What spills over the outline darkens one strip by this share of the
// cell's darkness (a hole off the cell's middle), or two by PartSpillShare
// (a small hole over its middle reaches only the strips' middles); and by at
// least MinSpill. Paper stays far lighter beside a mark, and a stray line
// crosses a strip without darkening much of it.
constexpr double SpillShare = 0.5;
constexpr double PartSpillShare = 0.25;
constexpr double MinSpill = 0.1;
// A strip with more print around it than this is not looked at.
constexpr double MaxPrintNear = 0.02;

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

std::vector<QRectF> blankSurround(const TRect& cell, const BubbleBoxGeometry& box,
                                  const GreyView& printed, const AffineMap& map)
{
    const InkLevels print{255, 0};
    // Two strips' widths away: a generous pencil fill reaches about one.
    std::vector<QRectF> blank;
    for (const QRectF& strip : stripsAround(cell, box, 2)) {
        // A printed line beside the strip may show in it on a slightly
        // misplaced scan: only strips clear of print by their width count.
        const double d = std::min(strip.width(), strip.height());
        if (print.darkness(meanGrey(printed, map, strip.adjusted(-d, -d, d, d))) < MaxPrintNear)
            blank.push_back(strip);
    }
    return blank;
}

bool spillsOver(const std::vector<QRectF>& surround, double inside, const GreyView& scan,
                const AffineMap& map, const InkLevels& levels)
{
    int spilt = 0;
    int partly = 0;
    for (const QRectF& strip : surround) {
        const double gained = levels.darkness(meanGrey(scan, map, strip));
        spilt += gained >= std::max(MinSpill, SpillShare * inside) ? 1 : 0;
        partly += gained >= std::max(MinSpill, PartSpillShare * inside) ? 1 : 0;
    }
    return spilt >= 1 || partly >= 2;
}

} // namespace sw
