// A whole exam simulated from its truth: candidates who mark their answers
// in every manner, erase, leave the optional question's mark empty, stay
// away, are rescanned, bubble a wrong exam number or walk in; the totals are
// compared with those the truth gives.

#include "exam/decisionrules.h"
#include "exam/examresults.h"
#include "exam/examsheets.h"
#include "reading/sheetgeometry.h"
#include "reading/sheetreader.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace sw::test {
namespace {

constexpr int Candidates = 24;

// What one candidate did, and so what the results must say.
struct Truth
{
    QString examNumber;
    bool onList = true;
    bool absent = false;  // stayed away; the sheet, if any, carries the absence mark
    bool noSheet = false; // stayed away and handed in nothing
    Filling filling;
    QString bubbledNumber; // the exam number bubbled, when it is not the candidate's own
    int score = 0;         // the points written for the optional question, when written
    bool scored = false;
};

class WholeExam : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document = examSheet();
        data.layout = examLayout(documentGeometry(*document));
        paper = &data.layout.papers.begin()->second;
        std::mt19937 rng(2024);
        const std::map<int, QString> questions = pageQuestions(*document, 0);
        for (const auto& [number, q] : paper->objective) {
            QString answer = randomOptions(questions.at(number), q.multiple ? 2 : 1, rng);
            data.key.push_back(
                {paper->paperType, number, answer, q.multiple ? 4 : 2, q.multiple ? 1 : 0});
        }
        data.keyVersion = 1;
        ASSERT_EQ(paper->subjective.size(), 1u);
        optional = paper->subjective.begin()->first;
    }

    // `count` different options of `options`, in print order.
    static QString randomOptions(const QString& options, int count, std::mt19937& rng)
    {
        QString chosen;
        while (chosen.size() < count) {
            const QChar c = options.at(qsizetype(rng() % std::uint32_t(options.size())));
            if (!chosen.contains(c))
                chosen += c;
        }
        QString ordered;
        for (const QChar c : options)
            if (chosen.contains(c))
                ordered += c;
        return ordered;
    }

    // Answers in every manner a candidate marks: pencil of every darkness,
    // ticks and crosses, a light mark beside a dark one, erasures, blanks.
    Filling fill(std::mt19937& rng) const
    {
        Filling f;
        const std::map<int, QString> questions = pageQuestions(*document, 0);
        const PencilMark manners[] = {PencilMark::Fill, PencilMark::LightFill, PencilMark::Tick,
                                      PencilMark::Cross, PencilMark::Fill};
        for (const auto& [number, q] : paper->objective) {
            const QString& options = questions.at(number);
            const std::uint32_t roll = rng() % 10;
            if (roll == 0)
                continue; // left blank
            const int count = q.multiple ? 1 + int(rng() % 3) : 1;
            const QString answer = randomOptions(options, count, rng);
            f.answers[number] = answer;
            for (qsizetype i = 0; i < answer.size(); ++i)
                f.marks[number].push_back(manners[rng() % std::size(manners)]);
            if (roll == 1) {
                // A first choice rubbed out.
                for (const QChar c : options)
                    if (!answer.contains(c)) {
                        f.erased[number] = QString(c);
                        break;
                    }
            }
        }
        return f;
    }

    int truthTotal(const Truth& t) const
    {
        if (t.absent)
            return 0;
        int total = t.scored ? t.score : 0;
        for (const KeyEntry& e : data.key) {
            const auto it = t.filling.answers.find(e.question);
            int points = 0;
            judgeAnswer(it == t.filling.answers.end() ? QString() : it->second, e,
                        paper->objective.at(e.question).multiple, points);
            total += points;
        }
        return total;
    }

    void addScan(const QImage& picture, const QString& name)
    {
        ExamScan scan;
        scan.id = qint64(data.scans.size()) + 1;
        scan.sha256 = QStringLiteral("%1").arg(scan.id, 64, 10, QLatin1Char('0'));
        scan.fileName = name;
        scan.reading = reader->read(picture);
        data.scans.push_back(scan);
    }

    // The objective questions read otherwise than the candidate answered;
    // with `unflagged`, only those not waiting for a person.
    static std::string differences(const CandidateResult& row, const Truth& t, bool unflagged)
    {
        std::string text;
        for (const QuestionResult& q : row.questions) {
            const auto it = t.filling.answers.find(q.question);
            const QString answered = it == t.filling.answers.end() ? QString() : it->second;
            if (q.subjective || q.chosen == answered ||
                (unflagged && q.state == AnswerState::Review))
                continue;
            text += QStringLiteral(" %1: read %2, answered %3 marked")
                        .arg(q.question)
                        .arg(q.chosen, answered)
                        .toStdString();
            if (const auto marks = t.filling.marks.find(q.question); marks != t.filling.marks.end())
                for (const PencilMark mark : marks->second)
                    text += " " + std::to_string(int(mark));
            if (const auto erased = t.filling.erased.find(q.question);
                erased != t.filling.erased.end())
                text += ", erased " + erased->second.toStdString();
        }
        return text;
    }

    bool onList(const QString& examNumber) const
    {
        return std::any_of(data.roster.entries.begin(), data.roster.entries.end(),
                           [&](const RosterEntry& e) { return e.examNumber == examNumber; });
    }

    // A reviewer who knows the truth settles each item by the decision meant
    // for it; the decision must apply.
    void settle(const ExamResults& results, const std::vector<Truth>& truths)
    {
        const auto truthOf = [&](const QString& number) -> const Truth* {
            for (const Truth& t : truths)
                if (t.examNumber == number)
                    return &t;
            return nullptr;
        };
        const auto scanTruth = [&](qint64 scan) -> const Truth* {
            const QString& name = data.scans[std::size_t(scan - 1)].fileName;
            return name.startsWith(QLatin1String("back")) ? nullptr
                                                          : truthOf(name.section(u'-', 0, 0));
        };
        for (const CheckItem& item : results.checks) {
            Decision d;
            d.id = qint64(data.decisions.size()) + 1;
            d.reviewer = QStringLiteral("王老师");
            d.reason = QStringLiteral("核对原卷");
            d.scan = item.scan;
            d.question = item.question;
            const Truth* t = item.scan ? scanTruth(item.scan) : truthOf(item.examNumber);
            switch (item.kind) {
            case CheckKind::ReviewAnswer:
                d.target = DecisionTarget::Answer;
                d.answer = t->filling.answers.count(item.question)
                               ? t->filling.answers.at(item.question)
                               : QString();
                break;
            case CheckKind::ReviewScore:
                d.target = DecisionTarget::Score;
                d.answer = t->scored ? QStringLiteral("%1").arg(t->score, 2, 10, QLatin1Char('0'))
                                     : QString();
                break;
            case CheckKind::ReviewExamNumber:
            case CheckKind::UnknownCandidate:
                if (!t->onList && !onList(t->examNumber)) {
                    // A walk-in: the office puts the candidate on the list.
                    data.roster.entries.push_back({t->examNumber, QStringLiteral("插班"), {}});
                }
                if (item.kind == CheckKind::UnknownCandidate && item.examNumber == t->examNumber)
                    continue;
                d.target = DecisionTarget::ExamNumber;
                d.answer = t->examNumber;
                break;
            case CheckKind::DuplicateScript:
            case CheckKind::FailedRead:
                d.target = DecisionTarget::SetAside;
                break;
            case CheckKind::MissingScript:
                if (!t->noSheet)
                    continue; // the script is there under a number a person corrects
                d.target = DecisionTarget::Absent;
                d.answer = item.examNumber;
                break;
            case CheckKind::AbsentWithScript:
                if (t->absent) {
                    d.scan = 0;
                    d.target = DecisionTarget::Absent;
                    d.answer = item.examNumber;
                } else {
                    d.target = DecisionTarget::Sheet;
                }
                break;
            case CheckKind::ReviewSheet:
                d.target = DecisionTarget::Sheet;
                break;
            case CheckKind::UnplacedPage:
            case CheckKind::PageMissing:
            case CheckKind::UnknownPaperType:
            case CheckKind::NoKey:
                ADD_FAILURE() << checkItemText(item).toStdString();
                continue;
            }
            EXPECT_EQ(decisionRefusal(data, results, d), QString())
                << checkItemText(item).toStdString();
            data.decisions.push_back(d);
        }
    }

    std::unique_ptr<TVectorGraphics> document;
    std::unique_ptr<SheetReader> reader;
    ExamData data;
    const PaperLayout* paper = nullptr;
    int optional = 0;
};

TEST_F(WholeExam, EveryTotalIsRightOnceEveryItemIsDecidedAndNoneIsWrongUnflagged)
{
    reader = std::make_unique<SheetReader>(*document);
    std::mt19937 rng(33);
    std::vector<Truth> truths;
    for (int i = 0; i < Candidates; ++i) {
        Truth t;
        t.examNumber = QStringLiteral("4000%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        t.filling = fill(rng);
        switch (i % 8) {
        case 0: // the optional question chosen and scored
            t.filling.optionalChosen = true;
            t.scored = true;
            break;
        case 1: // points written although the choice mark is empty
            t.scored = true;
            break;
        default:
            break;
        }
        if (t.scored) {
            t.score = int(rng() % 16);
            t.filling.score = QStringLiteral("%1").arg(t.score, 2, 10, QLatin1Char('0'));
        }
        truths.push_back(t);
    }
    truths[2].absent = true; // absence mark on an empty sheet
    truths[2].filling = {};
    truths[2].filling.absent = true;
    truths[2].scored = false;
    truths[3].absent = truths[3].noSheet = true;
    truths[5].bubbledNumber = QStringLiteral("400099"); // a slip of the pencil
    truths[6].onList = false;                           // a walk-in
    for (Truth& t : truths)
        if (t.onList)
            data.roster.entries.push_back({t.examNumber, QStringLiteral("考生"), {}});

    for (Truth& t : truths) {
        if (t.noSheet)
            continue;
        t.filling.examNumber = t.bubbledNumber.isEmpty() ? t.examNumber : t.bubbledNumber;
        addScan(filledScan(*document, 0, t.filling, rng), t.examNumber + QStringLiteral("-1.jpg"));
    }
    // The first candidate's sheet scanned a second time, and a blank back page.
    addScan(filledScan(*document, 0, truths[0].filling, rng),
            truths[0].examNumber + QStringLiteral("-rescan.jpg"));
    QImage back(1240, 1754, QImage::Format_Grayscale8);
    back.fill(250);
    addScan(back, QStringLiteral("back.jpg"));

    // Before any decision: no answer is read wrong without a flag, and so
    // every total that differs from the truth belongs to a flagged script.
    ExamResults results = examResults(data);
    for (const CandidateResult& row : results.candidates) {
        const auto t = std::find_if(truths.begin(), truths.end(),
                                    [&](const Truth& x) { return x.examNumber == row.examNumber; });
        if (t == truths.end() || t->absent)
            continue;
        EXPECT_EQ(differences(row, *t, true), "") << row.examNumber.toStdString();
        if (row.status == CandidateStatus::Ok)
            EXPECT_EQ(row.total, truthTotal(*t)) << row.examNumber.toStdString();
    }

    for (int round = 0; round < 4 && !results.checks.empty(); ++round) {
        settle(results, truths);
        results = examResults(data);
    }
    for (const CheckItem& item : results.checks)
        ADD_FAILURE() << "still open: " << checkItemText(item).toStdString();
    ASSERT_EQ(results.candidates.size(), truths.size());
    for (const Truth& t : truths) {
        const auto row =
            std::find_if(results.candidates.begin(), results.candidates.end(),
                         [&](const CandidateResult& r) { return r.examNumber == t.examNumber; });
        ASSERT_NE(row, results.candidates.end()) << t.examNumber.toStdString();
        EXPECT_EQ(row->status, t.absent ? CandidateStatus::Absent : CandidateStatus::Ok)
            << t.examNumber.toStdString();
        EXPECT_EQ(row->total, truthTotal(t))
            << t.examNumber.toStdString() << differences(*row, t, false);
    }
}

} // namespace
} // namespace sw::test
