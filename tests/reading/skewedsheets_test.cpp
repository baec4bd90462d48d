#include "reading/sheets.h"
#include "reading/simulatedscan.h"

#include "document/painting.h"
#include "reading/sheetreader.h"
#include "wizard/settings.h"

#include <gtest/gtest.h>
#include <map>

namespace sw::test {
namespace {

struct SkewCase
{
    const char* name;
    int paper; // wizard paper size, or -1 for the hand-laid one-page sheet
    double dpi;
    ScanConditions conditions;
};

QRectF onSheet(const TRect& r, double scale)
{
    return {r.Left * scale, r.Top * scale, r.width() * scale, r.height() * scale};
}

// One mark in every answer row and exam-number column, as the sheet asks.
struct Filled
{
    std::map<int, QString> answers;
    QString examNumber;
};

Filled fillIn(QImage& sheet, const PageGeometry& page, double scale, std::mt19937& rng)
{
    Filled f;
    for (const BubbleBoxGeometry& box : page.BubbleBoxes) {
        if (box.Purpose != RSResult && box.Purpose != RSExamCode)
            continue;
        for (const QuestionGeometry& q : box.Questions) {
            const CellGeometry& cell = q.Cells[rng() % q.Cells.size()];
            pencilMark(sheet, onSheet(cell.Rect, scale), PencilMark::Fill, rng);
            (box.Purpose == RSExamCode ? f.examNumber : f.answers[q.Number]) += cell.Label;
        }
    }
    return f;
}

// Every answer and digit right or flagged, and few flagged.
void expectReadRight(const SheetReading& r, const Filled& f)
{
    ASSERT_EQ(r.ExamNumber.size(), f.examNumber.size());
    for (qsizetype i = 0; i < f.examNumber.size(); ++i) {
        if (r.ExamNumber[i] != f.examNumber[i])
            EXPECT_EQ(r.ExamNumber[i], QLatin1Char('?')) << "digit " << i;
    }
    ASSERT_EQ(r.Answers.size(), f.answers.size());
    int flagged = 0;
    for (const QuestionAnswer& a : r.Answers) {
        if (a.Uncertain || a.Multiple)
            ++flagged;
        else
            EXPECT_EQ(a.Answer, f.answers.at(a.Number)) << "question " << a.Number;
    }
    EXPECT_LE(flagged, int(r.Answers.size()) / 10);
}

class ReadSkewedSheet : public ::testing::TestWithParam<SkewCase>
{
};

// A sheet turned by a few degrees, all four positioning boxes inside the
// picture, reads like a straight one: every answer and digit right or
// flagged.
TEST_P(ReadSkewedSheet, ReadsEveryAnswerWithAllBoxesInView)
{
    const SkewCase& c = GetParam();
    const auto document = c.paper < 0 ? handLaidSheet() : wizardSheet(c.paper);
    std::mt19937 rng(int(c.dpi + c.conditions.degrees * 100) + c.paper);
    QImage sheet = printedPage(*document, 0, c.dpi);
    const double scale = outputScale(c.dpi, document->PixelsPerMm);
    const PageGeometry page = pageGeometry(*document, 0);

    QSize picture;
    const QTransform place = scanPlacement(sheet.size(), c.conditions, &picture);
    ASSERT_EQ(page.PositioningBoxes.size(), 4u);
    for (const TRect& box : page.PositioningBoxes)
        ASSERT_TRUE(QRectF(QPointF(0, 0), QSizeF(picture))
                        .adjusted(2, 2, -2, -2)
                        .contains(place.mapRect(onSheet(box, scale))))
            << "the case must keep every box in view";

    const Filled filled = fillIn(sheet, page, scale, rng);
    const SheetReader reader(*document);
    const SheetReading r = reader.read(scanned(sheet, c.conditions, rng));
    ASSERT_EQ(r.Result, SheetReading::Ok) << r.statusText().toStdString();
    EXPECT_EQ(r.Found.FoundMarks.size(), 4u);
    expectReadRight(r, filled);
}

// ScanConditions: degrees, shift, scale, blur, noise, quality, whole sheet,
// platen, backdrop. In a page-sized picture the sheet lies a little smaller,
// so that its boxes stay in view when turned.
INSTANTIATE_TEST_SUITE_P(
    Angles, ReadSkewedSheet,
    ::testing::Values(
        SkewCase{"Frame1Degree", WizardA4, 200, {1, {}, 0.96, true, 8, 75}},
        SkewCase{"FrameMinus1Degree", -1, 200, {-1, {}, 0.96, true, 8, 75}},
        SkewCase{"Frame2AndAHalfDegrees", -1, 150, {2.5, {5, -5}, 0.96, true, 8, 75}},
        SkewCase{"FrameMinus2AndAHalfDegrees", WizardA4, 150, {-2.5, {}, 0.96, true, 8, 75}},
        SkewCase{"Frame4Degrees", WizardA4, 200, {4, {}, 0.94, true, 8, 75}},
        SkewCase{"FrameMinus4Degrees", -1, 300, {-4, {}, 0.94, true, 8, 75}},
        SkewCase{"Frame5Degrees", -1, 200, {5, {}, 0.93, true, 8, 75}},
        SkewCase{"FrameMinus5Degrees", WizardA4, 150, {-5, {}, 0.93, true, 8, 75}},
        SkewCase{"Whole2Degrees", WizardA4, 200, {2, {}, 1, true, 8, 75, true}},
        SkewCase{"WholeMinus3Degrees", -1, 150, {-3, {}, 1, true, 8, 75, true}},
        SkewCase{"Whole5Degrees", WizardA4, 150, {5, {}, 1, true, 8, 75, true}},
        SkewCase{"WholeMinus5Degrees", -1, 200, {-5, {}, 1, true, 8, 75, true}},
        SkewCase{"DarkLid4Degrees", WizardA4, 200, {4, {}, 1, true, 8, 75, true, 20, 40}},
        SkewCase{"DarkLidMinus5Degrees", WizardA3, 150, {-5, {}, 1, true, 8, 75, true, 0, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

enum class Edge
{
    Left,
    Top,
    Right,
    Bottom,
};

struct EdgeCase
{
    const char* name;
    double degrees;
    Edge edge;
    int paper;    // wizard paper size, or -1 for the hand-laid one-page sheet
    double scale; // of the sheet in its page-sized picture
    int whole;    // boxes the picture shows whole besides the one on the edge
};

// How far the sheet must move for the box reaching furthest towards `edge`
// to touch it, its outermost corner a third of a pixel inside the picture.
QPointF shiftToTouch(const std::vector<QRectF>& boxes, QSize picture, Edge edge)
{
    constexpr double Inside = 0.3;
    double reach = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRectF& b = boxes[i];
        const double d = edge == Edge::Left    ? b.left()
                         : edge == Edge::Top   ? b.top()
                         : edge == Edge::Right ? picture.width() - b.right()
                                               : picture.height() - b.bottom();
        reach = i == 0 ? d : std::min(reach, d);
    }
    switch (edge) {
    case Edge::Left:
        return {Inside - reach, 0};
    case Edge::Top:
        return {0, Inside - reach};
    case Edge::Right:
        return {reach - Inside, 0};
    case Edge::Bottom:
        return {0, reach - Inside};
    }
    return {};
}

class ReadSheetWithBoxOnEdge : public ::testing::TestWithParam<EdgeCase>
{
};

// A sheet turned inside the picture with one positioning box touching the
// picture's edge by a pixel reads like any other, with the other three boxes
// whole or, turned further, two whole and one cut off: no page-mark block is
// taken for a box, and the sheet is not placed wrong.
TEST_P(ReadSheetWithBoxOnEdge, ReadsEveryAnswer)
{
    const EdgeCase& c = GetParam();
    const auto document = c.paper < 0 ? handLaidSheet() : wizardSheet(c.paper);
    constexpr double Dpi = 200;
    std::mt19937 rng(int(c.degrees * 10) + int(c.edge));
    QImage sheet = printedPage(*document, 0, Dpi);
    const double scale = outputScale(Dpi, document->PixelsPerMm);
    const PageGeometry page = pageGeometry(*document, 0);

    // The sheet a little smaller than the picture, so that turned it keeps
    // its boxes in view; then moved until one touches the edge.
    ScanConditions conditions{c.degrees, {}, c.scale, true, 8, 75};
    QSize picture;
    QTransform place = scanPlacement(sheet.size(), conditions, &picture);
    std::vector<QRectF> boxes;
    for (const TRect& box : page.PositioningBoxes)
        boxes.push_back(place.mapRect(onSheet(box, scale)));
    conditions.shift = shiftToTouch(boxes, picture, c.edge);
    place = scanPlacement(sheet.size(), conditions, &picture);
    const QRectF view(QPointF(0, 0), QSizeF(picture));
    int whole = 0;
    int touching = 0;
    for (const TRect& box : page.PositioningBoxes) {
        const QRectF b = place.mapRect(onSheet(box, scale));
        whole += view.adjusted(2, 2, -2, -2).contains(b) ? 1 : 0;
        touching += view.contains(b) && !view.adjusted(2, 2, -2, -2).contains(b) ? 1 : 0;
    }
    ASSERT_EQ(touching, 1) << "the case must have one box on the edge";
    ASSERT_EQ(whole, c.whole) << "the case must show its boxes whole";

    const Filled filled = fillIn(sheet, page, scale, rng);
    const SheetReader reader(*document);
    const SheetReading r = reader.read(scanned(sheet, conditions, rng));
    ASSERT_EQ(r.Result, SheetReading::Ok) << r.statusText().toStdString();
    EXPECT_EQ(r.PageIndex, 0);
    expectReadRight(r, filled);
}

INSTANTIATE_TEST_SUITE_P(
    TurnedBothWays, ReadSheetWithBoxOnEdge,
    ::testing::Values(EdgeCase{"LeftTwoOthersWhole", 7, Edge::Left, -1, 0.97, 2},
                      EdgeCase{"LeftTwoOthersWholeTurnedBack", -7, Edge::Left, -1, 0.97, 2},
                      EdgeCase{"RightTwoOthersWhole", 6, Edge::Right, WizardA4, 0.97, 2},
                      EdgeCase{"RightTwoOthersWholeTurnedBack", -6, Edge::Right, WizardA4, 0.97, 2},
                      EdgeCase{"Top", 5, Edge::Top, -1, 0.97, 3},
                      EdgeCase{"TopTurnedBack", -5, Edge::Top, WizardA4, 0.95, 3},
                      EdgeCase{"Bottom", 5, Edge::Bottom, WizardA4, 0.95, 3},
                      EdgeCase{"BottomTurnedBack", -5, Edge::Bottom, -1, 0.97, 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sw::test
