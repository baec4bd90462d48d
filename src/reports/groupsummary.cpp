#include "reports/groupsummary.h"

#include "reports/reportformat.h"

#include <QCollator>
#include <algorithm>

namespace sw {

namespace {

QString valueOf(const ReportCandidate& candidate, const QString& column)
{
    for (const auto& [name, value] : candidate.rosterColumns)
        if (name == column)
            return value;
    return {};
}

} // namespace

bool checkGroupColumn(const ReportData& data, const QString& column, QString* error)
{
    if (data.rosterColumns.contains(column))
        return true;
    if (error)
        *error =
            data.rosterColumns.isEmpty()
                ? QStringLiteral("考生名单没有“%1”列：名单除考号和姓名外没有别的列").arg(column)
                : QStringLiteral("考生名单没有“%1”列，可用的列：%2")
                      .arg(column, data.rosterColumns.join(QStringLiteral("、")));
    return false;
}

std::vector<GroupSummary> summarizeGroups(const ReportData& data, const QString& column)
{
    QStringList values;
    for (const ReportCandidate& candidate : data.candidates) {
        const QString value = valueOf(candidate, column);
        if (!values.contains(value))
            values.append(value);
    }
    QCollator order;
    order.setNumericMode(true);
    std::sort(values.begin(), values.end(), [&order](const QString& a, const QString& b) {
        if (a.isEmpty() || b.isEmpty())
            return b.isEmpty() && !a.isEmpty(); // candidates without a value last
        return order(a, b);
    });
    std::vector<GroupSummary> groups;
    for (const QString& value : std::as_const(values)) {
        ReportData members;
        members.questions = data.questions;
        members.rosterColumns = data.rosterColumns;
        for (const ReportCandidate& candidate : data.candidates)
            if (valueOf(candidate, column) == value)
                members.candidates.push_back(candidate);
        groups.push_back({value, summarize(members)});
    }
    return groups;
}

QStringList groupTableTitles(const QString& column)
{
    return {column,
            QStringLiteral("考生人数"),
            QStringLiteral("缺考人数"),
            QStringLiteral("计分人数"),
            QStringLiteral("平均分"),
            QStringLiteral("中位数"),
            QStringLiteral("标准差（总体）"),
            QStringLiteral("最高分"),
            QStringLiteral("最低分")};
}

QStringList groupTableRow(const GroupSummary& group)
{
    const SummaryStatistics& s = group.summary;
    return {group.value.isEmpty() ? QStringLiteral("（空）") : group.value,
            QString::number(s.candidates),
            QString::number(s.absent),
            QString::number(s.scored),
            formatFigure(s.totals.mean),
            formatFigure(s.totals.median),
            formatFigure(s.totals.standardDeviation),
            formatPoints(s.totals.highest),
            formatPoints(s.totals.lowest)};
}

} // namespace sw
