#include "document/roster.h"
#include "platform/csvreader.h"

#include <gtest/gtest.h>

namespace sw::test {
namespace {

TEST(Roster, ReadsColumnsInAnyOrderQuotesAndLineEndings)
{
    const QByteArray csv = "\xEF\xBB\xBF"
                           "school,exam_number,name\r\n"
                           "\"First, North\",20260001,\xE5\xBC\xA0\xE4\xB8\x89\r\n"
                           "\r\n"
                           "\"two\nlines\",20260002,\"Li \"\"Lei\"\"\"\n"
                           ",20260003,Han\r"
                           "West,20260004,Mei";
    Roster roster;
    QString error;
    ASSERT_TRUE(parseRoster(csv, roster, &error)) << error.toStdString();
    EXPECT_EQ(roster.extraColumns, QStringList{QStringLiteral("school")});
    ASSERT_EQ(roster.entries.size(), 4u);
    const RosterEntry& first = roster.entries[0];
    EXPECT_EQ(first.line, 2);
    EXPECT_EQ(first.examNumber, QStringLiteral("20260001"));
    EXPECT_EQ(first.name, QStringLiteral("张三"));
    EXPECT_EQ(roster.value(first, QStringLiteral("school")), QStringLiteral("First, North"));
    EXPECT_EQ(roster.value(first, QStringLiteral("exam_number")), QStringLiteral("20260001"));
    EXPECT_EQ(roster.entries[1].line, 4);
    EXPECT_EQ(roster.entries[1].name, QStringLiteral("Li \"Lei\""));
    EXPECT_EQ(roster.value(roster.entries[1], QStringLiteral("school")),
              QStringLiteral("two\nlines"));
    EXPECT_EQ(roster.entries[2].line, 6);
    EXPECT_EQ(roster.value(roster.entries[2], QStringLiteral("school")), QString());
    EXPECT_EQ(roster.entries[3].line, 7) << "a CR alone ends a line";
    EXPECT_EQ(roster.value(roster.entries[3], QStringLiteral("nothing")), QString());
}

TEST(Roster, RefusesEveryMistakeWithItsLineAndKeepsTheOldList)
{
    const struct
    {
        QByteArray csv;
        int digits;
        const char* message;
    } cases[] = {
        {"", 0, "名单是空的"},
        {"number,name\n1,a\n", 0, "名单第 1 行：表头缺少 exam_number 列"},
        {"exam_number,school\n1,a\n", 0, "名单第 1 行：表头缺少 name 列"},
        {"exam_number,name,name\n1,a,b\n", 0, "名单第 1 行：表头的 name 列重复"},
        {"exam_number,name\n", 0, "名单里没有考生"},
        {"exam_number,name\n\n\n", 0, "名单里没有考生"},
        {"exam_number,name\n1,a\n2,b\n1,c\n", 0, "名单第 4 行：考号 1 已在第 2 行出现"},
        {"exam_number,name\n1,a\n2\n", 0, "名单第 3 行：应有 2 列，却有 1 列"},
        {"exam_number,name\n,a\n", 0, "名单第 2 行：没有考号"},
        {"exam_number,name\n12 34,a\n", 0, "名单第 2 行：考号“12 34”应只有数字"},
        {"exam_number,name\n12A4,a\n", 0, "名单第 2 行：考号“12A4”应只有数字"},
        {"exam_number,name\n=1+1,a\n", 0, "名单第 2 行：考号“=1+1”应只有数字"},
        {"exam_number,name\n123456789012345,a\n", 6,
         "名单第 2 行：考号 123456789012345 有 15 位，答题卡的考号栏有 6 位"},
        {"exam_number,name\n1,\"a\n", 0, "第 2 行的引号没有结束"},
        {"exam_number,name\n1,\xFF\n", 0, "不是 UTF-8"},
        {"exam_number,name\n1,a\n2,b\x01\n", 0, "第 3 行含有控制字符 U+0001"},
        {QByteArray("exam_number,name\n1,a\0b\n", 23), 0, "第 2 行含有控制字符 U+0000"},
    };
    const Roster before{{}, {{QStringLiteral("9"), QStringLiteral("x"), {}}}};
    for (const auto& c : cases) {
        Roster roster = before;
        QString error;
        EXPECT_FALSE(parseRoster(c.csv, roster, &error, c.digits)) << c.csv.constData();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_EQ(roster, before);
    }
}

TEST(CsvReader, RefusesANulByteNamingItsLine)
{
    const QByteArray csv("a,b\nc,d\ne\0,f\n", 13);
    std::vector<CsvRecord> records;
    QString error;
    EXPECT_FALSE(parseCsv(csv, records, &error));
    EXPECT_EQ(error, QStringLiteral("第 3 行含有控制字符 U+0000"));
    ASSERT_TRUE(parseCsv("a\tb,\"c\r\nd\"\r\n", records, &error)) << error.toStdString();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].fields, (QStringList{QStringLiteral("a\tb"), QStringLiteral("c\nd")}));
}

} // namespace
} // namespace sw::test
