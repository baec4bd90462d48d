#pragma once

#include "exam/examdata.h"

#include <map>
#include <tuple>
#include <vector>

namespace sw {

// The newest decision for each scan, target and question (for a candidate
// confirmed absent: each exam number) that was not taken back.
class DecisionIndex
{
public:
    explicit DecisionIndex(const std::vector<Decision>& decisions);

    // nullptr when nobody decided it.
    const Decision* find(qint64 scan, DecisionTarget target, int question = 0) const;
    // The standing confirmation that the candidate was absent; nullptr when none.
    const Decision* absence(const QString& examNumber) const;
    bool setAside(qint64 scan) const { return find(scan, DecisionTarget::SetAside); }

private:
    // The scan, the target, the question and, for Absent, the exam number.
    using Key = std::tuple<qint64, int, int, QString>;
    static Key keyOf(const Decision& decision);

    // Oldest first; a withdrawal removes the newest.
    std::map<Key, std::vector<const Decision*>> m_standing;
};

} // namespace sw
