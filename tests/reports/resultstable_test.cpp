#include "exam/examresults.h"
#include "reports/resultstable.h"
#include "reports/sampleresults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sw::test {
namespace {

// Names a spreadsheet would take for formulas, each with the text it must show.
const std::pair<const char*, const char*> HostileNames[] = {
    {"=HYPERLINK(\"http://x.test\",\"点我\")", "'=HYPERLINK(\"http://x.test\",\"点我\")"},
    {"+1", "'+1"},
    {"-2+3", "'-2+3"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"\tTAB", "'\tTAB"},
    {"\r=1", "'\r=1"},
    {"张三, 李四", "张三, 李四"},
};

ExamData hostileExam()
{
    ExamData data = twoPaperExam();
    for (std::size_t i = 0; i < std::size(HostileNames); ++i)
        data.roster.entries[i].name = QString::fromUtf8(HostileNames[i].first);
    data.roster.entries[0].extra = {QStringLiteral("=1+1")};
    return data;
}

// Debian's openpyxl belongs to the system's Python, which need not come first on the path.
QString python()
{
    const QString system =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

// The CSV file's rows as Python's csv module reads them.
QJsonArray readWithPython(const QString& path)
{
    QProcess run;
    run.start(python(), {QStringLiteral("-c"),
                         QStringLiteral("import csv, json, sys\n"
                                        "with open(sys.argv[1], encoding='utf-8-sig', newline='') "
                                        "as f:\n"
                                        "    print(json.dumps(list(csv.reader(f))))\n"),
                         path});
    run.waitForFinished(60000);
    return QJsonDocument::fromJson(run.readAllStandardOutput()).array();
}

bool formulaLike(const QString& cell)
{
    return !cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front());
}

TEST(ResultsTable, HoldsEveryCandidateWithTheListsColumnsAndEmptyCellsForTheAbsent)
{
    const ExamData data = twoPaperExam();
    const ExamResults results = examResults(data);
    const ResultsTable table = resultsTable(results, data.roster.extraColumns);
    EXPECT_EQ(table.header.join(u','),
              QStringLiteral("exam_number,name,paper_type,status,total,1,2,3,4,5,s6,s7,s8,班级"));
    ASSERT_EQ(table.rows.size(), results.candidates.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const CandidateResult& c = results.candidates[i];
        const std::vector<ResultsCell>& row = table.rows[i];
        SCOPED_TRACE(c.examNumber.toStdString());
        ASSERT_EQ(qsizetype(row.size()), table.header.size());
        EXPECT_EQ(row[0].text, c.examNumber);
        EXPECT_EQ(row[3].text, candidateStatusName(c.status));
        EXPECT_EQ(row[13].text, c.extra.value(0));
        const bool tookPart =
            c.status != CandidateStatus::Absent && c.status != CandidateStatus::Missing;
        EXPECT_EQ(row[4].number.has_value(), tookPart);
        if (tookPart) {
            EXPECT_EQ(*row[4].number, c.total);
        }
        for (std::size_t q = 5; q < row.size() - 1; ++q) {
            EXPECT_TRUE(row[q].text.isEmpty());
            if (!tookPart) {
                EXPECT_FALSE(row[q].number);
            }
        }
        // Paper B does not ask the optional s7 and s8.
        if (c.paperType == u'B' && tookPart) {
            EXPECT_FALSE(row[11].number);
            EXPECT_FALSE(row[12].number);
            EXPECT_TRUE(row[10].number);
        }
    }
}

TEST(ResultsCsv, HostileTextsStayTextAndNumbersStayNumbers)
{
    if (python().isEmpty())
        GTEST_SKIP() << "no python3";
    const ExamData data = hostileExam();
    const ResultsTable table = resultsTable(examResults(data), data.roster.extraColumns);
    const QByteArray bytes = resultsCsvFile(table);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.mid(3), resultsCsv(table).toUtf8());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("成绩.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const QJsonArray rows = readWithPython(path);
    ASSERT_EQ(rows.size(), qsizetype(table.rows.size()) + 1);
    EXPECT_EQ(rows.at(0).toArray().at(0).toString(), QStringLiteral("exam_number"));
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QJsonArray cells = rows.at(r).toArray();
        const std::vector<ResultsCell>& row = table.rows[std::size_t(r - 1)];
        ASSERT_EQ(cells.size(), qsizetype(row.size()));
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QString read = cells.at(c).toString();
            EXPECT_FALSE(formulaLike(read)) << r << " " << c << " " << read.toStdString();
            if (row[std::size_t(c)].number) {
                EXPECT_EQ(read.toDouble(), *row[std::size_t(c)].number) << r << " " << c;
            }
        }
        if (std::size_t(r - 1) < std::size(HostileNames)) {
            EXPECT_EQ(cells.at(1).toString(),
                      QString::fromUtf8(HostileNames[std::size_t(r - 1)].second));
        }
    }
    EXPECT_EQ(rows.at(1).toArray().at(13).toString(), QStringLiteral("'=1+1"));
}

TEST(ResultsCsv, ASpreadsheetFindsNoFormula)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty() || python().isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const ExamData data = hostileExam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("results.csv"));
    {
        const QByteArray bytes =
            resultsCsvFile(resultsTable(examResults(data), data.roster.extraColumns));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QProcess convert;
    convert.start(office,
                  {QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("xlsx"), QStringLiteral("--outdir"), folder.path(), path});
    ASSERT_TRUE(convert.waitForFinished(120000));
    QProcess read;
    read.start(python(), {QStringLiteral("-c"),
                          QStringLiteral("import json, sys, openpyxl\n"
                                         "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                         "print(json.dumps([c.data_type for r in sheet.iter_rows() "
                                         "for c in r]))\n"),
                          folder.filePath(QStringLiteral("results.xlsx"))});
    ASSERT_TRUE(read.waitForFinished(60000));
    const QJsonArray types = QJsonDocument::fromJson(read.readAllStandardOutput()).array();
    ASSERT_FALSE(types.isEmpty()) << read.readAllStandardError().toStdString();
    for (const QJsonValue& type : types)
        EXPECT_NE(type.toString(), QStringLiteral("f"));
}

} // namespace
} // namespace sw::test
