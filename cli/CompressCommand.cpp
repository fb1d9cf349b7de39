#include "cli/Commands.h"

#include <QTextStream>

int Commands::compress(const QStringList &)
{
    QTextStream(stderr) << "pelorin compress: not available in this build\n";
    return 2;
}
