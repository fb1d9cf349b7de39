#include "cli/Commands.h"

#include <QTextStream>

int Commands::library(const QStringList &)
{
    QTextStream(stderr) << "pelorin library: not available in this build\n";
    return 2;
}
