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

    std::map<int, QString> answers;
    QString examNumber;
    for (const BubbleBoxGeometry& box : page.BubbleBoxes) {
        if (box.Purpose != RSResult && box.Purpose != RSExamCode)
            continue;
        for (const QuestionGeometry& q : box.Questions) {
            const CellGeometry& cell = q.Cells[rng() % q.Cells.size()];
            pencilMark(sheet, onSheet(cell.Rect, scale), PencilMark::Fill, rng);
            (box.Purpose == RSExamCode ? examNumber : answers[q.Number]) += cell.Label;
        }
    }
    const SheetReader reader(*document);
    const SheetReading r = reader.read(scanned(sheet, c.conditions, rng));
    ASSERT_EQ(r.Result, SheetReading::Ok) << r.statusText().toStdString();
    EXPECT_EQ(r.Found.FoundMarks.size(), 4u);
    ASSERT_EQ(r.ExamNumber.size(), examNumber.size());
    for (qsizetype i = 0; i < examNumber.size(); ++i)
        if (r.ExamNumber[i] != examNumber[i])
            EXPECT_EQ(r.ExamNumber[i], QLatin1Char('?')) << "digit " << i;
    ASSERT_EQ(r.Answers.size(), answers.size());
    int flagged = 0;
    for (const QuestionAnswer& a : r.Answers) {
        if (a.Uncertain || a.Multiple)
            ++flagged;
        else
            EXPECT_EQ(a.Answer, answers.at(a.Number)) << "question " << a.Number;
    }
    EXPECT_LE(flagged, int(r.Answers.size()) / 10);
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

} // namespace
} // namespace sw::test
