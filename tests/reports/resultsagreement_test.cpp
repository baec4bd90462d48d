#include "exam/examresults.h"
#include "reports/examreport.h"
#include "reports/examreportdata.h"
#include "reports/itemanalysis.h"
#include "reports/sampleresults.h"
#include "reports/summarystatistics.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace sw::test {
namespace {

constexpr double Tolerance = 1e-9;

// The exam of sampleresults.h as the results library scores it, and as the reports see it.
class ReportsAgreeWithResults : public ::testing::Test
{
protected:
    QString figure(const QString& name) const
    {
        for (const auto& [title, value] : summaryFigures(summarize(report)))
            if (title == name)
                return value;
        return QStringLiteral("(no figure %1)").arg(name);
    }

    // The result of `number` ("5", "s6") for a candidate; nullptr when not asked.
    static const QuestionResult* resultOf(const CandidateResult& c, const QString& number)
    {
        const bool subjective = number.startsWith(u's');
        const int question = (subjective ? number.mid(1) : number).toInt();
        for (const QuestionResult& q : c.questions)
            if (q.subjective == subjective && q.question == question)
                return &q;
        return nullptr;
    }

    const ExamData data = twoPaperExam();
    const ExamResults results = examResults(data);
    const ReportData report = examReportData(data, results);
};

TEST_F(ReportsAgreeWithResults, TheSampleScoresAsItsTableSays)
{
    const std::map<QString, std::pair<CandidateStatus, int>> expected = {
        {QStringLiteral("A01"), {CandidateStatus::Ok, 30}},
        {QStringLiteral("A02"), {CandidateStatus::Ok, 20}},
        {QStringLiteral("A03"), {CandidateStatus::Absent, 0}},
        {QStringLiteral("A04"), {CandidateStatus::Review, 0}},
        {QStringLiteral("B01"), {CandidateStatus::Ok, 15}},
        {QStringLiteral("B02"), {CandidateStatus::Ok, 16}},
        {QStringLiteral("B03"), {CandidateStatus::Absent, 0}},
        {QStringLiteral("X01"), {CandidateStatus::Missing, 0}},
    };
    ASSERT_EQ(results.candidates.size(), expected.size());
    for (const CandidateResult& c : results.candidates) {
        SCOPED_TRACE(c.examNumber.toStdString());
        const auto& [status, total] = expected.at(c.examNumber);
        EXPECT_EQ(c.status, status);
        if (status == CandidateStatus::Ok) {
            EXPECT_EQ(c.total, total);
        }
    }
    ASSERT_EQ(report.candidates.size(), results.candidates.size());
    for (std::size_t i = 0; i < report.candidates.size(); ++i)
        EXPECT_DOUBLE_EQ(report.candidates[i].total, results.candidates[i].total);
}

TEST_F(ReportsAgreeWithResults, FullMarksArePerPaperTypeWithAnOptionalGroupCountedOnce)
{
    const SummaryStatistics s = summarize(report);
    ASSERT_EQ(s.papers.size(), 2u);
    EXPECT_EQ(s.papers[0].paperType, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(s.papers[0].fullMarks, 31);
    EXPECT_EQ(s.papers[1].paperType, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(s.papers[1].fullMarks, 18);
    EXPECT_EQ(figure(QStringLiteral("满分")), QStringLiteral("A卷 31，B卷 18"));
    EXPECT_TRUE(fullMarksNote(report).contains(QStringLiteral("最高得分")));
    // No scored total exceeds its paper type's full marks.
    for (const CandidateResult& c : results.candidates)
        if (c.status == CandidateStatus::Ok) {
            EXPECT_LE(c.total, fullMarksOf(report, QString(c.paperType)))
                << c.examNumber.toStdString();
        }

    // One paper type: one figure, and no note without score-box questions.
    ReportData objectiveOnly = report;
    std::erase_if(objectiveOnly.questions,
                  [](const ReportQuestion& q) { return q.paperType == u"B" || !q.objective; });
    for (ReportCandidate& candidate : objectiveOnly.candidates)
        candidate.answers.resize(objectiveOnly.questions.size());
    EXPECT_EQ(summaryFigures(summarize(objectiveOnly))[4].second, QStringLiteral("12"));
    EXPECT_TRUE(fullMarksNote(objectiveOnly).isEmpty());
}

TEST_F(ReportsAgreeWithResults, AbsentAndMissingCandidatesCountAsAbsent)
{
    int absent = 0;
    for (const CandidateResult& c : results.candidates)
        absent += c.status == CandidateStatus::Absent || c.status == CandidateStatus::Missing;
    EXPECT_EQ(absent, 3);
    EXPECT_EQ(summarize(report).absent, absent);
    EXPECT_EQ(figure(QStringLiteral("缺考人数")), QString::number(absent));
}

TEST_F(ReportsAgreeWithResults, ItemsArePerPaperTypeAndCountEveryDoubleMark)
{
    const std::vector<ItemStatistics> items = analyseItems(report);
    ASSERT_EQ(items.size(), 14u); // paper A: 1-5, s6-s8; paper B: 1-5, s6
    for (const ItemStatistics& item : items) {
        SCOPED_TRACE((item.paperType + u' ' + item.number).toStdString());
        const QChar type = item.paperType.at(0);
        const PaperLayout& paper = data.layout.papers.at(type);
        const ObjectiveQuestion* objective = nullptr;
        if (!item.number.startsWith(u's'))
            objective = &paper.objective.at(item.number.toInt());
        double points = 0;
        int scored = 0;
        int doubles = 0;
        int blanks = 0;
        for (const CandidateResult& c : results.candidates) {
            if (c.paperType != type)
                continue;
            const QuestionResult* q = resultOf(c, item.number);
            ASSERT_TRUE(q);
            if (c.status == CandidateStatus::Ok) {
                points += q->points;
                ++scored;
                blanks += objective && q->chosen.isEmpty();
            }
            if (hasScript(c.status) && objective && !objective->multiple && q->read.size() > 1)
                ++doubles;
        }
        EXPECT_NEAR(item.difficulty, points / scored / item.points, Tolerance);
        EXPECT_EQ(item.doubles, doubles);
        EXPECT_EQ(item.blanks, blanks);
        if (objective) {
            EXPECT_EQ(qsizetype(item.options.size()), objective->options.size());
        }
    }
    // The two questions 5 stay apart: paper B's has five options and its own key.
    const auto find = [&](const char* type, const char* number) {
        return *std::find_if(items.begin(), items.end(), [&](const ItemStatistics& i) {
            return i.paperType == QLatin1String(type) && i.number == QLatin1String(number);
        });
    };
    EXPECT_EQ(find("A", "5").keyText, QStringLiteral("AC"));
    EXPECT_EQ(find("B", "5").keyText, QStringLiteral("E"));
    EXPECT_NEAR(find("B", "5").difficulty, 0.5, Tolerance); // B01 0, B02 3 of 3
    // A kept double, one settled otherwise, one still to decide: each counted.
    EXPECT_EQ(find("A", "2").doubles, 1);
    EXPECT_EQ(find("B", "1").doubles, 1);
    EXPECT_EQ(find("A", "3").doubles, 1);
    EXPECT_EQ(find("A", "5").doubles, 0); // two options are an answer there
}

} // namespace
} // namespace sw::test
