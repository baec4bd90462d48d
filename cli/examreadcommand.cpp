// exam read: scans read with the exam's template and stored, each once.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/documentio.h"
#include "cli/examsession.h"
#include "cli/readoutput.h"
#include "cli/scanlist.h"
#include "cli/scanreading.h"
#include "reading/sheetreader.h"

#include <QFileInfo>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <climits>
#include <unistd.h>

namespace sw::cli {

namespace {

// What became of the scans of one run.
struct ReadTally
{
    int total = 0;
    int added = 0;         // stored for the first time
    int alreadyStored = 0; // stored before, by an earlier run or another program
    int failed = 0;        // not a readable picture, or no sheet could be read on it
    int review = 0;        // with an item for a person to decide
    int skipped = 0;       // named like pictures in a folder, but no plain file

    QString summary() const
    {
        const QString counts =
            QStringLiteral("共 %1 张：新存 %2 张，已存过 %3 张，识读失败 %4 张，需人工查看 %5 张")
                .arg(total)
                .arg(added)
                .arg(alreadyStored)
                .arg(failed)
                .arg(review);
        return skipped == 0
                   ? counts
                   : counts + QStringLiteral("；跳过 %1 个不是普通文件的条目").arg(skipped);
    }
};

// The file name stored with a scan: its whole path, so that a reviewer can
// open it again.
QString storedFileName(const ScanFile& scan)
{
    return QFileInfo(scan.shown).absoluteFilePath();
}

} // namespace

int runExamRead(const QStringList& args)
{
    Arguments a(args, {}, {QStringLiteral("--db"), QStringLiteral("--jobs")});
    a.expectPositional(2, INT_MAX);
    const int jobs =
        a.intValue(QStringLiteral("--jobs"), std::max(1, QThread::idealThreadCount()), 1, 256);
    int skipped = 0;
    const std::vector<ScanFile> scans = collectScans(a.positional().mid(1), &skipped);
    if (scans.empty())
        throw UsageError{QStringLiteral("没有要识读的扫描图")};

    ExamSession session;
    if (!openExamSession(session, databaseLocation(a), a.positional(0, "NAME"), ExamAccess::Write))
        return ExitFileError;
    const Exam& exam = *session.exam;
    QSet<QString> stored;
    QString error;
    if (!exam.storedScans(stored, &error))
        return fileFailure(error);
    const SheetReader reader(exam.document());

    ScanReadingOptions options;
    options.hash = true;
    // Only read before this run began: the set is not touched while workers ask.
    options.known = [&stored](const QString& sha256) { return stored.contains(sha256); };
    const bool progress = isatty(STDERR_FILENO) != 0;
    QTextStream out(stdout);
    ReadTally tally;
    QSet<QString> runScans; // by SHA-256
    QString storeError;
    readScans(reader, options, scans, jobs, [&](std::size_t i, const ScanOutcome& o) {
        if (!storeError.isEmpty())
            return; // the database failed: nothing more is stored or reported
        const QString& shown = scans[i].shown;
        ++tally.total;
        if (!o.sha256.isEmpty())
            runScans.insert(o.sha256);
        if (o.known) {
            ++tally.alreadyStored;
            out << shown << QStringLiteral(": already stored\n");
        } else if (o.sha256.isEmpty()) {
            // Not even its bytes could be read: nothing to know it by.
            ++tally.failed;
            out << shown << QStringLiteral(": ") << o.loadError << '\n';
        } else {
            bool added = false;
            if (!exam.storeScan(o.sha256, storedFileName(scans[i]), o.reading, o.loadError, &added,
                                &storeError))
                return;
            (added ? tally.added : tally.alreadyStored)++;
            if (!o.loadError.isEmpty() || !o.reading.isRead())
                ++tally.failed;
            const QString line = o.loadError.isEmpty() ? readingTextLine(shown, o.reading)
                                                       : shown + QStringLiteral(": ") + o.loadError;
            out << line << (added ? QString() : QStringLiteral(" (already stored)")) << '\n';
        }
        out.flush();
        if (progress)
            showProgress(i + 1, scans.size());
    });
    if (!storeError.isEmpty())
        return fileFailure(storeError);
    ExamResults results;
    if (!exam.results(results, &error))
        return fileFailure(error);
    tally.review = int(scansInReview(results).intersect(runScans).size());
    tally.skipped = skipped;
    out << tally.summary() << '\n';
    out.flush();
    if (tally.failed > 0)
        return ExitFileError;
    return tally.review > 0 ? ExitRefused : ExitOk;
}

} // namespace sw::cli
