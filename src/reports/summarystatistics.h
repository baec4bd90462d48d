#pragma once

#include "reports/reportdata.h"

#include <QString>
#include <vector>

namespace sw {

// The statistics cover the scored candidates (status ok): a script still
// under review, or one with the cheating mark, has no total to count yet.
// Standard deviations are population ones (divided by the count, not by the
// count less one), in the spread of totals and in the reliability alike.
// A figure that is not defined (no candidate, every total equal) is NaN,
// which the reports show as "—".

// The figures of a list of values. Quartiles and the median interpolate
// linearly between the sorted values at (count - 1) * p.
struct Distribution
{
    int count = 0;
    double mean = 0;
    double median = 0;
    double standardDeviation = 0;
    double lowest = 0;
    double highest = 0;
    double lowerQuartile = 0;
    double upperQuartile = 0;
    // Box plot whiskers: the most extreme values within 1.5 interquartile
    // ranges of the box, and the values beyond them.
    double lowerWhisker = 0;
    double upperWhisker = 0;
    std::vector<double> outliers;
};

Distribution describeValues(std::vector<double> values);

struct PaperTypeTotals
{
    QString paperType;
    Distribution totals;
};

// The full marks and the reliability of the questions one paper type asks.
struct PaperFigures
{
    QString paperType; // empty when the questions name no paper type
    double fullMarks = 0;
    // Cronbach's alpha over the paper type's objective questions and scored
    // candidates (KR-20 when each scores 0 or its full points): NaN with
    // fewer than two such questions or when their totals do not vary.
    double reliability = 0;
};

struct SummaryStatistics
{
    int candidates = 0;   // on the list
    int absent = 0;       // marked absent, or on the list without a script
    int scriptsRead = 0;  // status ok, cheating or review
    int scored = 0;       // status ok: the candidates the figures below describe
    double fullMarks = 0; // the highest of the paper types' full marks
    Distribution totals;
    std::vector<PaperTypeTotals> paperTypes; // those with scored candidates, by name
    std::vector<PaperFigures> papers;        // each paper type the questions ask, by name
    double reliability = 0;                  // the only paper type's; NaN with several (see papers)
};

// The full marks of a candidate of `paperType`: the points of every question
// the paper type asks, the questions of an optional group counted once (the
// group's highest).
double fullMarksOf(const ReportData& data, const QString& paperType);

bool isScored(const ReportCandidate& candidate);

// The totals of the scored candidates, in the candidates' order.
std::vector<double> scoredTotals(const ReportData& data);

SummaryStatistics summarize(const ReportData& data);

} // namespace sw
