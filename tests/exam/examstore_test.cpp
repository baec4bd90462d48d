#include "database/enginefixture.h"
#include "exam/exam.h"
#include "exam/examsheets.h"
#include "storage/databaseschema.h"

#include <QBuffer>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace sw::test {
namespace {

QByteArray templateBytes()
{
    const auto document = examSheet();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(document->SaveToStream(SaveAllShapes, buffer));
    return buffer.data();
}

// The key the exam sheet's template accepts: the first option everywhere.
AnswerKey firstOptionKey(const Exam& exam, int points)
{
    AnswerKey key;
    for (const auto& [type, paper] : exam.layout().papers)
        for (const auto& [number, q] : paper.objective)
            key.push_back({type, number, q.options.left(1), points, 0});
    return key;
}

class ExamStore : public EngineFixture
{
};

TEST_P(ExamStore, MakesAnExamOnceAndOpensItByName)
{
    const QByteArray bytes = templateBytes();
    QString error;
    const auto exam = Exam::create(database, QStringLiteral("期中"), bytes, 96, &error);
    ASSERT_TRUE(exam) << error.toStdString();
    EXPECT_FALSE(Exam::create(database, QStringLiteral("期中"), bytes, 96, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("已有名为 期中 的考试"))) << error.toStdString();
    EXPECT_FALSE(Exam::create(database, QStringLiteral("坏"), "no template", 96, &error));
    bool found = false;
    ASSERT_TRUE(Exam::exists(database, QStringLiteral("坏"), found, &error));
    EXPECT_FALSE(found);

    const auto opened = Exam::open(database, QStringLiteral("期中"), 96, &error);
    ASSERT_TRUE(opened) << error.toStdString();
    EXPECT_EQ(opened->id(), exam->id());
    EXPECT_EQ(opened->templateBytes(), bytes);
    EXPECT_EQ(opened->layout().papers.size(), 1u);
    EXPECT_FALSE(Exam::open(database, QStringLiteral("期末"), 96, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("没有名为 期末 的考试"))) << error.toStdString();
}

TEST_P(ExamStore, KeepsKeyVersionsListsScansAndDecisions)
{
    QString error;
    const auto exam = Exam::create(database, QStringLiteral("e"), templateBytes(), 96, &error);
    ASSERT_TRUE(exam) << error.toStdString();
    int version = 0;
    ASSERT_TRUE(exam->storeKey(firstOptionKey(*exam, 1), &version, &error)) << error.toStdString();
    EXPECT_EQ(version, 1);
    ASSERT_TRUE(exam->storeKey(firstOptionKey(*exam, 3), &version, &error)) << error.toStdString();
    EXPECT_EQ(version, 2);
    AnswerKey incomplete = firstOptionKey(*exam, 5);
    incomplete.pop_back();
    EXPECT_FALSE(exam->storeKey(incomplete, &version, &error));

    const Roster roster{{QStringLiteral("class")},
                        {{QStringLiteral("1"), QStringLiteral("甲"), {QStringLiteral("3")}},
                         {QStringLiteral("2"), QStringLiteral("乙"), {QString()}}}};
    ASSERT_TRUE(exam->storeRoster({{}, {{QStringLiteral("9"), QStringLiteral("x"), {}}}}, &error));
    ASSERT_TRUE(exam->storeRoster(roster, &error)) << error.toStdString();

    SheetReading reading;
    reading.Result = SheetReading::UpsideDown;
    reading.PageIndex = 0;
    reading.PaperType = QChar(u'A');
    reading.PageNumber = 1;
    reading.ExamNumber = QStringLiteral("0?2");
    reading.Answers = {{1, QStringLiteral("A"), false, false},
                       {6, QStringLiteral("BC"), false, true}};
    reading.OptionalChoices = {{1, QStringLiteral("B"), true, false}};
    reading.Scores = {{16, QStringLiteral("07")}};
    reading.Absent = true;
    const QString hash = QString(64, QLatin1Char('a'));
    bool added = false;
    ASSERT_TRUE(exam->storeScan(hash, QStringLiteral("/s/1.jpg"), reading, {}, &added, &error))
        << error.toStdString();
    EXPECT_TRUE(added);
    ASSERT_TRUE(exam->storeScan(hash, QStringLiteral("/s/copy.jpg"), reading, {}, &added, &error));
    EXPECT_FALSE(added);
    ASSERT_TRUE(exam->storeScan(QString(64, QLatin1Char('b')), QStringLiteral("/s/2.jpg"), {},
                                QStringLiteral("unreadable: broken"), &added, &error));

    ExamScan scan;
    ASSERT_TRUE(exam->findScan(QStringLiteral("AAAAAAAA"), scan, &error)) << error.toStdString();
    EXPECT_EQ(scan.fileName, QStringLiteral("/s/1.jpg"));
    ASSERT_TRUE(exam->findScan(QStringLiteral("/s/2.jpg"), scan, &error)) << error.toStdString();
    EXPECT_FALSE(exam->findScan(QStringLiteral("cccccccc"), scan, &error));

    Decision decision;
    decision.scan = scan.id;
    decision.target = DecisionTarget::Sheet;
    decision.reviewer = QStringLiteral("王老师");
    decision.reason = QStringLiteral("空白页");
    ASSERT_TRUE(exam->appendDecision(decision, &error)) << error.toStdString();
    decision.reviewer.clear();
    EXPECT_FALSE(exam->appendDecision(decision, &error));

    ExamData data;
    ASSERT_TRUE(exam->load(data, &error)) << error.toStdString();
    EXPECT_EQ(data.keyVersion, 2);
    EXPECT_EQ(data.key, firstOptionKey(*exam, 3));
    EXPECT_EQ(data.roster, roster);
    ASSERT_EQ(data.scans.size(), 2u);
    const SheetReading& back = data.scans[0].reading;
    EXPECT_EQ(back.Result, SheetReading::UpsideDown);
    EXPECT_EQ(back.ExamNumber, reading.ExamNumber);
    EXPECT_EQ(back.Answers.size(), 2u);
    EXPECT_TRUE(back.Answers[1].Uncertain);
    EXPECT_TRUE(back.OptionalChoices[0].Multiple);
    EXPECT_EQ(back.Scores, reading.Scores);
    EXPECT_TRUE(back.Absent);
    EXPECT_TRUE(data.scans[0].isRead());
    EXPECT_FALSE(data.scans[1].isRead());
    EXPECT_LT(data.scans[0].id, data.scans[1].id);
    ASSERT_EQ(data.decisions.size(), 1u);
    EXPECT_EQ(data.decisions[0].reviewer, QStringLiteral("王老师"));
    EXPECT_EQ(data.decisions[0].target, DecisionTarget::Sheet);
    EXPECT_TRUE(data.decisions[0].time.isValid());
}

// The exam tables as the first version of the program made them: decisions
// could not be withdrawn, and no table named the version.
QStringList firstVersionTables(DatabaseEngine engine)
{
    const bool server = engine == DatabaseEngine::PostgreSQL;
    const QString key = server
                            ? QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                            : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    const QString blob = server ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    return {
        QStringLiteral("CREATE TABLE exams (id %1, name TEXT NOT NULL UNIQUE, template %2 NOT "
                       "NULL, roster_columns TEXT, created TEXT)")
            .arg(key, blob),
        QStringLiteral("CREATE TABLE exam_keys (id %1, exam BIGINT NOT NULL, version INTEGER, "
                       "paper_type TEXT, question INTEGER, answer TEXT, points INTEGER, "
                       "partial INTEGER)")
            .arg(key),
        QStringLiteral("CREATE TABLE exam_roster (id %1, exam BIGINT NOT NULL, row_order INTEGER, "
                       "exam_number TEXT, name TEXT, extra TEXT)")
            .arg(key),
        QStringLiteral("CREATE TABLE exam_scans (id %1, exam BIGINT NOT NULL, sha256 TEXT NOT "
                       "NULL, file_name TEXT, reading TEXT, failure TEXT, read_time TEXT, "
                       "UNIQUE (exam, sha256))")
            .arg(key),
        QStringLiteral("CREATE TABLE exam_decisions (id %1, exam BIGINT NOT NULL, scan BIGINT NOT "
                       "NULL, target TEXT, question INTEGER, answer TEXT, reviewer TEXT, reason "
                       "TEXT, decided_at TEXT)")
            .arg(key),
    };
}

// The second version: as the first, with decisions that can be withdrawn.
QStringList secondVersionTables(DatabaseEngine engine)
{
    QStringList statements = firstVersionTables(engine);
    statements.back().replace(
        QStringLiteral("decided_at TEXT)"),
        QStringLiteral("decided_at TEXT, withdrawn INTEGER NOT NULL DEFAULT 0)"));
    return statements;
}

void run(const Database& database, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(database.connection());
    QString error;
    ASSERT_TRUE(database.run(query, sql, values, &error)) << error.toStdString();
}

int storedSchemaVersion(const Database& database)
{
    QSqlQuery query(database.connection());
    QString error;
    EXPECT_TRUE(database.run(query, QStringLiteral("SELECT version FROM exam_schema"), {}, &error))
        << error.toStdString();
    return query.next() ? query.value(0).toInt() : -1;
}

TEST_P(ExamStore, UpgradesTheTablesOfEveryEarlierVersion)
{
    for (const auto& made : {firstVersionTables, secondVersionTables}) {
        SCOPED_TRACE(made == firstVersionTables ? "first version" : "second version");
        for (const QString& table :
             {QStringLiteral("exam_schema"), QStringLiteral("exam_decisions"),
              QStringLiteral("exam_scans"), QStringLiteral("exam_roster"),
              QStringLiteral("exam_keys"), QStringLiteral("exams")})
            run(database, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        for (const QString& statement : made(database.engine()))
            run(database, statement);
        run(database,
            QStringLiteral("INSERT INTO exams (name, template, roster_columns) "
                           "VALUES (?, ?, ?)"),
            {QStringLiteral("旧"), templateBytes(), QString()});
        run(database,
            QStringLiteral("INSERT INTO exam_roster (exam, row_order, exam_number, name, extra) "
                           "SELECT id, 0, '1001', '甲', '' FROM exams"));
        run(database, QStringLiteral("INSERT INTO exam_decisions (exam, scan, target, question, "
                                     "answer, reviewer, reason, decided_at) SELECT id, 0, "
                                     "'absent', 0, '1001', '王老师', '', '' FROM exams"));

        QString error;
        const auto exam = Exam::open(database, QStringLiteral("旧"), 96, &error);
        ASSERT_TRUE(exam) << error.toStdString();
        ExamData data;
        ASSERT_TRUE(exam->load(data, &error)) << error.toStdString();
        ASSERT_EQ(data.decisions.size(), 1u);
        EXPECT_FALSE(data.decisions[0].withdrawn);
        ExamResults results;
        ASSERT_TRUE(exam->results(results, &error)) << error.toStdString();
        ASSERT_EQ(results.candidates.size(), 1u);
        EXPECT_EQ(results.candidates[0].status, CandidateStatus::Absent);
        EXPECT_EQ(storedSchemaVersion(database), 2);
        // Decisions can now be withdrawn.
        Decision withdrawal = data.decisions[0];
        withdrawal.withdrawn = true;
        ASSERT_TRUE(exam->appendDecision(withdrawal, &error)) << error.toStdString();
        ASSERT_TRUE(exam->results(results, &error)) << error.toStdString();
        EXPECT_EQ(results.candidates[0].status, CandidateStatus::Missing);
    }
}

TEST_P(ExamStore, RefusesTablesOfANewerVersionAndLeavesThem)
{
    QString error;
    ASSERT_TRUE(Exam::create(database, QStringLiteral("e"), templateBytes(), 96, &error))
        << error.toStdString();
    run(database, QStringLiteral("UPDATE exam_schema SET version = 99"));
    EXPECT_FALSE(Exam::open(database, QStringLiteral("e"), 96, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("第 99 版"))) << error.toStdString();
    EXPECT_EQ(storedSchemaVersion(database), 99);
}

// A failure half-way through an upgrade leaves the tables as they were.
TEST_P(ExamStore, AnUpgradeThatFailsChangesNothing)
{
    for (const QString& statement : firstVersionTables(database.engine()))
        run(database, statement);
    // The version cannot be written into a view: the last step fails.
    run(database, QStringLiteral("CREATE VIEW exam_schema AS SELECT 1 AS version WHERE 1 = 0"));
    QString error;
    EXPECT_FALSE(Exam::create(database, QStringLiteral("e"), templateBytes(), 96, &error));
    EXPECT_FALSE(error.isEmpty());
    QSqlQuery query(database.connection());
    ASSERT_TRUE(database.run(query, listColumnsStatement(database.engine()),
                             {QStringLiteral("exam_decisions")}, &error))
        << error.toStdString();
    QStringList columns;
    while (query.next())
        columns << query.value(0).toString();
    EXPECT_FALSE(columns.contains(QStringLiteral("withdrawn"))) << columns.join(u' ').toStdString();
    EXPECT_FALSE(columns.isEmpty());
}

SW_ON_EVERY_ENGINE(ExamStore);

} // namespace
} // namespace sw::test
