#include "storage/database.h"
#include "storage/databaselocation.h"

#include <gtest/gtest.h>

namespace sw::test {

using sw::DatabaseEngine;
using sw::DatabaseLocation;

namespace {

DatabaseLocation file(const QString& path)
{
    DatabaseLocation location;
    location.filePath = path;
    return location;
}

DatabaseLocation server(const QString& host, int port, const QString& user, const QString& password,
                        const QString& databaseName,
                        const QList<QPair<QString, QString>>& options = {})
{
    DatabaseLocation location;
    location.engine = DatabaseEngine::PostgreSQL;
    location.host = host;
    location.port = port;
    location.user = user;
    location.password = password;
    location.databaseName = databaseName;
    location.options = options;
    return location;
}

} // namespace

struct AcceptedLocation
{
    const char* text;
    DatabaseLocation expected;
    const char* shown;
};

void PrintTo(const AcceptedLocation& c, std::ostream* out)
{
    *out << c.text;
}

class DatabaseLocationAccepted : public ::testing::TestWithParam<AcceptedLocation>
{
};

TEST_P(DatabaseLocationAccepted, IsReadIntoItsParts)
{
    DatabaseLocation location;
    QString error;
    ASSERT_TRUE(sw::parseDatabaseLocation(QString::fromUtf8(GetParam().text), location, &error))
        << error.toStdString();
    const DatabaseLocation& expected = GetParam().expected;
    EXPECT_EQ(location.engine, expected.engine);
    EXPECT_EQ(location.filePath, expected.filePath);
    EXPECT_EQ(location.host, expected.host);
    EXPECT_EQ(location.port, expected.port);
    EXPECT_EQ(location.user, expected.user);
    EXPECT_EQ(location.password, expected.password);
    EXPECT_EQ(location.databaseName, expected.databaseName);
    EXPECT_EQ(location.options, expected.options);
    EXPECT_EQ(location.displayName(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseLocationAccepted,
    ::testing::Values(
        AcceptedLocation{"/srv/exams/sheetwright.db", file("/srv/exams/sheetwright.db"),
                         "/srv/exams/sheetwright.db"},
        AcceptedLocation{"模板/库.db", file("模板/库.db"), "模板/库.db"},
        AcceptedLocation{"postgresql://office@db.school.example/exams",
                         server("db.school.example", 5432, "office", {}, "exams"),
                         "postgresql://office@db.school.example:5432/exams"},
        AcceptedLocation{"postgres://office:s3cret@127.0.0.1:6543/exams?sslmode=require&options="
                         "-c%20search_path%3Dtest",
                         server("127.0.0.1", 6543, "office", "s3cret", "exams",
                                {{"sslmode", "require"}, {"options", "-c search_path=test"}}),
                         "postgresql://office@127.0.0.1:6543/exams"},
        AcceptedLocation{"POSTGRESQL://[::1]/exams", server("::1", 5432, {}, {}, "exams"),
                         "postgresql://[::1]:5432/exams"}));

struct RefusedLocation
{
    const char* text;
    const char* reason;
};

void PrintTo(const RefusedLocation& c, std::ostream* out)
{
    *out << c.text;
}

class DatabaseLocationRefused : public ::testing::TestWithParam<RefusedLocation>
{
};

TEST_P(DatabaseLocationRefused, SaysWhyWithoutThePassword)
{
    DatabaseLocation location;
    location.filePath = QStringLiteral("untouched");
    QString error;
    EXPECT_FALSE(sw::parseDatabaseLocation(QString::fromUtf8(GetParam().text), location, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("数据库地址 "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("secret"))) << error.toStdString();
    EXPECT_EQ(location.filePath, QStringLiteral("untouched"));

    sw::Database database;
    QString openError;
    EXPECT_FALSE(database.open(QString::fromUtf8(GetParam().text), &openError));
    EXPECT_EQ(openError, error);
    EXPECT_FALSE(database.isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DatabaseLocationRefused,
    ::testing::Values(RefusedLocation{"postgresql://u:secret@/exams", "没有指明服务器"},
                      RefusedLocation{"postgresql://u:secret@host", "没有指明数据库"},
                      RefusedLocation{"postgresql://u:secret@host/", "没有指明数据库"},
                      RefusedLocation{"postgresql://u:secret@host/a/b", "没有指明数据库"},
                      RefusedLocation{"postgresql://u:secret@host:0/exams", "端口不能为 0"},
                      RefusedLocation{"postgresql://u:secret@host:port/exams", "port"},
                      RefusedLocation{"postgresql://u:secret@host/exams?a%20b=1",
                                      "选项名“a b”无效"},
                      RefusedLocation{"postgresql://u:secret@host/exams?sslmode=a%3Bb",
                                      "选项 sslmode 的值含有“;”"}));

} // namespace sw::test
