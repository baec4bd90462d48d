#include "reading/greyview.h"

namespace sw {

GreyView::GreyView(const QImage& scan) : m_image(scan)
{
    switch (m_image.format()) {
    case QImage::Format_Grayscale8:
        m_grey = true;
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        break;
    default:
        m_image = m_image.convertToFormat(QImage::Format_RGB32);
        break;
    }
    m_bits = m_image.constBits();
    m_stride = m_image.bytesPerLine();
    m_width = m_image.width();
    m_height = m_image.height();
}

const uchar* GreyView::row(int y, std::vector<uchar>& buffer) const
{
    const uchar* line = m_bits + std::ptrdiff_t(y) * m_stride;
    if (m_grey)
        return line;
    buffer.resize(std::size_t(m_width));
    for (int x = 0; x < m_width; ++x)
        buffer[std::size_t(x)] = uchar(grey(x, y));
    return buffer.data();
}

} // namespace sw
