#include "exam/examresults.h"
#include "painting/pdffile.h"
#include "reports/examreportdata.h"
#include "reports/itemanalysis.h"
#include "reports/itemtable.h"
#include "reports/resultsworkbook.h"
#include "reports/sampleexam.h"
#include "reports/sampleresults.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace sw::test {
namespace {

// The workbook as a second reader sees it: each sheet's rows of cell values.
QJsonObject readWithOpenpyxl(const QString& path)
{
    // Debian's openpyxl belongs to the system's Python, which need not come first on the path.
    QString python =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess run;
    run.start(python, {QStringLiteral("-c"),
                       QStringLiteral("import json, sys, openpyxl\n"
                                      "book = openpyxl.load_workbook(sys.argv[1])\n"
                                      "print(json.dumps({s.title: [list(r) for r in "
                                      "s.iter_rows(values_only=True)] for s in book}))\n"),
                       path});
    run.waitForFinished(60000);
    return QJsonDocument::fromJson(run.readAllStandardOutput()).object();
}

QStringList folderEntries(const QTemporaryDir& folder)
{
    return QDir(folder.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void expectNumber(const QJsonValue& cell, double expected)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(cell.isNull());
        return;
    }
    ASSERT_TRUE(cell.isDouble()) << "not a number";
    EXPECT_NEAR(cell.toDouble(), expected, 1e-9);
}

// The results table and the report data of an exam, as the command line makes them.
struct Sample
{
    ResultsTable table;
    ReportData report;
};

Sample sampleOf(const ExamData& data)
{
    const ExamResults results = examResults(data);
    return {resultsTable(results, data.roster.extraColumns), examReportData(data, results)};
}

TEST(ResultsWorkbook, ASecondReaderFindsTheTableAndTheItemsOfEachPaperType)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("成绩.xlsx"));
    const Sample sample = sampleOf(twoPaperExam());
    QString error;
    ASSERT_TRUE(writeResultsWorkbook(sample.table, sample.report, path, &error))
        << error.toStdString();
    EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("成绩.xlsx")});
    const QJsonObject book = readWithOpenpyxl(path);
    ASSERT_EQ(book.keys(), QStringList({QStringLiteral("成绩"), QStringLiteral("题目分析")}));

    // The results sheet is the CSV's table: numbers as numbers, empty cells
    // (the absent and missing candidates' points among them) left empty.
    const QJsonArray results = book.value(QStringLiteral("成绩")).toArray();
    ASSERT_EQ(results.size(), qsizetype(sample.table.rows.size()) + 1);
    QStringList headerRead;
    for (const QJsonValue& cell : results.at(0).toArray())
        headerRead.append(cell.toString());
    EXPECT_EQ(headerRead, sample.table.header);
    for (std::size_t r = 0; r < sample.table.rows.size(); ++r) {
        const QJsonArray row = results.at(qsizetype(r) + 1).toArray();
        for (std::size_t c = 0; c < sample.table.rows[r].size(); ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const ResultsCell& cell = sample.table.rows[r][c];
            if (cell.number)
                expectNumber(row.at(qsizetype(c)), *cell.number);
            else if (cell.text.isEmpty())
                EXPECT_TRUE(row.at(qsizetype(c)).isNull());
            else
                EXPECT_EQ(row.at(qsizetype(c)).toString(), cell.text);
        }
    }

    const QJsonArray itemRows = book.value(QStringLiteral("题目分析")).toArray();
    const std::vector<ItemStatistics> items = analyseItems(sample.report);
    const QString options = itemTableOptions(items);
    ASSERT_EQ(options, QStringLiteral("ABCDE"));
    ASSERT_EQ(itemRows.size(), qsizetype(items.size()) + 1);
    QStringList titlesRead;
    for (const QJsonValue& cell : itemRows.at(0).toArray())
        titlesRead.append(cell.toString());
    EXPECT_EQ(titlesRead, itemTableTitles(options));
    for (std::size_t q = 0; q < items.size(); ++q) {
        SCOPED_TRACE((items[q].paperType + u' ' + items[q].number).toStdString());
        const QJsonArray row = itemRows.at(qsizetype(q) + 1).toArray();
        EXPECT_EQ(row.at(0).toString(), items[q].paperType);
        EXPECT_EQ(row.at(1).toString(), items[q].number);
        expectNumber(row.at(2), items[q].points);
        EXPECT_EQ(row.at(3).toString(), items[q].keyText);
        expectNumber(row.at(4), items[q].difficulty);
        expectNumber(row.at(5), items[q].discrimination);
        expectNumber(row.at(6), items[q].pointBiserial);
        for (const OptionShare& share : items[q].options)
            expectNumber(row.at(ItemTableLeadingColumns + options.indexOf(share.option)),
                         share.share);
        expectNumber(row.at(12), items[q].blanks);
        expectNumber(row.at(13), items[q].doubles);
        EXPECT_EQ(row.at(14).toString(), itemFlagText(items[q]));
    }
}

TEST(ResultsWorkbook, UndefinedFiguresAreEmptyCells)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.xlsx"));
    ReportData data = sampleExam();
    data.candidates.resize(1); // a single candidate: no discrimination, no correlation
    QString error;
    ASSERT_TRUE(writeResultsWorkbook({}, data, path, &error)) << error.toStdString();
    const QJsonArray row =
        readWithOpenpyxl(path).value(QStringLiteral("题目分析")).toArray().at(1).toArray();
    EXPECT_TRUE(row.at(5).isNull());
    EXPECT_TRUE(row.at(6).isNull());
    expectNumber(row.at(4), 1);
}

TEST(ResultsWorkbook, AFailureKeepsTheEarlierFileAndLeavesNoTemporary)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.xlsx"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    ExamData longName = twoPaperExam();
    longName.roster.entries[0].name = QString(40000, u'名'); // beyond a cell's 32,767 characters
    Sample inconsistent = sampleOf(twoPaperExam());
    inconsistent.report.candidates[1].answers.clear();
    for (const Sample& sample : {sampleOf(longName), inconsistent}) {
        QString error;
        EXPECT_FALSE(writeResultsWorkbook(sample.table, sample.report, path, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readFile(path), QByteArray("earlier"));
        EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("results.xlsx")});
    }
    QString error;
    EXPECT_FALSE(writeResultsWorkbook({}, sampleExam(),
                                      folder.filePath(QStringLiteral("no/r.xlsx")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("没有文件夹"))) << error.toStdString();
}

TEST(ResultsWorkbook, ALinkInPlaceOfTheFileIsRefused)
{
    QTemporaryDir folder;
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("elsewhere.xlsx"));
    const QString path = folder.filePath(QStringLiteral("results.xlsx"));
    ASSERT_TRUE(QFile::link(elsewhere, path));
    QString error;
    EXPECT_FALSE(writeResultsWorkbook({}, sampleExam(), path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(folderEntries(folder), QStringList{QStringLiteral("results.xlsx")});
}

} // namespace
} // namespace sw::test
