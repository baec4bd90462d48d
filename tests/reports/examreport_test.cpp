#include "exam/examresults.h"
#include "painting/pdffile.h"
#include "reports/examreport.h"
#include "reports/examreportdata.h"
#include "reports/groupsummary.h"
#include "reports/itemanalysis.h"
#include "reports/pdfpages.h"
#include "reports/reportformat.h"
#include "reports/sampleexam.h"
#include "reports/sampleresults.h"
#include "reports/summarystatistics.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sw::test {
namespace {

// The sample exam with `count` questions: the first four as in the sample,
// the rest copies of its fourth (the flagged one).
ReportData examWithQuestions(int count)
{
    ReportData data = sampleExam();
    for (int q = 4; q < count; ++q) {
        ReportQuestion question = data.questions[3];
        question.number = QString::number(q + 1);
        data.questions.push_back(question);
        for (ReportCandidate& candidate : data.candidates) {
            candidate.answers.push_back(candidate.answers[3]);
            candidate.total += candidate.answers[3].points;
        }
    }
    return data;
}

bool pageHasInk(const QImage& page)
{
    for (int y = 0; y < page.height(); y += 3) {
        for (int x = 0; x < page.width(); x += 3) {
            if (qGray(page.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

TEST(ExamReport, TheSummaryFiguresAreTextInThePdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    const ReportData data = sampleExam();
    QString error;
    ASSERT_TRUE(writeExamReport(data, path, &error)) << error.toStdString();
    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext found no text";
    const SummaryStatistics s = summarize(data);
    for (const QString& expected :
         {QStringLiteral("考试分析报告"), QStringLiteral("期中数学"), QStringLiteral("难度"),
          QStringLiteral("区分度"), formatFigure(s.totals.mean), formatFigure(s.totals.median),
          formatFigure(s.totals.standardDeviation), formatFigure(s.reliability, 3),
          QStringLiteral("区分度为负"), QStringLiteral("干扰项多于答案")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // The four figures of the sample in the report's own words.
    EXPECT_TRUE(text.contains(QStringLiteral("2.60")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.02")));
    EXPECT_TRUE(text.contains(QStringLiteral("-0.718")));
}

TEST(ExamReport, TheItemTableRunsOverAsManyPagesAsItNeeds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    const ReportData data = examWithQuestions(120);
    QString error;
    ASSERT_TRUE(writeExamReport(data, path, &error)) << error.toStdString();
    const int pages = pdfPageCount(path);
    EXPECT_GE(pages, 3); // the summary and at least two pages of 120 rows
    const std::vector<QImage> rendered = renderPdfPages(path, 40);
    ASSERT_EQ(int(rendered.size()), pages);
    for (const QImage& page : rendered)
        EXPECT_TRUE(pageHasInk(page));
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("第 %1 / %1 页").arg(pages - 1)));
    EXPECT_TRUE(text.contains(QStringLiteral("120")));
}

TEST(ExamReport, AnExamWithoutScoredCandidatesStillReports)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    ReportData data = sampleExam();
    for (ReportCandidate& candidate : data.candidates)
        candidate.status = CandidateStatus::Missing;
    QString error;
    ASSERT_TRUE(writeExamReport(data, path, &error)) << error.toStdString();
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("—")));
    EXPECT_EQ(int(renderPdfPages(path, 30).size()), pdfPageCount(path));
}

TEST(ExamReport, GivesTheFiguresPerClassWhenAsked)
{
    const ExamData exam = twoPaperExam();
    const ReportData data = examReportData(exam, examResults(exam));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_TRUE(writeExamReport(data, path, &error, QStringLiteral("班级"))) << error.toStdString();
    const QString text = pdfText(path);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext found no text";
    EXPECT_TRUE(text.contains(QStringLiteral("分组概况（班级）")));
    EXPECT_TRUE(text.contains(QStringLiteral("A卷 31，B卷 18")));
    EXPECT_TRUE(text.contains(QStringLiteral("最高得分")));

    // 一班: A01 30 and B02 16 scored, A03 absent, A04 under review; 二班: A02
    // 20 and B01 15 scored, B03 absent, X01 missing.
    const std::vector<GroupSummary> groups = summarizeGroups(data, QStringLiteral("班级"));
    ASSERT_EQ(groups.size(), 2u);
    const struct
    {
        const char* value;
        int candidates;
        int absent;
        double mean;
    } expected[] = {{"一班", 4, 1, 23}, {"二班", 4, 2, 17.5}};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(expected[i].value);
        EXPECT_EQ(groups[i].value, QString::fromUtf8(expected[i].value));
        EXPECT_EQ(groups[i].summary.candidates, expected[i].candidates);
        EXPECT_EQ(groups[i].summary.absent, expected[i].absent);
        EXPECT_EQ(groups[i].summary.scored, 2);
        EXPECT_DOUBLE_EQ(groups[i].summary.totals.mean, expected[i].mean);
        EXPECT_TRUE(text.contains(formatFigure(expected[i].mean)));
    }

    const QString plain = folder.filePath(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(writeExamReport(data, plain, &error)) << error.toStdString();
    EXPECT_FALSE(pdfText(plain).contains(QStringLiteral("分组概况")));

    const QString unknown = folder.filePath(QStringLiteral("unknown.pdf"));
    EXPECT_FALSE(writeExamReport(data, unknown, &error, QStringLiteral("座号")));
    EXPECT_TRUE(error.contains(QStringLiteral("座号")) && error.contains(QStringLiteral("班级")))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(unknown));
}

TEST(ExamReport, InconsistentDataIsRefusedAndNothingWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    ReportData data = sampleExam();
    data.candidates[2].answers.pop_back();
    QString error;
    EXPECT_FALSE(writeExamReport(data, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("E3"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(
        writeExamReport(sampleExam(), folder.filePath(QStringLiteral("no/report.pdf")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("没有文件夹"))) << error.toStdString();
}

} // namespace
} // namespace sw::test
