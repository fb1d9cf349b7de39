#include "app/WindowOptions.h"

#include "platform/photolibrary/PhotoLibrary.h"

#include <QFileInfo>
#include <optional>

namespace WindowOptions {

std::variant<LibraryConfiguration, QString> parse(const QStringList &arguments)
{
    LibraryConfiguration configuration;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const qsizetype eq = arg.startsWith(QLatin1String("--")) ? arg.indexOf(QLatin1Char('=')) : -1;
        const QString name = eq > 0 ? arg.left(eq) : arg;
        auto value = [&]() -> std::optional<QString> {
            if (eq > 0)
                return arg.mid(eq + 1);
            if (i + 1 < arguments.size())
                return arguments.at(++i);
            return std::nullopt;
        };
        QString *target = nullptr;
        if (name == QLatin1String("--library"))
            target = &configuration.rootPath;
        else if (name == QLatin1String("--cloud"))
            target = &configuration.cloudPath;
        else
            return QStringLiteral("unknown option '%1'").arg(arg);
        const auto dir = value();
        if (!dir || dir->isEmpty())
            return QStringLiteral("%1 needs a folder").arg(name);
        // A mistyped folder would only show up as "permission denied" in the picker.
        if (!QFileInfo(*dir).isDir())
            return QStringLiteral("%1: '%2' is not a folder").arg(name, *dir);
        *target = *dir;
    }
    if (configuration.rootPath.isEmpty())
        configuration.rootPath = PhotoLibrary::defaultRootPath();
    return configuration;
}

} // namespace WindowOptions
