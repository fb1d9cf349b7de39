#include "cli/LibraryAccessQuestion.h"

#include <QTextStream>
#include <cstdio>

std::optional<bool> LibraryAccessQuestion::ask(const QString &folder)
{
    QTextStream err(stderr);
    QTextStream in(stdin);
    for (int tries = 0; tries < 3; ++tries) {
        err << "Allow access to the photos in " << folder << "? [y/n] " << Qt::flush;
        const QString line = in.readLine();
        if (line.isNull())
            break;
        const QString reply = line.trimmed().toLower();
        if (reply == QLatin1String("y") || reply == QLatin1String("yes"))
            return true;
        if (reply == QLatin1String("n") || reply == QLatin1String("no"))
            return false;
    }
    err << '\n';
    return std::nullopt;
}
