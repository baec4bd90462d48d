#pragma once

#include <QRectF>
#include <QtGlobal>
#include <vector>

namespace sw {

class GreyView;

// The darkest grey of each small square tile of a scan, to rule out ink over
// an area at once: where no tile under it is dark, no pixel is.
class DarkestTiles
{
public:
    explicit DarkestTiles(const GreyView& scan);

    // At most the darkest grey of the pixels that `area` (scan pixels)
    // touches; 255 when it lies outside the picture, which reads as paper.
    // The area's corners are numbers (not NaN).
    int darkestIn(const QRectF& area) const;

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<uchar> m_darkest;
};

} // namespace sw
