// exam check and exam decide: what stands in the way of the results, and a
// person's decision about it.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/documentio.h"
#include "cli/examsession.h"
#include "document/roster.h"
#include "exam/answerrule.h"
#include "exam/decisionrules.h"
#include "exam/examlayout.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <climits>

namespace sw::cli {

namespace {

// The scan a --scan names: a file (known by its bytes, wherever it lies
// now) or the start of a SHA-256.
bool findNamedScan(const Exam& exam, const QString& named, ExamScan& scan, QString* error)
{
    if (QFileInfo(named).isFile()) {
        QFile file(named);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("不能读取扫描图 %1：%2").arg(named, file.errorString());
            return false;
        }
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&file);
        return exam.findScan(QString::fromLatin1(hash.result().toHex()), scan, error);
    }
    return exam.findScan(named, scan, error);
}

// The decided answer in the question's option order, by the one answer rule;
// refused when the question does not offer it.
QString checkedAnswer(const Exam& exam, const ExamScan& scan, int question, const QString& given)
{
    const ObjectiveQuestion* asked = nullptr;
    if (const PaperLayout* paper = exam.layout().paper(scan.reading.PaperType))
        if (const auto it = paper->objective.find(question); it != paper->objective.end())
            asked = &it->second;
    if (!asked)
        throw UsageError{
            QStringLiteral("%1卷没有第 %2 题").arg(QString(scan.reading.PaperType)).arg(question)};
    QString why;
    const std::optional<QString> answer = normalisedAnswer(given, *asked, &why);
    if (!answer)
        throw UsageError{why};
    return *answer;
}

// Refuses a score decision for a question without a score box on the scan's paper type.
void checkScoredQuestion(const Exam& exam, const ExamScan& scan, int question)
{
    const PaperLayout* paper = exam.layout().paper(scan.reading.PaperType);
    if (!paper || !paper->subjective.contains(question))
        throw UsageError{QStringLiteral("%1卷的第 %2 题没有主观分框")
                             .arg(QString(scan.reading.PaperType))
                             .arg(question)};
}

// The older form `--exam-number --answer NUMBER` gives --exam-number no value
// of its own: an empty one stands in, meaning "take --answer".
QStringList withExamNumberValue(QStringList args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--exam-number"));
    if (at >= 0 && (at + 1 == args.size() || args.at(at + 1).startsWith(QLatin1String("--"))))
        args.insert(at + 1, QString());
    return args;
}

// What the command line decides, checked for its form; the exam is asked later.
Decision decisionFromArguments(const Arguments& a)
{
    const auto reviewer = a.value(QStringLiteral("--reviewer"));
    if (!reviewer || reviewer->trimmed().isEmpty())
        throw UsageError{QStringLiteral("缺少 --reviewer")};
    const bool onScan = a.value(QStringLiteral("--scan")).has_value();
    const bool onCandidate = a.value(QStringLiteral("--candidate")).has_value();
    const bool question = a.value(QStringLiteral("--question")).has_value();
    const bool score = a.value(QStringLiteral("--score")).has_value();
    const auto examNumber = a.value(QStringLiteral("--exam-number"));
    const bool sheet = a.flag(QStringLiteral("--sheet"));
    const bool setAside = a.flag(QStringLiteral("--set-aside"));
    const bool absent = a.flag(QStringLiteral("--absent"));
    const bool withdraw = a.flag(QStringLiteral("--withdraw"));
    if (onScan == onCandidate)
        throw UsageError{QStringLiteral("应给出 --scan 或 --candidate 中的一个")};
    if (onCandidate && !absent)
        throw UsageError{QStringLiteral("--candidate 只能与 --absent 一起使用")};
    if (onScan &&
        int(question) + int(score) + int(examNumber.has_value()) + int(sheet) + int(setAside) != 1)
        throw UsageError{QStringLiteral(
            "应给出 --question、--score、--exam-number、--sheet 或 --set-aside 中的一个")};

    Decision decision;
    decision.reviewer = reviewer->trimmed();
    decision.reason = a.value(QStringLiteral("--reason")).value_or(QString()).trimmed();
    decision.withdrawn = withdraw;
    QString answer = a.value(QStringLiteral("--answer")).value_or(QString()).trimmed();
    if (examNumber && !examNumber->isEmpty())
        answer = examNumber->trimmed();
    if (onCandidate) {
        decision.target = DecisionTarget::Absent;
        decision.answer = a.value(QStringLiteral("--candidate"))->trimmed();
        if (const QString problem = examNumberProblem(decision.answer, 0); !problem.isEmpty())
            throw UsageError{problem};
        return decision;
    }
    const bool needsAnswer = (question || score || examNumber) && !withdraw;
    if (needsAnswer && !a.value(QStringLiteral("--answer")) &&
        !(examNumber && !examNumber->isEmpty()))
        throw UsageError{QStringLiteral("缺少 --answer")};
    if (question) {
        decision.target = DecisionTarget::Answer;
        decision.question = a.intValue(QStringLiteral("--question"), 0, 1, INT_MAX);
    } else if (score) {
        decision.target = DecisionTarget::Score;
        decision.question = a.intValue(QStringLiteral("--score"), 0, 1, INT_MAX);
        QString why;
        const std::optional<QString> score = normalisedScore(answer, &why);
        if (!score)
            throw UsageError{why};
        answer = *score;
    } else if (examNumber) {
        decision.target = DecisionTarget::ExamNumber;
        if (const QString problem = examNumberProblem(answer, 0); !withdraw && !problem.isEmpty())
            throw UsageError{problem};
    } else {
        decision.target = sheet ? DecisionTarget::Sheet : DecisionTarget::SetAside;
    }
    if (!withdraw)
        decision.answer = answer;
    return decision;
}

} // namespace

int runExamDecide(const QStringList& args)
{
    Arguments a(withExamNumberValue(args),
                {QStringLiteral("--sheet"), QStringLiteral("--set-aside"),
                 QStringLiteral("--absent"), QStringLiteral("--withdraw")},
                {QStringLiteral("--db"), QStringLiteral("--scan"), QStringLiteral("--candidate"),
                 QStringLiteral("--question"), QStringLiteral("--score"),
                 QStringLiteral("--exam-number"), QStringLiteral("--answer"),
                 QStringLiteral("--reviewer"), QStringLiteral("--reason")});
    a.expectPositional(1, 1);
    Decision decision = decisionFromArguments(a);

    ExamSession session;
    if (!openExamSession(session, databaseLocation(a), a.positional(0, "NAME"), ExamAccess::Write))
        return ExitFileError;
    QString error;
    if (const auto named = a.value(QStringLiteral("--scan"))) {
        ExamScan scan;
        if (!findNamedScan(*session.exam, *named, scan, &error)) {
            printError(error);
            return ExitRefused;
        }
        decision.scan = scan.id;
        if (!decision.withdrawn && decision.target == DecisionTarget::Answer)
            decision.answer =
                checkedAnswer(*session.exam, scan, decision.question, decision.answer);
        if (decision.target == DecisionTarget::Score)
            checkScoredQuestion(*session.exam, scan, decision.question);
    }
    ExamData data;
    if (!session.exam->load(data, &error))
        return fileFailure(error);
    const QString refusal = decisionRefusal(data, examResults(data), decision);
    if (!refusal.isEmpty()) {
        printError(refusal);
        return ExitRefused;
    }
    if (!session.exam->appendDecision(decision, &error))
        return fileFailure(error);
    return ExitOk;
}

int runExamCheck(const QStringList& args)
{
    Arguments a(args, {}, {QStringLiteral("--db")});
    a.expectPositional(1, 1);
    ExamSession session;
    if (!openExamSession(session, databaseLocation(a), a.positional(0, "NAME")))
        return ExitFileError;
    ExamResults results;
    QString error;
    if (!session.exam->results(results, &error))
        return fileFailure(error);
    QTextStream out(stdout);
    for (const CheckItem& item : results.checks)
        out << checkItemText(item) << '\n';
    return results.checks.empty() ? ExitOk : ExitRefused;
}

} // namespace sw::cli
