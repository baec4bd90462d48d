#pragma once

#include "reports/reportdata.h"
#include "reports/summarystatistics.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace sw {

// The summary figures per value of one of the candidate list's further
// columns (per class, say), for the report and the analysis window alike.

struct GroupSummary
{
    QString value; // the column's value its candidates share
    SummaryStatistics summary;
};

// Whether `column` is one of the list's further columns; false with a
// message naming those there are in *error.
bool checkGroupColumn(const ReportData& data, const QString& column, QString* error);

// Every value of `column` (numbers within it in numeric order: 2班 before
// 10班; candidates without a value, such as scripts not on the list, last),
// each with the figures of its candidates.
std::vector<GroupSummary> summarizeGroups(const ReportData& data, const QString& column);

// The table of the groups: its column titles, headed by `column`, and the
// texts of one group's row.
QStringList groupTableTitles(const QString& column);
QStringList groupTableRow(const GroupSummary& group);

} // namespace sw
