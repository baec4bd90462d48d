// Writes that fail part-way, as on a full disk: the command says so, exits 2
// and leaves the file that was there before.

#include "cli/clirunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace sw::test {
namespace {

class FailedWrites : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(runCli({QStringLiteral("gallery"), QStringLiteral("-o"), path("gallery.png"),
                          QStringLiteral("--template"), path("gallery.exm")})
                      .exitCode,
                  0);
        QFile roster(path("roster.csv"));
        ASSERT_TRUE(roster.open(QIODevice::WriteOnly));
        roster.write("exam_number,name\n");
        for (int i = 0; i < 60; ++i)
            roster.write(QByteArray::number(12345600 + i) + ",考生\n");
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(FailedWrites, AnOutputCutShortFailsAndKeepsThePreviousFile)
{
    const struct
    {
        const char* output;
        QStringList args; // the output's path follows
    } cases[] = {
        {"all.pdf",
         {QStringLiteral("export"), path("gallery.exm"), QStringLiteral("--all"),
          QStringLiteral("-o")}},
        {"page.svg", {QStringLiteral("export"), path("gallery.exm"), QStringLiteral("-o")}},
        {"page.png",
         {QStringLiteral("export"), path("gallery.exm"), QStringLiteral("--dpi"),
          QStringLiteral("200"), QStringLiteral("-o")}},
        {"sheets.pdf",
         {QStringLiteral("personalise"), path("gallery.exm"), path("roster.csv"),
          QStringLiteral("-o")}},
    };
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const QStringList args = c.args + QStringList{path(c.output)};
        const CliResult whole = runCli(args);
        ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
        const QByteArray before = contents(path(c.output));
        ASSERT_GT(before.size(), 8192);

        const CliResult cut = runCli(args, {before.size() / 2, {}});
        EXPECT_EQ(cut.exitCode, 2);
        EXPECT_TRUE(QString::fromUtf8(cut.err).contains(tooLarge)) << cut.err.toStdString();
        EXPECT_EQ(contents(path(c.output)), before);
    }
}

// The spreadsheet library prints its own lines on a failure: they never reach
// the user, who reads the reason in Chinese once.
TEST_F(FailedWrites, AWorkbookCutShortSaysWhyOnce)
{
    const QStringList exam{QStringLiteral("exam"), QStringLiteral("--db"), path("exams.db")};
    ASSERT_EQ(runCli(exam + QStringList{QStringLiteral("create"), QStringLiteral("e"),
                                        QStringLiteral("--template"), path("gallery.exm")})
                  .exitCode,
              0);
    const QStringList results = exam + QStringList{QStringLiteral("results"), QStringLiteral("e"),
                                                   QStringLiteral("--xlsx"), path("results.xlsx")};
    ASSERT_EQ(runCli(results).exitCode, 0);
    const QByteArray before = contents(path("results.xlsx"));
    ASSERT_GT(before.size(), 2048);
    const CliResult cut = runCli(results, {before.size() / 2, {}});
    EXPECT_EQ(cut.exitCode, 2);
    EXPECT_TRUE(QString::fromUtf8(cut.err).contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << cut.err.toStdString();
    EXPECT_FALSE(cut.err.contains("[ERROR]")) << cut.err.toStdString();
    EXPECT_EQ(contents(path("results.xlsx")), before);
}

TEST_F(FailedWrites, StandardOutputOnAFullDeviceFails)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    const QStringList commands[] = {
        {QStringLiteral("info"), path("gallery.exm")},
        {QStringLiteral("geometry"), path("gallery.exm")},
        {QStringLiteral("trace"), path("gallery.exm")},
    };
    for (const QStringList& args : commands) {
        const CliResult r = runCli(args, {0, QStringLiteral("/dev/full")});
        EXPECT_EQ(r.exitCode, 2) << args.first().toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("不能写出标准输出")))
            << r.err.toStdString();
    }
}

} // namespace
} // namespace sw::test
