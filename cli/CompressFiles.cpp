#include "CompressFiles.h"

#include "cli/OutcomePrinter.h"
#include "cli/ProgressBar.h"
#include "core/compression/OutputLocation.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace CompressFiles {

QString reserveOutputFile(const QDir &dir, const QString &source)
{
    const QString stem = QFileInfo(source).completeBaseName();
    const QString base = stem.isEmpty() ? QStringLiteral("photo") : stem;
    for (int n = 0; n < 10000; ++n) {
        const QString name = n == 0 ? base + QStringLiteral(".jpg") : QStringLiteral("%1-%2.jpg").arg(base).arg(n);
        const QString path = dir.filePath(name);
        // NewOnly fails when anything exists there: an earlier output, another file, the source.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!QFileInfo::exists(path))
            return QString();   // not a name clash: the folder refuses new files
    }
    return QString();
}

QCoro::Task<int> run(CompressOptions options)
{
    QTextStream out(stdout);
    QTextStream err(stderr);

    std::optional<QDir> runFolder;
    QDir outputDir;
    if (options.outputDir) {
        outputDir = QDir(*options.outputDir);
        if (!QDir().mkpath(outputDir.absolutePath())) {
            err << "pelorin compress: cannot make the folder " << *options.outputDir << '\n';
            co_return 1;
        }
    } else {
        runFolder = OutputLocation::makeRunFolder();
        if (!runFolder) {
            err << "pelorin compress: cannot make a run folder in " << QDir::tempPath() << '\n';
            co_return 1;
        }
    }

    const double quality = double(options.quality);
    const double resize = double(options.resizeFactor());
    OutcomePrinter printer(out, options.json);
    ProgressBar progress(int(options.files.size()));
    progress.update(0);
    for (int position = 0; position < options.files.size(); ++position) {
        const QString &input = options.files.at(position);
        QString outputPath;
        if (runFolder) {
            outputPath = runFolder->filePath(OutputLocation::fileName(position));
        } else {
            outputPath = reserveOutputFile(outputDir, input);
        }
        PhotoOutcome outcome;
        outcome.input = input;
        if (outputPath.isEmpty()) {
            outcome.report.reason = CompressionFailure::WriteFailed;
            outcome.report.originalBytes = QFileInfo(input).isFile() ? QFileInfo(input).size() : 0;
        } else {
            const QUrl source = QUrl::fromLocalFile(QFileInfo(input).absoluteFilePath());
            const QUrl output = QUrl::fromLocalFile(outputPath);
            QCoro::Task<CompressionReport> task =
                CompressionManager::shared().compressFileWithReport(source, output, quality, resize, options.encoder);
            outcome.report = co_await std::move(task);
            const bool written = outcome.report.compressed || outcome.report.reason == CompressionFailure::NotSmaller;
            if (written) {
                outcome.output = outputPath;
            } else if (!runFolder) {
                QFile::remove(outputPath);   // our empty placeholder
            }
        }
        progress.clear();
        printer.photo(outcome);
        progress.update(position + 1);
    }
    progress.clear();
    printer.summary(runFolder ? runFolder->path() : QString());
    co_return 0;
}

} // namespace CompressFiles
