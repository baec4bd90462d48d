#pragma once

#include "platform/geometry.h"
#include "reading/affinemap.h"
#include "reading/cellsampling.h"

#include <QRectF>
#include <vector>

namespace sw {

class GreyView;
struct BubbleBoxGeometry;

// The strips of paper on the four sides of a cell, `away` strips' widths
// outside its printed outline, that no other cell of its box covers. A
// printed block or a pencil mark stays inside the outline; a punched hole or
// a blot spills over it.
std::vector<QRectF> stripsAround(const TRect& cell, const BubbleBoxGeometry& box, int away);

// What a page prints in and around one answer cell.
struct PrintedCell
{
    CellInk Ink;               // of its interior
    std::vector<QRectF> Blank; // strips around it, two widths out, clear of print
};

// The strips two widths around a cell that the page leaves clear of print.
std::vector<QRectF> blankSurround(const TRect& cell, const BubbleBoxGeometry& box,
                                  const GreyView& printed, const AffineMap& map);

// Whether what darkens the cell spills over its outline into the strips
// `surround`, about as dark as inside: a hole or a blot over the cell rather
// than a mark in it. `inside` is the darkness of the cell's interior.
bool spillsOver(const std::vector<QRectF>& surround, double inside, const GreyView& scan,
                const AffineMap& map, const InkLevels& levels);

} // namespace sw
