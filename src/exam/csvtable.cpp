#include "exam/csvtable.h"

#include <algorithm>

namespace sw {

QString csvField(const QString& text)
{
    // A spreadsheet takes a cell beginning so for a formula; the apostrophe
    // makes it text, and the spreadsheet does not show it.
    const bool formulaLike = !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
    const QString guarded = formulaLike ? QLatin1Char('\'') + text : text;
    const bool plain = std::none_of(guarded.begin(), guarded.end(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    });
    if (plain)
        return guarded;
    QString quoted = guarded;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace sw
