#include "platform/csvreader.h"

#include <QStringDecoder>

namespace sw {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool isBlank(const CsvRecord& record)
{
    return record.fields.size() == 1 && record.fields.first().trimmed().isEmpty();
}

// Characters no field of a list or a key holds: they are invisible, and some
// programs cut a text at a NUL.
bool isControl(QChar c)
{
    return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f;
}

} // namespace

bool parseCsv(const QByteArray& bytes, std::vector<CsvRecord>& records, QString* error)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return fail(error, QStringLiteral("文件不是 UTF-8 文本"));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    std::vector<CsvRecord> result;
    CsvRecord record{1, {}};
    QString field;
    int line = 1;
    bool quoted = false;
    int quoteLine = 0;
    const auto endRecord = [&] {
        record.fields << field;
        field.clear();
        if (!isBlank(record))
            result.push_back(std::move(record));
        record = CsvRecord{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lineEnd = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (lineEnd) {
            // CR LF ends one line; a CR alone ends one too.
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            ++line;
            if (quoted)
                field += QLatin1Char('\n');
            else
                endRecord();
        } else if (isControl(c)) {
            return fail(error, QStringLiteral("第 %1 行含有控制字符 U+%2")
                                   .arg(line)
                                   .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        } else if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            record.fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return fail(error, QStringLiteral("第 %1 行的引号没有结束").arg(quoteLine));
    endRecord();
    records = std::move(result);
    return true;
}

} // namespace sw
