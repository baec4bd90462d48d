#pragma once

#include "exam/examlayout.h"

#include <QString>
#include <optional>

namespace sw {

// The one rule for an answer or a score given by a person: in a key, on the
// command line and in the review window alike.

// `given` as options of `question` in print order: letters upper-cased,
// spaces dropped; "" or "0" for a blank. Nothing, with the reason in *why,
// when it names an option the question does not offer or names one twice,
// or gives several to a single-choice question.
std::optional<QString> normalisedAnswer(const QString& given, const ObjectiveQuestion& question,
                                        QString* why);

// A score box's points as digits, trimmed: "" for a question not chosen.
// Nothing, with the reason in *why, for anything but at most six digits.
std::optional<QString> normalisedScore(const QString& given, QString* why);

} // namespace sw
