/*
 * Runs `pelorin compress` along one of two routes: CompressLibrary takes over for library photos,
 * while plain files are parsed here and compressed on the event loop.
 */
#include "cli/Commands.h"

#include "cli/CompressFiles.h"
#include "cli/CompressLibrary.h"
#include "cli/CompressOptions.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int Commands::compress(const QStringList &args)
{
    if (CompressLibrary::isRequested(args))
        return CompressLibrary::command(args);
    const CompressParse parsed = CompressArguments::parse(args);
    if (!parsed.options) {
        QTextStream(stderr) << "pelorin compress: " << parsed.error << "\n\n" << CompressArguments::usage();
        return 2;
    }
    const CompressOptions &options = *parsed.options;
    if (options.help) {
        QTextStream(stdout) << CompressArguments::usage() << '\n' << CompressLibrary::usage();
        return 0;
    }
    // The run is a coroutine on the application's own event loop; it ends the loop with its status.
    QTimer::singleShot(0, qApp, [options] {
        CompressFiles::run(options).then([](int status) { QCoreApplication::exit(status); });
    });
    // The zero timer fires only inside this loop, so even a run that finishes at once calls exit()
    // while there is a loop to end.
    return QCoreApplication::exec();
}
