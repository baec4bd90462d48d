#include "reports/sampleresults.h"

namespace sw::test {

namespace {

struct SampleScript
{
    const char* examNumber;
    char paperType;
    std::vector<const char*> answers; // questions 1 to 5; a double mark has two options
    std::vector<std::pair<int, const char*>> scores;
    const char* optionalChoice = ""; // paper A: "1" for s7, "2" for s8
    bool absent = false;
};

PaperLayout paper(QChar type, const char* fifthOptions, bool fifthMultiple, bool optionalGroup)
{
    PaperLayout layout;
    layout.paperType = type;
    layout.pageCount = 1;
    for (int q = 1; q <= 4; ++q)
        layout.objective[q] = {q, QStringLiteral("ABCD"), false};
    layout.objective[5] = {5, QString::fromLatin1(fifthOptions), fifthMultiple};
    layout.subjective[6] = {6, false, {}};
    if (optionalGroup) {
        layout.subjective[7] = {7, true, QStringLiteral("选做")};
        layout.subjective[8] = {8, true, QStringLiteral("选做")};
    }
    return layout;
}

ExamScan scan(qint64 id, const SampleScript& s)
{
    ExamScan scan;
    scan.id = id;
    scan.sha256 = QString::number(id).repeated(64).left(64);
    scan.fileName = QStringLiteral("%1.png").arg(QLatin1String(s.examNumber));
    SheetReading& r = scan.reading;
    r.Result = SheetReading::Ok;
    r.PaperType = QChar(s.paperType);
    r.PageIndex = s.paperType == 'A' ? 0 : 1;
    r.PageNumber = 1;
    r.ExamNumber = QString::fromLatin1(s.examNumber);
    r.Absent = s.absent;
    for (int q = 1; q <= int(s.answers.size()); ++q) {
        const QString answer = QString::fromLatin1(s.answers[std::size_t(q - 1)]);
        const bool multipleChoice = s.paperType == 'A' && q == 5;
        r.Answers.push_back({q, answer, answer.size() > 1 && !multipleChoice, false});
    }
    if (s.paperType == 'A') {
        const QString choice = QString::fromLatin1(s.optionalChoice);
        r.OptionalChoices.push_back({1, choice == u"1" ? choice : QString(), false, false});
        r.OptionalChoices.push_back({2, choice == u"2" ? choice : QString(), false, false});
    }
    for (const auto& [question, digits] : s.scores)
        r.Scores.emplace_back(question, QString::fromLatin1(digits));
    return scan;
}

} // namespace

ExamData twoPaperExam()
{
    ExamData data;
    data.name = QStringLiteral("期末物理");
    data.layout.papers[u'A'] = paper(u'A', "ABCD", true, true);
    data.layout.papers[u'B'] = paper(u'B', "ABCDE", false, false);
    data.layout.optionalChoices[{0, 1}] = 7;
    data.layout.optionalChoices[{0, 2}] = 8;
    const char* keyA[] = {"A", "B", "C", "D"};
    const char* keyB[] = {"B", "C", "D", "A"};
    for (int q = 1; q <= 4; ++q) {
        data.key.push_back({u'A', q, QString::fromLatin1(keyA[q - 1]), 2, 0});
        data.key.push_back({u'B', q, QString::fromLatin1(keyB[q - 1]), 2, 0});
    }
    data.key.push_back({u'A', 5, QStringLiteral("AC"), 4, 1});
    data.key.push_back({u'B', 5, QStringLiteral("E"), 3, 0});
    data.keyVersion = 1;

    data.roster.extraColumns = {QStringLiteral("班级")};
    const std::pair<const char*, const char*> roster[] = {
        {"A01", "一班"}, {"A02", "二班"}, {"A03", "一班"}, {"A04", "一班"},
        {"B01", "二班"}, {"B02", "一班"}, {"B03", "二班"}, {"X01", "二班"}};
    for (const auto& [number, group] : roster)
        data.roster.entries.push_back({QString::fromLatin1(number),
                                       QStringLiteral("考生") + QString::fromLatin1(number),
                                       {QString::fromUtf8(group)}});

    const SampleScript scripts[] = {
        {"A01", 'A', {"A", "B", "C", "D", "AC"}, {{6, "10"}, {7, "8"}, {8, ""}}, "1"},
        {"A02", 'A', {"A", "BC", "C", "D", "A"}, {{6, "4"}, {7, ""}, {8, "9"}}, "2"},
        {"A03", 'A', {"", "", "", "", ""}, {{6, ""}, {7, ""}, {8, ""}}, "", true},
        {"A04", 'A', {"A", "B", "CD", "D", "AC"}, {{6, "7"}, {7, "5"}, {8, ""}}, "1"},
        {"B01", 'B', {"B", "C", "D", "A", "A"}, {{6, "7"}}},
        {"B02", 'B', {"BD", "C", "D", "A", "E"}, {{6, "5"}}},
        {"B03", 'B', {"", "", "", "", ""}, {{6, ""}}, "", true},
    };
    qint64 id = 0;
    for (const SampleScript& s : scripts)
        data.scans.push_back(scan(++id, s));

    // A reviewer keeps A02's double mark on question 2, settles B02's on
    // question 1 and confirms the absences.
    const auto decide = [&](qint64 onScan, int question, const char* answer) {
        Decision d;
        d.id = qint64(data.decisions.size()) + 1;
        d.scan = onScan;
        d.target = DecisionTarget::Answer;
        d.question = question;
        d.answer = QString::fromLatin1(answer);
        d.reviewer = QStringLiteral("王老师");
        data.decisions.push_back(d);
    };
    decide(2, 2, "BC");
    decide(6, 1, "B");
    // The absence marks of A03 and B03 are confirmed.
    for (const char* number : {"A03", "B03"}) {
        Decision absent;
        absent.id = qint64(data.decisions.size()) + 1;
        absent.target = DecisionTarget::Absent;
        absent.answer = QString::fromLatin1(number);
        absent.reviewer = QStringLiteral("王老师");
        data.decisions.push_back(absent);
    }
    return data;
}

} // namespace sw::test
