#pragma once

#include <QImage>
#include <vector>

namespace sw {

// Grey values of a scan, read in place: 8-bit grey scans as they are, 32-bit
// ones through 0.3 R + 0.59 G + 0.11 B. Other formats are converted once.
// Pixels outside the picture read as white paper.
class GreyView
{
public:
    explicit GreyView(const QImage& scan);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int grey(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 255;
        const uchar* line = m_bits + std::ptrdiff_t(y) * m_stride;
        if (m_grey)
            return line[x];
        const QRgb c = reinterpret_cast<const QRgb*>(line)[x];
        return (30 * qRed(c) + 59 * qGreen(c) + 11 * qBlue(c) + 50) / 100;
    }

    // The greys of row `y` (0 <= y < height()): the picture's own bytes when
    // it is grey, otherwise `buffer` filled with them.
    const uchar* row(int y, std::vector<uchar>& buffer) const;

private:
    QImage m_image;
    const uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    // The picture's size, kept here: every sample checks it.
    int m_width = 0;
    int m_height = 0;
    bool m_grey = false;
};

} // namespace sw
