#include "reading/markdecision.h"

#include <gtest/gtest.h>
#include <random>

namespace sw::test {
namespace {

// A sheet of mostly blank cells a little above 0, with a few marks.
MarkDecider sheetDecider()
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> blank(0, 0.04);
    std::vector<double> scores;
    for (int i = 0; i < 200; ++i)
        scores.push_back(i % 5 == 0 ? 0.7 : blank(rng));
    return MarkDecider(scores);
}

struct ScoreCase
{
    const char* name;
    std::vector<double> question;
    TOptionType choice;
    std::vector<bool> filled;
    bool flagged; // some cell decided close
};

class DecideScores : public ::testing::TestWithParam<ScoreCase>
{
};

TEST_P(DecideScores, FillsEveryClearMarkAndFlagsTheDoubtful)
{
    const ScoreCase& c = GetParam();
    const MarkDecider decider = sheetDecider();
    ASSERT_GT(decider.threshold(), 0.15);
    ASSERT_LT(decider.threshold(), 0.3);
    const std::vector<MarkDecision> d = decider.decide(c.question, c.choice);
    ASSERT_EQ(d.size(), c.question.size());
    bool flagged = false;
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].Filled, c.filled[i]) << "cell " << i;
        flagged = flagged || d[i].Close;
    }
    EXPECT_EQ(flagged, c.flagged);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, DecideScores,
    ::testing::Values(
        ScoreCase{"OneDark", {0.02, 0.8, 0.01, 0.03}, Single, {false, true, false, false}, false},
        ScoreCase{"AllBlank", {0.02, 0.01, 0.03, 0.02}, Multi, {false, false, false, false}, false},
        // A light mark beside a dark one counts on either kind of question:
        // a double on a single-choice one, flagged on a multiple-choice one.
        ScoreCase{"DarkAndLightSingle", {0.85, 0.32, 0.02}, Single, {true, true, false}, false},
        ScoreCase{"DarkAndLightMulti", {0.85, 0.32, 0.02}, Multi, {true, true, false}, true},
        ScoreCase{"TwoLightMulti", {0.34, 0.02, 0.3}, Multi, {true, false, true}, false},
        ScoreCase{"TwoDarkMulti", {0.8, 0.7, 0.02, 0.75}, Multi, {true, true, false, true}, false},
        // A half-erased mark stays under the line beside the answer.
        ScoreCase{"DarkAndErasureMulti", {0.8, 0.09, 0.02}, Multi, {true, false, false}, false},
        ScoreCase{"DarkAndErasureSingle", {0.09, 0.8, 0.02}, Single, {false, true, false}, false},
        // Beside a fill, a trace under the line is a rubbed-out first choice
        // on a single-choice question; on a multiple-choice one it may be a
        // second answer ticked, and a person looks.
        ScoreCase{"DarkAndTraceJustUnderTheLineSingle",
                  {0.8, 0.02, 0.19},
                  Single,
                  {true, false, false},
                  false},
        ScoreCase{"DarkAndTickHalfwayMulti", {0.8, 0.02, 0.13}, Multi, {true, false, false}, true},
        ScoreCase{
            "DarkAndLightJustOverTheLine", {0.8, 0.02, 0.23}, Single, {true, false, true}, true},
        // Near the line a person looks, whichever side it falls.
        ScoreCase{"JustOverTheLine", {0.02, 0.24, 0.01}, Single, {false, true, false}, true},
        ScoreCase{"JustUnderTheLine", {0.02, 0.19, 0.01}, Multi, {false, false, false}, true},
        // Halfway to a mark and alone in a blank question.
        ScoreCase{
            "HalfwayInABlankQuestion", {0.13, 0.02, 0.01}, Single, {false, false, false}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecideScores, TheLineFollowsTheSheetsBlankLevel)
{
    // A scan whose paper reads darker lifts every blank cell alike.
    std::vector<double> grey(100, 0.12);
    grey[0] = grey[1] = 0.6;
    const MarkDecider decider(grey);
    EXPECT_NEAR(decider.threshold(), 0.32, 1e-9);
    const std::vector<MarkDecision> d = decider.decide({0.12, 0.3, 0.45}, Multi);
    EXPECT_FALSE(d[0].Filled);
    EXPECT_FALSE(d[1].Filled);
    EXPECT_TRUE(d[1].Close);
    EXPECT_TRUE(d[2].Filled);
    EXPECT_FALSE(d[2].Close);
}

TEST(DecideScores, NoCellsDecideNothing)
{
    const MarkDecider empty({});
    EXPECT_GT(empty.threshold(), 0);
    EXPECT_TRUE(empty.decide({}, Single).empty());
}

} // namespace
} // namespace sw::test
