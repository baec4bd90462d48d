#include "document/roster.h"

#include "platform/csvreader.h"

#include <QFile>
#include <QHash>
#include <algorithm>

namespace sw {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString atLine(int line, const QString& message)
{
    return QStringLiteral("名单第 %1 行：%2").arg(line).arg(message);
}

bool checkHeader(const CsvRecord& header, QString* error)
{
    for (const QString& required : {ExamNumberColumn, NameColumn})
        if (!header.fields.contains(required))
            return fail(error, atLine(header.line, QStringLiteral("表头缺少 %1 列（表头须有 "
                                                                  "exam_number 和 name）")
                                                       .arg(required)));
    for (qsizetype i = 0; i < header.fields.size(); ++i) {
        const QString& column = header.fields.at(i);
        if (column.isEmpty())
            return fail(error,
                        atLine(header.line, QStringLiteral("表头第 %1 列没有名称").arg(i + 1)));
        if (header.fields.indexOf(column) != i)
            return fail(error, atLine(header.line, QStringLiteral("表头的 %1 列重复").arg(column)));
    }
    return true;
}

} // namespace

QString Roster::value(const RosterEntry& entry, const QString& column) const
{
    if (column == ExamNumberColumn)
        return entry.examNumber;
    if (column == NameColumn)
        return entry.name;
    const qsizetype i = extraColumns.indexOf(column);
    return i < 0 || i >= entry.extra.size() ? QString() : entry.extra.at(i);
}

QString examNumberProblem(const QString& number, int digits)
{
    if (number.isEmpty())
        return QStringLiteral("没有考号");
    if (!std::all_of(number.begin(), number.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return QStringLiteral("考号“%1”应只有数字").arg(number);
    if (digits > 0 && number.size() != digits)
        return QStringLiteral("考号 %1 有 %2 位，答题卡的考号栏有 %3 位")
            .arg(number)
            .arg(number.size())
            .arg(digits);
    return {};
}

bool parseRoster(const QByteArray& csv, Roster& roster, QString* error, int digits)
{
    std::vector<CsvRecord> records;
    QString why;
    if (!parseCsv(csv, records, &why))
        return fail(error, QStringLiteral("名单不能读取：%1").arg(why));
    if (records.empty())
        return fail(error, QStringLiteral("名单是空的"));
    const CsvRecord& header = records.front();
    if (!checkHeader(header, error))
        return false;
    const qsizetype numberColumn = header.fields.indexOf(ExamNumberColumn);
    const qsizetype nameColumn = header.fields.indexOf(NameColumn);

    Roster result;
    for (qsizetype c = 0; c < header.fields.size(); ++c)
        if (c != numberColumn && c != nameColumn)
            result.extraColumns << header.fields[c].trimmed();
    QHash<QString, int> lineOf;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& r = records[i];
        if (r.fields.size() != header.fields.size())
            return fail(error, atLine(r.line, QStringLiteral("应有 %1 列，却有 %2 列")
                                                  .arg(header.fields.size())
                                                  .arg(r.fields.size())));
        if (result.entries.size() >= std::size_t(MaxRosterCandidates))
            return fail(
                error,
                atLine(r.line, QStringLiteral("名单超过 %1 名考生").arg(MaxRosterCandidates)));
        RosterEntry entry{
            r.fields[numberColumn].trimmed(), r.fields[nameColumn].trimmed(), {}, r.line};
        for (qsizetype c = 0; c < r.fields.size(); ++c)
            if (c != numberColumn && c != nameColumn)
                entry.extra << r.fields[c];
        if (const QString problem = examNumberProblem(entry.examNumber, digits); !problem.isEmpty())
            return fail(error, atLine(r.line, problem));
        if (const auto previous = lineOf.constFind(entry.examNumber); previous != lineOf.cend())
            return fail(error, atLine(r.line, QStringLiteral("考号 %1 已在第 %2 行出现")
                                                  .arg(entry.examNumber)
                                                  .arg(*previous)));
        lineOf.insert(entry.examNumber, r.line);
        result.entries.push_back(std::move(entry));
    }
    if (result.entries.empty())
        return fail(error, QStringLiteral("名单里没有考生"));
    roster = std::move(result);
    return true;
}

bool readRosterFile(const QString& path, Roster& roster, QString* error, int digits)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("不能读取名单 %1（%2）").arg(path, file.errorString()));
    const QByteArray bytes = file.read(MaxRosterBytes + 1);
    if (bytes.size() > MaxRosterBytes)
        return fail(error,
                    QStringLiteral("名单 %1 超过 %2 MB").arg(path).arg(MaxRosterBytes >> 20));
    return parseRoster(bytes, roster, error, digits);
}

} // namespace sw
