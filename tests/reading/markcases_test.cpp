#include "reading/sheets.h"
#include "reading/simulatedscan.h"

#include "document/painting.h"
#include "reading/sheetreader.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace sw::test {
namespace {

// What a candidate leaves in one cell.
enum class Stroke
{
    Dark,   // a fill of the usual darkness
    Light,  // a fill of any lighter pencil, grey 95 to 185
    Erased, // a fill rubbed out to a trace
    Tick,
    Cross,
};

// The strokes one question gets, in cells picked at random.
struct MarkCase
{
    const char* name;
    std::vector<Stroke> strokes;
};

const std::vector<MarkCase>& markCases()
{
    static const std::vector<MarkCase> cases = {
        {"DarkAndLight", {Stroke::Dark, Stroke::Light}},
        {"TwoLight", {Stroke::Light, Stroke::Light}},
        {"LightAndErasure", {Stroke::Light, Stroke::Erased}},
        {"DarkAndErasure", {Stroke::Dark, Stroke::Erased}},
        {"TickAndDark", {Stroke::Tick, Stroke::Dark}},
        {"CrossAndLight", {Stroke::Cross, Stroke::Light}},
        {"DarkLightAndTick", {Stroke::Dark, Stroke::Light, Stroke::Tick}},
        {"Tick", {Stroke::Tick}},
        {"Cross", {Stroke::Cross}},
        {"Light", {Stroke::Light}},
        {"AllBlank", {}},
    };
    return cases;
}

QRectF onSheet(const TRect& r, double scale)
{
    return {r.Left * scale, r.Top * scale, r.width() * scale, r.height() * scale};
}

void draw(QImage& sheet, const QRectF& cell, Stroke stroke, std::mt19937& rng)
{
    switch (stroke) {
    case Stroke::Dark:
        pencilMark(sheet, cell, PencilMark::Fill, rng);
        break;
    case Stroke::Light:
        pencilShade(sheet, cell, 0.05, 0.9, std::uniform_int_distribution<int>(95, 185)(rng), rng);
        break;
    case Stroke::Erased:
        pencilFill(sheet, cell, 0.8, true, rng);
        break;
    case Stroke::Tick:
        pencilMark(sheet, cell, PencilMark::Tick, rng);
        break;
    case Stroke::Cross:
        pencilMark(sheet, cell, PencilMark::Cross, rng);
        break;
    }
}

// What one question was given.
struct Given
{
    const MarkCase* markCase = nullptr;
    QString filled; // in option order
    QString erased;
};

QString inOptionOrder(QString s)
{
    std::sort(s.begin(), s.end());
    return s;
}

// Every case on both boxes of the choice sheet, in random cells; the
// remaining questions get cases drawn at random.
std::map<int, Given> fillCases(TVectorGraphics& document, QImage& sheet, double dpi,
                               std::mt19937& rng)
{
    const double scale = outputScale(dpi, document.PixelsPerMm);
    const PageGeometry page = pageGeometry(document, 0);
    const std::vector<MarkCase>& cases = markCases();
    std::map<int, Given> given;
    for (const BubbleBoxGeometry& box : page.BubbleBoxes) {
        if (box.Purpose != RSResult)
            continue;
        std::vector<std::size_t> order(box.Questions.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i < cases.size() ? i : std::size_t(rng() % cases.size());
        std::shuffle(order.begin(), order.end(), rng);
        for (std::size_t i = 0; i < box.Questions.size(); ++i) {
            const QuestionGeometry& q = box.Questions[i];
            Given g;
            g.markCase = &cases[order[i]];
            std::vector<std::size_t> cells(q.Cells.size());
            for (std::size_t c = 0; c < cells.size(); ++c)
                cells[c] = c;
            std::shuffle(cells.begin(), cells.end(), rng);
            for (std::size_t s = 0; s < g.markCase->strokes.size(); ++s) {
                const CellGeometry& cell = q.Cells[cells[s]];
                const Stroke stroke = g.markCase->strokes[s];
                draw(sheet, onSheet(cell.Rect, scale), stroke, rng);
                (stroke == Stroke::Erased ? g.erased : g.filled) += cell.Label;
            }
            g.filled = inOptionOrder(g.filled);
            given[q.Number] = g;
        }
    }
    return given;
}

class MarkCasesOnBothKinds : public ::testing::TestWithParam<int>
{
};

// On a multiple-choice question every filled option comes back, or the
// question is flagged; on a single-choice one two filled options make a
// double. An erased mark never counts unflagged, and a blank question reads
// blank.
TEST_P(MarkCasesOnBothKinds, NoFilledOptionIsLostUnflagged)
{
    const int seed = GetParam();
    std::mt19937 rng(seed);
    const double dpi = std::array<double, 3>{150, 200, 300}[std::size_t(seed) % 3];
    const auto document = choiceSheet();
    QImage sheet = printedPage(*document, 0, dpi);
    const std::map<int, Given> given = fillCases(*document, sheet, dpi, rng);
    ASSERT_EQ(given.size(), std::size_t(2 * ChoiceSheetQuestions));
    std::uniform_real_distribution<double> turn(-1.5, 1.5);
    const SheetReader reader(*document);
    const SheetReading r = reader.read(scanned(sheet, {turn(rng), {4, -3}, 1, true, 8, 75}, rng));
    ASSERT_EQ(r.Result, SheetReading::Ok) << r.statusText().toStdString();
    ASSERT_EQ(r.Answers.size(), given.size());
    for (const QuestionAnswer& a : r.Answers) {
        const Given& g = given.at(a.Number);
        const bool multipleChoice = a.Number > ChoiceSheetQuestions;
        const bool flagged = a.Uncertain || a.Multiple;
        SCOPED_TRACE(::testing::Message()
                     << g.markCase->name << (multipleChoice ? " multiple" : " single")
                     << " choice, question " << a.Number << ", filled " << g.filled.toStdString()
                     << ", read " << a.Answer.toStdString());
        if (g.filled.isEmpty())
            EXPECT_TRUE(a.Answer.isEmpty() || flagged);
        if (!multipleChoice && g.filled.size() > 1)
            EXPECT_TRUE(a.Multiple);
        if (multipleChoice)
            EXPECT_FALSE(a.Multiple);
        if (!flagged)
            EXPECT_EQ(a.Answer, g.filled);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MarkCasesOnBothKinds, ::testing::Values(1, 2, 3, 4, 5, 6));

struct HoleCase
{
    const char* name;
    int backing; // grey of what shows through
    double diameterMm;
    bool besideAnswer; // in a question whose other cell is filled, else in a blank one
    QPointF off;       // the hole's centre from the cell's, in cell sizes
};

class HoleOverAnswerCell : public ::testing::TestWithParam<HoleCase>
{
};

// A hole punched through an answer cell never reads as a filled answer
// without a flag, on either kind of question.
TEST_P(HoleOverAnswerCell, IsNeverReadAsAnUnflaggedMark)
{
    const HoleCase& c = GetParam();
    const auto document = choiceSheet();
    const PageGeometry page = pageGeometry(*document, 0);
    for (const int seed : {1, 2, 3}) {
        std::mt19937 rng(seed * 31 + c.backing);
        const double dpi = std::array<double, 3>{150, 200, 300}[std::size_t(seed) % 3];
        const double scale = outputScale(dpi, document->PixelsPerMm);
        QImage sheet = printedPage(*document, 0, dpi);
        std::map<int, QString> holed;
        std::map<int, QString> answered;
        for (const BubbleBoxGeometry& box : page.BubbleBoxes) {
            if (box.Purpose != RSResult)
                continue;
            // Every third question, a hole over a random cell, away from the
            // box's ends; the rest answered or left blank.
            for (std::size_t i = 1; i + 1 < box.Questions.size(); i += 3) {
                const QuestionGeometry& q = box.Questions[i];
                const std::size_t cell = rng() % q.Cells.size();
                const TRect& r = q.Cells[cell].Rect;
                if (c.besideAnswer) {
                    const CellGeometry& other = q.Cells[(cell + 1) % q.Cells.size()];
                    pencilMark(sheet, onSheet(other.Rect, scale), PencilMark::Fill, rng);
                    answered[q.Number] = other.Label;
                }
                const QPointF centre = QPointF(r.Left + r.Right, r.Top + r.Bottom) / 2 +
                                       QPointF(c.off.x() * r.width(), c.off.y() * r.height());
                punchHole(sheet, centre * scale, c.diameterMm * dpi / 25.4, c.backing);
                holed[q.Number] = q.Cells[cell].Label;
            }
        }
        ASSERT_GE(holed.size(), 8u);
        const SheetReader reader(*document);
        const SheetReading read = reader.read(scanned(sheet, {0.7, {}, 1, true, 8, 75}, rng));
        ASSERT_EQ(read.Result, SheetReading::Ok) << read.statusText().toStdString();
        for (const QuestionAnswer& a : read.Answers) {
            const auto hole = holed.find(a.Number);
            if (hole == holed.end())
                continue;
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", question " << a.Number
                                              << ", read " << a.Answer.toStdString());
            if (a.Answer.contains(hole->second))
                EXPECT_TRUE(a.Uncertain || a.Multiple);
            if (!(a.Uncertain || a.Multiple))
                EXPECT_EQ(a.Answer, answered[a.Number]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Holes, HoleOverAnswerCell,
                         ::testing::Values(HoleCase{"DarkBackingInBlankQuestion", 30, 6, false},
                                           HoleCase{"DarkBackingBesideAnswer", 30, 6, true},
                                           HoleCase{"SmallDarkHole", 40, 5, false},
                                           HoleCase{"GreyBacking", 128, 6, true},
                                           HoleCase{"LightBackingInBlankQuestion", 200, 6, false},
                                           HoleCase{"LightBackingBesideAnswer", 200, 6, true},
                                           HoleCase{"WhiteBacking", 240, 6, true},
                                           HoleCase{"OffTheMiddle", 30, 6, false, {0.4, 0.3}},
                                           HoleCase{"OverACorner", 30, 6, true, {-0.5, -0.5}},
                                           HoleCase{"BetweenRows", 60, 6, false, {0, 0.8}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sw::test
