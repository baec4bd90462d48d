#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace sw {

// One record of a CSV file and the line it starts on (from 1).
struct CsvRecord
{
    int line = 0;
    QStringList fields;
};

// Splits UTF-8 CSV text (an optional byte-order mark, fields quoted with '"'
// where they hold a comma, a quote or a line break, LF, CRLF or CR line ends)
// into records; blank lines are skipped. Text that is no UTF-8, a quote left
// open, or a control character other than a tab (a NUL byte, say) is refused
// naming its line in *error.
bool parseCsv(const QByteArray& bytes, std::vector<CsvRecord>& records, QString* error);

} // namespace sw
