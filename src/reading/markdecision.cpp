#include "reading/markdecision.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// The blank level is the score this share of the sheet's cells lies under:
// most cells of a sheet are left blank.
constexpr double BlankShare = 0.25;
// A mark stands this far above the blank level (a half-erased mark stays
// below, a light pencil fill above).
constexpr double LightContrast = 0.2;
// A filled cell under this share of a sibling's score may be a half-erased
// mark beside the answer.
constexpr double SiblingShare = 0.5;
// Decisions this near their line are flagged.
constexpr double CloseBand = 0.05;
// The covered shares of a cell count with these weights beside the mean: a
// tick's line covers a sixth or so of the cell, all of it dark; a light
// pencil fill most of it, lightly. The mean counts for less: a rubbed-out
// mark leaves a faint grey over the whole cell, which must stay under the
// line.
constexpr double MeanWeight = 0.7;
constexpr double DarkShareWeight = 2.0;
constexpr double LightShareWeight = 0.5;

} // namespace

double markScore(const CellInk& seen, const CellInk& printed)
{
    return std::max({MeanWeight * (seen.Mean - printed.Mean),
                     DarkShareWeight * (seen.DarkShare - printed.DarkShare),
                     LightShareWeight * (seen.LightShare - printed.LightShare)});
}

MarkDecider::MarkDecider(std::vector<double> scores)
{
    double blank = 0;
    if (!scores.empty()) {
        const auto at = scores.begin() + std::ptrdiff_t(double(scores.size() - 1) * BlankShare);
        std::nth_element(scores.begin(), at, scores.end());
        blank = std::max(0.0, *at);
    }
    m_blank = blank;
    m_threshold = blank + LightContrast;
}

std::vector<MarkDecision> MarkDecider::decide(const std::vector<double>& question,
                                              TOptionType choice) const
{
    double darkest = 0;
    for (const double s : question)
        darkest = std::max(darkest, s);
    // Halfway from blank to the line a cell is clearly marked: a tick beside
    // a fill, or a rubbed-out first choice. It is never dropped unseen.
    // Blank is the question's own quietest cell where that lies higher than
    // the sheet's (a turned scan's printed ink seen a little off its place).
    double quietest = m_threshold;
    for (const double s : question)
        quietest = std::min(quietest, s);
    const double halfway = std::max(m_blank, quietest) + LightContrast / 2;
    std::vector<MarkDecision> decisions;
    bool anyFilled = false;
    for (const double s : question) {
        const bool filled = s >= m_threshold;
        const bool faint = s < darkest * SiblingShare;
        // Far lighter than a sibling, a filled cell is flagged where nothing
        // else flags it (on a single-choice question it makes a double).
        // Beside a far darker fill on a multiple-choice question, a mark
        // halfway to the line may be a second answer ticked rather than
        // filled: flagged too.
        const bool close = filled ? (faint && choice == Multi) || s - m_threshold < CloseBand
                                  : (s >= halfway && (choice == Multi || !faint)) ||
                                        (!faint && m_threshold - s < CloseBand);
        decisions.push_back({filled, close});
        anyFilled = anyFilled || filled;
    }
    if (!anyFilled && !question.empty()) {
        // A question read blank whose darkest cell stands halfway to a mark
        // and clear of its siblings holds something a person should see.
        const auto top = std::max_element(question.begin(), question.end());
        double next = m_blank;
        for (auto it = question.begin(); it != question.end(); ++it)
            if (it != top)
                next = std::max(next, *it);
        if (*top >= (m_blank + m_threshold) / 2 && *top - next >= CloseBand)
            decisions[std::size_t(top - question.begin())].Close = true;
    }
    return decisions;
}

} // namespace sw
