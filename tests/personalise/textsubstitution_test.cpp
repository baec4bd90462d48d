#include "document/roster.h"
#include "personalise/textsubstitution.h"

#include <gtest/gtest.h>

namespace sw::test {
namespace {

TEST(TextSubstitution, PutsEveryColumnInOnce)
{
    QString error;
    Roster roster;
    ASSERT_TRUE(parseRoster("exam_number,name,room\n0042,{room},7\n", roster, &error))
        << error.toStdString();
    const RosterEntry& c = roster.entries.front();
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"姓名：{name}", "姓名：{room}"}, // a value is not substituted again
        {"{exam_number}-{room}{room}", "0042-77"},
        {"{unknown} {name", "{unknown} {name"},
        {"{{exam_number}}", "{0042}"},
        {"", ""},
    };
    for (const auto& t : cases)
        EXPECT_EQ(substituteCandidate(QString::fromUtf8(t.text), roster, c),
                  QString::fromUtf8(t.expected))
            << t.text;
}

} // namespace
} // namespace sw::test
