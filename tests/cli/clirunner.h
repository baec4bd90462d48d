#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <sys/resource.h>

namespace sw::test {

// Runs sheetwright-cli and keeps what it printed.
struct CliResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// What the program is run under: files it writes cut at `maxFileBytes`, as a
// full disk cuts them (0: no limit), its standard output sent to a file
// (/dev/full, say) instead of being kept.
struct CliLimits
{
    qint64 maxFileBytes = 0;
    QString standardOutput;
};

inline CliResult runCli(const QStringList& args, const CliLimits& limits = {})
{
    QProcess p;
    if (!limits.standardOutput.isEmpty())
        p.setStandardOutputFile(limits.standardOutput);
    if (limits.maxFileBytes > 0)
        p.setChildProcessModifier([bytes = limits.maxFileBytes] {
            // A write past the limit then fails with EFBIG instead of a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(bytes), rlim_t(bytes)};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    p.start(QStringLiteral(SW_CLI_PATH), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

} // namespace sw::test
