#pragma once

#include "reports/reportdata.h"
#include "reports/summarystatistics.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace sw {

// The exam's analysis report ("考试分析报告"): a summary page with the
// figures of the totals, their histogram and a box plot per paper type, then
// the item table over as many pages as it needs, flagged questions marked;
// when asked, the figures per value of one of the candidate list's further
// columns (per class) on a page of their own after the summary.

// The summary's figures as the report lists them: name and value, "—" for
// a figure that is not defined.
// Full marks and reliability that differ per paper type are given per paper
// type ("A卷 120，B卷 110").
std::vector<std::pair<QString, QString>> summaryFigures(const SummaryStatistics& summary);

// What the full marks rest on where the exam does not state them (score-box
// questions count with the most points any candidate was given); empty when
// every question's full marks are stated.
QString fullMarksNote(const ReportData& data);

// The report as the bytes of a PDF, with the figures per value of
// `groupColumn` unless it is empty; empty when painting failed.
QByteArray examReportPdf(const ReportData& data, const QString& groupColumn = {});

// Writes the report to `path`, whose folder must exist, through the
// project's output rules (no link followed, the old file kept on failure).
// A `groupColumn` the candidate list does not have is refused (see
// checkGroupColumn). False with the reason in *error.
bool writeExamReport(const ReportData& data, const QString& path, QString* error,
                     const QString& groupColumn = {});

} // namespace sw
