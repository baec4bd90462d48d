#include "reports/examreport.h"

#include "platform/outputfile.h"
#include "reports/groupsummary.h"
#include "reports/grouptable.h"
#include "reports/itemanalysis.h"
#include "reports/itemtable.h"
#include "reports/reportcharts.h"
#include "reports/reportformat.h"
#include "reports/reportpdf.h"
#include "reports/summarystatistics.h"

#include <QIODevice>
#include <algorithm>
#include <functional>
#include <utility>

namespace sw {

namespace {

constexpr double Margin = 42;
constexpr double FigureRowHeight = 15;
constexpr double ChartHeight = 210;
constexpr double GapBelowSection = 16;

void paintTitle(QPainter& painter, const ReportData& data, double& y)
{
    const double width = ReportPdf::pageSize().width() - 2 * Margin;
    painter.setPen(Qt::black);
    painter.setFont(reportFont(18, true));
    painter.drawText(QRectF(Margin, y, width, 26), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("考试分析报告"));
    y += 28;
    painter.setFont(reportFont(11));
    painter.drawText(QRectF(Margin, y, width, 16), Qt::AlignHCenter | Qt::AlignVCenter,
                     data.examName);
    y += 16 + GapBelowSection;
}

void paintFigures(QPainter& painter, const SummaryStatistics& s, double& y)
{
    const std::vector<std::pair<QString, QString>> figures = summaryFigures(s);
    const double columnWidth = (ReportPdf::pageSize().width() - 2 * Margin) / 2;
    const int rows = int(figures.size() + 1) / 2;
    painter.setFont(reportFont(10));
    for (int i = 0; i < int(figures.size()); ++i) {
        const double x = Margin + (i / rows) * columnWidth;
        const double rowY = y + (i % rows) * FigureRowHeight;
        // The value's room holds a figure per paper type.
        painter.drawText(QRectF(x, rowY, columnWidth * 0.4, FigureRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, figures[i].first);
        painter.drawText(QRectF(x + columnWidth * 0.4, rowY, columnWidth * 0.5, FigureRowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, figures[i].second);
    }
    y += rows * FigureRowHeight + GapBelowSection;
}

void paintNote(QPainter& painter, const QString& note, double& y)
{
    if (note.isEmpty())
        return;
    painter.setPen(Qt::black);
    painter.setFont(reportFont(8));
    painter.drawText(QRectF(Margin, y - GapBelowSection / 2,
                            ReportPdf::pageSize().width() - 2 * Margin, FigureRowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, note);
    y += FigureRowHeight;
}

void paintSectionTitle(QPainter& painter, const QString& title, double& y)
{
    painter.setPen(Qt::black);
    painter.setFont(reportFont(12, true));
    painter.drawText(QRectF(Margin, y, ReportPdf::pageSize().width() - 2 * Margin, 18),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    y += 20;
}

void paintSummaryPage(QPainter& painter, const ReportData& data, const SummaryStatistics& s)
{
    const double width = ReportPdf::pageSize().width() - 2 * Margin;
    double y = Margin;
    paintTitle(painter, data, y);
    paintSectionTitle(painter, QStringLiteral("成绩概况"), y);
    paintFigures(painter, s, y);
    paintNote(painter, fullMarksNote(data), y);
    paintSectionTitle(painter, QStringLiteral("总分分布"), y);
    paintHistogram(painter, QRectF(Margin, y, width, ChartHeight), scoredTotals(data), s.fullMarks);
    y += ChartHeight + GapBelowSection;
    paintSectionTitle(painter, QStringLiteral("各卷型总分箱线图"), y);
    paintBoxPlots(painter, QRectF(Margin, y, width, ChartHeight), s.paperTypes, s.fullMarks);
}

// A figure of each paper type, or the one figure when they agree; `whole`
// without paper types.
QString perPaper(const SummaryStatistics& s, double PaperFigures::*figure, double whole,
                 const std::function<QString(double)>& format)
{
    if (s.papers.empty())
        return format(whole);
    const QString first = format(s.papers.front().*figure);
    const bool agree = std::all_of(s.papers.begin(), s.papers.end(), [&](const PaperFigures& p) {
        return format(p.*figure) == first;
    });
    if (agree)
        return first;
    QStringList parts;
    for (const PaperFigures& paper : s.papers)
        parts.append(QStringLiteral("%1卷 %2").arg(paper.paperType, format(paper.*figure)));
    return parts.join(QStringLiteral("，"));
}

} // namespace

std::vector<std::pair<QString, QString>> summaryFigures(const SummaryStatistics& s)
{
    const auto points = [](double value) { return formatPoints(value); };
    const auto reliability = [](double value) { return formatFigure(value, 3); };
    return {
        {QStringLiteral("考生人数"), QString::number(s.candidates)},
        {QStringLiteral("缺考人数"), QString::number(s.absent)},
        {QStringLiteral("已读答卷"), QString::number(s.scriptsRead)},
        {QStringLiteral("计分人数"), QString::number(s.scored)},
        {QStringLiteral("满分"), perPaper(s, &PaperFigures::fullMarks, s.fullMarks, points)},
        {QStringLiteral("平均分"), formatFigure(s.totals.mean)},
        {QStringLiteral("中位数"), formatFigure(s.totals.median)},
        {QStringLiteral("标准差（总体）"), formatFigure(s.totals.standardDeviation)},
        {QStringLiteral("最高分"), formatPoints(s.totals.highest)},
        {QStringLiteral("最低分"), formatPoints(s.totals.lowest)},
        {QStringLiteral("信度（客观题 α）"),
         perPaper(s, &PaperFigures::reliability, s.reliability, reliability)},
    };
}

QString fullMarksNote(const ReportData& data)
{
    const bool unstated = std::any_of(data.questions.begin(), data.questions.end(),
                                      [](const ReportQuestion& q) { return !q.objective; });
    return unstated ? QStringLiteral("注：主观题没有规定满分，以考生在该题的最高得分计入满分；"
                                     "选做题每组只计一题。")
                    : QString();
}

QByteArray examReportPdf(const ReportData& data, const QString& groupColumn)
{
    const SummaryStatistics summary = summarize(data);
    const std::vector<ItemStatistics> items = analyseItems(data);
    ReportPdf pdf(QStringLiteral("考试分析报告 %1").arg(data.examName));
    if (!pdf.isActive())
        return {};
    paintSummaryPage(pdf.painter(), data, summary);
    const QRectF frame(QPointF(Margin, Margin),
                       ReportPdf::pageSize() - QSizeF(2 * Margin, 2 * Margin));
    if (!groupColumn.isEmpty())
        paintGroupTable(pdf, groupColumn, summarizeGroups(data, groupColumn), frame);
    paintItemTable(pdf, items, frame);
    return pdf.finish();
}

bool writeExamReport(const ReportData& data, const QString& path, QString* error,
                     const QString& groupColumn)
{
    if (!checkReportData(data, error) ||
        (!groupColumn.isEmpty() && !checkGroupColumn(data, groupColumn, error)))
        return false;
    const QByteArray bytes = examReportPdf(data, groupColumn);
    if (bytes.isEmpty()) {
        if (error)
            *error = writeFailure(path, QStringLiteral("the PDF could not be painted"));
        return false;
    }
    return saveOutputFile(
        path, [&bytes](QIODevice& device, QString*) { return device.write(bytes) == bytes.size(); },
        error);
}

} // namespace sw
