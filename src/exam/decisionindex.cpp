#include "exam/decisionindex.h"

namespace sw {

DecisionIndex::DecisionIndex(const std::vector<Decision>& decisions)
{
    // Later entries are newer: they replace earlier ones, or take them back.
    for (const Decision& d : decisions) {
        std::vector<const Decision*>& standing = m_standing[keyOf(d)];
        if (!d.withdrawn)
            standing.push_back(&d);
        else if (!standing.empty())
            standing.pop_back();
    }
}

DecisionIndex::Key DecisionIndex::keyOf(const Decision& decision)
{
    return {decision.scan, int(decision.target), decision.question,
            decision.target == DecisionTarget::Absent ? decision.answer : QString()};
}

const Decision* DecisionIndex::find(qint64 scan, DecisionTarget target, int question) const
{
    const auto it = m_standing.find({scan, int(target), question, QString()});
    return it == m_standing.end() || it->second.empty() ? nullptr : it->second.back();
}

const Decision* DecisionIndex::absence(const QString& examNumber) const
{
    const auto it = m_standing.find({0, int(DecisionTarget::Absent), 0, examNumber});
    return it == m_standing.end() || it->second.empty() ? nullptr : it->second.back();
}

} // namespace sw
