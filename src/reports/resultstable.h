#pragma once

#include "exam/examresults.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace sw {

// The results as a table, one row per candidate, the same for the CSV and
// the workbook: exam_number, name, paper_type, status, total, the points of
// each objective question (headed by its number), of each score-box question
// (headed "s" and its number), then the candidate list's further columns.
// Absent and missing candidates have empty total and points; so has a
// question the candidate's paper type does not ask.

// One cell: a number, a text, or neither when it is empty.
struct ResultsCell
{
    std::optional<double> number;
    QString text;
};

struct ResultsTable
{
    QStringList header;
    std::vector<std::vector<ResultsCell>> rows;
};

ResultsTable resultsTable(const ExamResults& results, const QStringList& rosterColumns);

// The table as CSV text, a line per row. Text cells are written so that a
// spreadsheet takes none of them for a formula (see csvField); numbers stay
// numbers.
QString resultsCsv(const ResultsTable& table);

// The CSV as a file's bytes: UTF-8 with a byte-order mark, by which a
// spreadsheet on Windows knows the Chinese names for what they are.
QByteArray resultsCsvFile(const ResultsTable& table);

} // namespace sw
