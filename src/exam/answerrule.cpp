#include "exam/answerrule.h"

#include <algorithm>

namespace sw {

namespace {

constexpr qsizetype MaxScoreDigits = 6;

std::nullopt_t refuse(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

std::optional<QString> normalisedAnswer(const QString& given, const ObjectiveQuestion& question,
                                        QString* why)
{
    const QString typed = given.toUpper().remove(QLatin1Char(' '));
    if (typed.isEmpty() || typed == QLatin1String("0"))
        return QString();
    for (const QChar c : typed)
        if (!question.options.contains(c) || typed.count(c) > 1)
            return refuse(why, QStringLiteral("第 %1 题没有选项 %2，或它出现了两次（可选 %3）")
                                   .arg(question.number)
                                   .arg(QString(c), question.options));
    QString answer;
    for (const QChar c : question.options)
        if (typed.contains(c))
            answer += c;
    if (!question.multiple && answer.size() > 1)
        return refuse(why, QStringLiteral("第 %1 题是单选题，只能有一个答案").arg(question.number));
    return answer;
}

std::optional<QString> normalisedScore(const QString& given, QString* why)
{
    const QString digits = given.trimmed();
    if (digits.size() > MaxScoreDigits || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return refuse(
            why, QStringLiteral("主观分应为至多 %1 位数字（空表示没有选做）").arg(MaxScoreDigits));
    return digits;
}

} // namespace sw
