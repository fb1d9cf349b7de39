/*
 * Reports on standard error that screenshots are unavailable and returns 2.
 */
#include "cli/Commands.h"

#include <QTextStream>

int Commands::screenshot(const QStringList &)
{
    QTextStream(stderr) << "pelorin screenshot: not available in this build\n";
    return 2;
}
