#pragma once

#include "reports/groupsummary.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace sw {

class ReportPdf;

// The summary figures per group ("分组概况（班级）"), one row per value of
// `column`, each page started anew within `frame` (points).
void paintGroupTable(ReportPdf& pdf, const QString& column, const std::vector<GroupSummary>& groups,
                     const QRectF& frame);

} // namespace sw
