#include "reports/resultstable.h"

#include "exam/csvtable.h"
#include "reports/reportdata.h"

#include <map>

namespace sw {

namespace {

ResultsCell text(const QString& value)
{
    return {std::nullopt, value};
}

std::vector<ResultsCell> resultsRow(const ExamResults& results, const CandidateResult& c,
                                    qsizetype rosterColumns)
{
    const bool empty = tookNoPart(c.status);
    std::vector<ResultsCell> row{text(c.examNumber), text(c.name),
                                 text(c.paperType.isNull() ? QString() : QString(c.paperType)),
                                 text(candidateStatusName(c.status)),
                                 empty ? ResultsCell{} : ResultsCell{double(c.total), {}}};
    std::map<std::pair<bool, int>, int> points;
    if (!empty)
        for (const QuestionResult& q : c.questions)
            points[{q.subjective, q.question}] = q.points;
    const auto cell = [&](bool subjective, int question) {
        const auto it = points.find({subjective, question});
        return it == points.end() ? ResultsCell{} : ResultsCell{double(it->second), {}};
    };
    for (const int q : results.objectiveColumns)
        row.push_back(cell(false, q));
    for (const int q : results.subjectiveColumns)
        row.push_back(cell(true, q));
    for (qsizetype i = 0; i < rosterColumns; ++i)
        row.push_back(text(c.extra.value(i)));
    return row;
}

} // namespace

ResultsTable resultsTable(const ExamResults& results, const QStringList& rosterColumns)
{
    ResultsTable table;
    table.header = {QStringLiteral("exam_number"), QStringLiteral("name"),
                    QStringLiteral("paper_type"), QStringLiteral("status"),
                    QStringLiteral("total")};
    for (const int q : results.objectiveColumns)
        table.header << QString::number(q);
    for (const int q : results.subjectiveColumns)
        table.header << QStringLiteral("s%1").arg(q);
    table.header << rosterColumns;
    for (const CandidateResult& c : results.candidates)
        table.rows.push_back(resultsRow(results, c, rosterColumns.size()));
    return table;
}

QString resultsCsv(const ResultsTable& table)
{
    QStringList header;
    for (const QString& title : table.header)
        header << csvField(title);
    QString csv = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const std::vector<ResultsCell>& row : table.rows) {
        QStringList fields;
        for (const ResultsCell& cell : row)
            fields << (cell.number ? QString::number(*cell.number, 'g', 15) : csvField(cell.text));
        csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return csv;
}

QByteArray resultsCsvFile(const ResultsTable& table)
{
    return QByteArray("\xEF\xBB\xBF") + resultsCsv(table).toUtf8();
}

} // namespace sw
