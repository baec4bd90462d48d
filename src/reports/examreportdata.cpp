#include "reports/examreportdata.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace sw {

namespace {

// A question of one paper type: paper type, subjective, number.
using QuestionId = std::tuple<QChar, bool, int>;

QString subjectiveNumber(int question)
{
    return QStringLiteral("s%1").arg(question);
}

ReportQuestion objectiveQuestion(QChar paperType, const ObjectiveQuestion& asked,
                                 const AnswerKey& key)
{
    ReportQuestion question;
    question.paperType = QString(paperType);
    question.number = QString::number(asked.number);
    question.points = 0;
    question.options = asked.options;
    question.multipleChoice = asked.multiple;
    for (const KeyEntry& entry : key) {
        if (entry.paperType != paperType || entry.question != asked.number)
            continue;
        question.keys.push_back({QString(paperType), entry.answer});
        question.points = entry.points;
    }
    return question;
}

ReportQuestion subjectiveQuestion(QChar paperType, const SubjectiveQuestion& asked)
{
    ReportQuestion question;
    question.paperType = QString(paperType);
    question.number = subjectiveNumber(asked.number);
    question.points = 0; // the most points given, below
    question.objective = false;
    if (asked.optional)
        question.optionalGroup = asked.group;
    return question;
}

ReportCandidate reportCandidate(const ExamData& data, const ReportData& report,
                                const std::map<QuestionId, std::size_t>& index,
                                const CandidateResult& result)
{
    ReportCandidate candidate;
    candidate.examNumber = result.examNumber;
    candidate.name = result.name;
    candidate.paperType = result.paperType.isNull() ? QString() : QString(result.paperType);
    candidate.status = result.status;
    candidate.total = result.total;
    for (qsizetype i = 0; i < result.extra.size() && i < data.roster.extraColumns.size(); ++i)
        candidate.rosterColumns.emplace_back(data.roster.extraColumns[i], result.extra[i]);
    candidate.answers.resize(report.questions.size());
    for (const QuestionResult& q : result.questions) {
        const auto it = index.find({result.paperType, q.subjective, q.question});
        if (it == index.end())
            continue;
        const ReportQuestion& question = report.questions[it->second];
        ReportAnswer& answer = candidate.answers[it->second];
        answer.points = q.points;
        if (!q.subjective) {
            answer.chosen = q.chosen;
            // What the machine read, also where a person kept or settled it.
            answer.multipleMarks = !question.multipleChoice && q.read.size() > 1;
        }
    }
    return candidate;
}

} // namespace

ReportData examReportData(const ExamData& data, const ExamResults& results)
{
    ReportData report;
    report.examName = data.name;
    report.rosterColumns = data.roster.extraColumns;
    std::map<QuestionId, std::size_t> index;
    for (const auto& [paperType, paper] : data.layout.papers) {
        for (const auto& [number, asked] : paper.objective) {
            index[{paperType, false, number}] = report.questions.size();
            report.questions.push_back(objectiveQuestion(paperType, asked, data.key));
        }
        for (const auto& [number, asked] : paper.subjective) {
            index[{paperType, true, number}] = report.questions.size();
            report.questions.push_back(subjectiveQuestion(paperType, asked));
        }
    }
    for (const CandidateResult& result : results.candidates)
        report.candidates.push_back(reportCandidate(data, report, index, result));

    // Score-box questions: the most points given stand in for full marks.
    for (const ReportCandidate& candidate : report.candidates)
        for (std::size_t q = 0; q < report.questions.size(); ++q)
            if (!report.questions[q].objective)
                report.questions[q].points =
                    std::max(report.questions[q].points, candidate.answers[q].points);
    return report;
}

} // namespace sw
