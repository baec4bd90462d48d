#pragma once

#include "exam/examdata.h"
#include "exam/examresults.h"
#include "reports/reportdata.h"

namespace sw {

// What the reports are made of, taken from an exam's results: per paper type
// in name order its objective questions by number, then its score-box
// questions ("s" and their number, as the results list heads them), so that
// two paper types asking different questions under one number stay apart;
// the candidates in the results' order with their points, the options they
// marked, whether the machine read a double mark there, and the candidate
// list's further columns. Pictures and cells are left out (see
// scriptpictures.h).
//
// An objective question's full marks are what its paper type's key gives. A
// score-box question has no full marks stored, so the most points any
// candidate was given stands in for them.
ReportData examReportData(const ExamData& data, const ExamResults& results);

} // namespace sw
