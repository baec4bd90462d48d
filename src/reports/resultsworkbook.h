#pragma once

#include "reports/reportdata.h"
#include "reports/resultstable.h"

#include <QString>

namespace sw {

// The results as an .xlsx workbook of two sheets:
// - "成绩": `table`, the columns of the CSV (see resultstable.h);
// - "题目分析": the item analysis of `data`, one row per question of each
//   paper type, with the report's item table's columns.
// Points, totals and figures are numbers, shares are numbers formatted as
// percentages; a figure that is not defined is an empty cell.
//
// The workbook is written to a temporary file beside `path`, checked, and
// renamed over it only then, so a failure leaves any earlier file as it was.
// `path`'s folder must exist, and `path` may not be a link or a folder.
// False with the reason in *error.
bool writeResultsWorkbook(const ResultsTable& table, const ReportData& data, const QString& path,
                          QString* error);

} // namespace sw
