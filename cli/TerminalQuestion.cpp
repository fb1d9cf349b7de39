#include "cli/TerminalQuestion.h"

#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace TerminalQuestion {

std::optional<bool> yesOrNo(const QString &question, int tries)
{
    QTextStream err(stderr);
    for (int i = 0; i < tries; ++i) {
        err << question << " [y/n] " << Qt::flush;
        // A line at a time from the standard stream: a reader with its own buffer would swallow
        // the answers piped in for later questions.
        std::string line;
        if (!std::getline(std::cin, line))
            break;
        const QString reply = QString::fromLocal8Bit(line).trimmed().toLower();
        if (reply == QLatin1String("y") || reply == QLatin1String("yes"))
            return true;
        if (reply == QLatin1String("n") || reply == QLatin1String("no"))
            return false;
    }
    err << '\n';
    return std::nullopt;
}

}
