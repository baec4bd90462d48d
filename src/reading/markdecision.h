#pragma once

#include "reading/cellsampling.h"
#include "shapes/enums.h"

#include <vector>

namespace sw {

// What a cell shows beyond the ink printed in it: 0 for a blank cell, about
// its darkness for a filled one. A mark over part of the cell counts by the
// share it covers, so a tick weighs like a light fill.
double markScore(const CellInk& seen, const CellInk& printed);

struct MarkDecision
{
    bool Filled = false;
    bool Close = false; // so near the line, or so unlike its siblings, that a person should look
};

// Decides the cells of each question against the sheet's blank level: a
// cell clearly darker than blank is filled, whatever its siblings show, so a
// light mark beside a dark one is never lost. A filled cell far lighter than
// a sibling may be a half-erased first choice: on a single-choice question
// it makes the question a double, which is looked at anyway; on a
// multiple-choice question it counts and is flagged.
class MarkDecider
{
public:
    // `scores`: every answer-like cell of the sheet, to learn its blank level.
    explicit MarkDecider(std::vector<double> scores);

    // The score a mark needs.
    double threshold() const { return m_threshold; }
    std::vector<MarkDecision> decide(const std::vector<double>& question, TOptionType choice) const;

private:
    double m_blank = 0;
    double m_threshold = 0;
};

} // namespace sw
