#include "reports/grouptable.h"

#include "reports/reportpdf.h"

#include <QPainter>
#include <algorithm>

namespace sw {

namespace {

constexpr double RowHeight = 15;
constexpr double TextPoints = 8;
constexpr double TitleHeight = 26;
const QColor HeaderRow(230, 230, 230);
const QColor RuleColour(160, 160, 160);

void paintRow(QPainter& painter, const QRectF& frame, double y, const QStringList& texts,
              bool header)
{
    const double width = frame.width() / double(texts.size());
    if (header)
        painter.fillRect(QRectF(frame.left(), y, frame.width(), RowHeight), HeaderRow);
    painter.setPen(Qt::black);
    painter.setFont(reportFont(TextPoints, header));
    for (qsizetype i = 0; i < texts.size(); ++i)
        painter.drawText(QRectF(frame.left() + double(i) * width, y, width, RowHeight),
                         Qt::AlignCenter, texts.at(i));
    painter.setPen(QPen(RuleColour, 0.4));
    painter.drawLine(QPointF(frame.left(), y + RowHeight), QPointF(frame.right(), y + RowHeight));
}

} // namespace

void paintGroupTable(ReportPdf& pdf, const QString& column, const std::vector<GroupSummary>& groups,
                     const QRectF& frame)
{
    QPainter& painter = pdf.painter();
    const auto perPage =
        std::size_t(std::max(1, int((frame.height() - TitleHeight) / RowHeight) - 1));
    std::size_t next = 0;
    do {
        pdf.newPage();
        double y = frame.top();
        painter.setPen(Qt::black);
        painter.setFont(reportFont(12, true));
        painter.drawText(QRectF(frame.left(), y, frame.width(), 18),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("分组概况（%1）").arg(column));
        y += TitleHeight;
        paintRow(painter, frame, y, groupTableTitles(column), true);
        y += RowHeight;
        for (std::size_t row = 0; row < perPage && next < groups.size(); ++row, y += RowHeight)
            paintRow(painter, frame, y, groupTableRow(groups[next++]), false);
    } while (next < groups.size());
}

} // namespace sw
