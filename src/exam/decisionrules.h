#pragma once

#include "exam/examdata.h"
#include "exam/examresults.h"

#include <QString>

namespace sw {

// Why `decision` would settle or change nothing on the exam as it stands
// (`results` made from `data`); empty when it applies. A decision repeating
// the standing one, a withdrawal with nothing to take back, a sheet
// accepted that nothing holds up, a candidate confirmed absent who has a
// script without the absence mark, an exam number not on the list: each is
// refused, so that storing a decision always changes the results.
QString decisionRefusal(const ExamData& data, const ExamResults& results, const Decision& decision);

} // namespace sw
