#include "exam/decisionrules.h"

#include "exam/decisionindex.h"

#include <algorithm>

namespace sw {

namespace {

const ExamScan* scanById(const ExamData& data, qint64 id)
{
    const auto it = std::find_if(data.scans.begin(), data.scans.end(),
                                 [id](const ExamScan& s) { return s.id == id; });
    return it == data.scans.end() ? nullptr : &*it;
}

bool hasItem(const ExamResults& results, qint64 scan, std::initializer_list<CheckKind> kinds)
{
    return std::any_of(results.checks.begin(), results.checks.end(), [&](const CheckItem& item) {
        return item.scan == scan && std::find(kinds.begin(), kinds.end(), item.kind) != kinds.end();
    });
}

bool onList(const Roster& roster, const QString& examNumber)
{
    return std::any_of(roster.entries.begin(), roster.entries.end(),
                       [&](const RosterEntry& e) { return e.examNumber == examNumber; });
}

const CandidateResult* candidate(const ExamResults& results, const QString& examNumber)
{
    const auto it =
        std::find_if(results.candidates.begin(), results.candidates.end(),
                     [&](const CandidateResult& c) { return c.examNumber == examNumber; });
    return it == results.candidates.end() ? nullptr : &*it;
}

QString absenceRefusal(const ExamData& data, const ExamResults& results, const QString& number)
{
    if (!onList(data.roster, number))
        return QStringLiteral("考号 %1 不在考生名单上").arg(number);
    const CandidateResult* row = candidate(results, number);
    if (row && row->status == CandidateStatus::Absent)
        return QStringLiteral("考号 %1 已确认缺考").arg(number);
    const bool marked =
        std::any_of(results.checks.begin(), results.checks.end(), [&](const CheckItem& item) {
            return item.kind == CheckKind::AbsentWithScript && item.examNumber == number;
        });
    if (row && row->status != CandidateStatus::Missing && !marked)
        return QStringLiteral("考号 %1 有答卷，且没有涂缺考标记；多余的扫描图请用 --set-aside 搁置")
            .arg(number);
    return {};
}

QString scanRefusal(const ExamData& data, const ExamResults& results, const Decision& decision,
                    const ExamScan& scan)
{
    switch (decision.target) {
    case DecisionTarget::SetAside:
        if (decision.reason.trimmed().isEmpty())
            return QStringLiteral("搁置扫描图要写明原因（--reason）");
        return {};
    case DecisionTarget::Sheet:
        if (!scan.isRead())
            return QStringLiteral("扫描图 %1 没有读出，不能照读计分；请用 --set-aside 搁置它")
                .arg(scan.fileName);
        if (!hasItem(results, scan.id, {CheckKind::ReviewSheet, CheckKind::AbsentWithScript}))
            return QStringLiteral("扫描图 %1 没有待接受的问题：--sheet 只用于疑似其他模板、"
                                  "页面标记受损或涂了缺考标记的答卷")
                .arg(scan.fileName);
        return {};
    case DecisionTarget::ExamNumber:
        if (!scan.isRead() || scan.reading.PageNumber > 1)
            return QStringLiteral("扫描图 %1 不是读出的答卷第 1 页，没有考号").arg(scan.fileName);
        if (const QString problem =
                examNumberProblem(decision.answer, data.layout.examNumberDigits);
            !problem.isEmpty())
            return problem;
        if (!data.roster.entries.empty() && !onList(data.roster, decision.answer))
            return QStringLiteral("考号 %1 不在考生名单上；名单外的考生请先加入名单")
                .arg(decision.answer);
        return {};
    case DecisionTarget::Answer:
    case DecisionTarget::Score:
        if (!scan.isRead())
            return QStringLiteral("扫描图 %1 没有读出").arg(scan.fileName);
        return {};
    case DecisionTarget::Absent:
        break;
    }
    return {};
}

} // namespace

QString decisionRefusal(const ExamData& data, const ExamResults& results, const Decision& decision)
{
    const DecisionIndex decisions(data.decisions);
    const bool absent = decision.target == DecisionTarget::Absent;
    const Decision* standing =
        absent ? decisions.absence(decision.answer)
               : decisions.find(decision.scan, decision.target, decision.question);
    if (decision.withdrawn)
        return standing ? QString() : QStringLiteral("没有可以撤销的决定");
    if (standing && (absent || standing->answer == decision.answer))
        return QStringLiteral("与现有的决定相同，没有改变");
    if (absent)
        return absenceRefusal(data, results, decision.answer);
    const ExamScan* scan = scanById(data, decision.scan);
    if (!scan)
        return QStringLiteral("考试中没有这张扫描图");
    if (decision.target != DecisionTarget::SetAside && decisions.setAside(scan->id))
        return QStringLiteral("扫描图 %1 已被搁置").arg(scan->fileName);
    return scanRefusal(data, results, decision, *scan);
}

} // namespace sw
