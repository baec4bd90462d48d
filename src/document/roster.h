#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace sw {

// The columns every candidate list must have; the header may name further ones.
inline const QString ExamNumberColumn = QStringLiteral("exam_number");
inline const QString NameColumn = QStringLiteral("name");

// Largest list file read, and most candidates in one list.
constexpr qint64 MaxRosterBytes = 64LL * 1024 * 1024;
constexpr int MaxRosterCandidates = 200000;

struct RosterEntry
{
    QString examNumber;
    QString name;
    QStringList extra; // one value per Roster::extraColumns
    int line = 0;      // in the list file, from 1; 0 when stored

    bool operator==(const RosterEntry& other) const
    {
        return examNumber == other.examNumber && name == other.name && extra == other.extra;
    }
};

// The candidates of an exam in the list's order, as personalised sheets are
// printed for them and their scripts are scored.
struct Roster
{
    QStringList extraColumns; // class, seat… as the header names them, in its order
    std::vector<RosterEntry> entries;

    // The candidate's value of the named column (exam_number, name or a
    // further one); empty when there is no such column.
    QString value(const RosterEntry& entry, const QString& column) const;

    bool operator==(const Roster&) const = default;
};

// Why `number` is no exam number: one that is not all digits, or (with
// `digits` above 0) not as long as the template's exam-number block. Empty
// when it is one. Every list and every decision checks numbers by this rule.
QString examNumberProblem(const QString& number, int digits);

// Reads a candidate list from UTF-8 CSV: a header naming exam_number, name and
// any further columns, in any order, then one candidate a line. A missing or
// repeated column, a line with another number of fields, an exam number that
// is empty, breaks the rule above (`digits`, 0 when the template has no
// exam-number block) or repeats an earlier one, and a list without a
// candidate are refused naming the line in *error, and `roster` is left as it was.
bool parseRoster(const QByteArray& csv, Roster& roster, QString* error, int digits = 0);

// parseRoster of a file, refused when larger than MaxRosterBytes.
bool readRosterFile(const QString& path, Roster& roster, QString* error, int digits = 0);

} // namespace sw
