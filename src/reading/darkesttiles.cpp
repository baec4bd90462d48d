#include "reading/darkesttiles.h"

#include "reading/greyview.h"

#include <algorithm>

namespace sw {

namespace {

constexpr int TileSide = 8;

// The tile holding scan coordinate `v`, clamped to the `count` tiles.
int tileOf(double v, int count)
{
    // Below 0 (or NaN) is the first tile, so truncating floors.
    const double t = v / TileSide;
    return t >= count - 1 ? count - 1 : t > 0 ? int(t) : 0;
}

} // namespace

DarkestTiles::DarkestTiles(const GreyView& scan)
    : m_columns((scan.width() + TileSide - 1) / TileSide),
      m_rows((scan.height() + TileSide - 1) / TileSide),
      m_darkest(std::size_t(m_columns) * std::size_t(m_rows), 255)
{
    // A band of TileSide rows is folded into its darkest grey per column
    // first, which runs over whole rows at once.
    std::vector<uchar> buffer;
    std::vector<uchar> band(std::size_t(scan.width()));
    for (int top = 0; top < scan.height(); top += TileSide) {
        std::fill(band.begin(), band.end(), uchar(255));
        for (int y = top; y < std::min(top + TileSide, scan.height()); ++y) {
            const uchar* line = scan.row(y, buffer);
            for (std::size_t x = 0; x < band.size(); ++x)
                band[x] = std::min(band[x], line[x]);
        }
        uchar* tiles = m_darkest.data() + std::size_t(top / TileSide) * std::size_t(m_columns);
        for (int column = 0; column < m_columns; ++column) {
            const auto from = band.begin() + std::ptrdiff_t(column) * TileSide;
            tiles[column] = *std::min_element(from, std::min(from + TileSide, band.end()));
        }
    }
}

int DarkestTiles::darkestIn(const QRectF& area) const
{
    if (m_darkest.empty() || area.right() < 0 || area.bottom() < 0 ||
        area.left() >= double(m_columns) * TileSide || area.top() >= double(m_rows) * TileSide)
        return 255;
    const int left = tileOf(area.left(), m_columns);
    const int right = tileOf(area.right(), m_columns);
    const int top = tileOf(area.top(), m_rows);
    const int bottom = tileOf(area.bottom(), m_rows);
    int darkest = 255;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            darkest = std::min<int>(
                darkest, m_darkest[std::size_t(y) * std::size_t(m_columns) + std::size_t(x)]);
    return darkest;
}

} // namespace sw
