/*
 * Turns the arguments into Options, or into the message for the first problem found. The parser
 * splits options from files, files become absolute URLs, and then each given folder is checked
 * before it enters the configuration.
 */
#include "app/WindowOptions.h"

#include "platform/photolibrary/PhotoLibrary.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace WindowOptions {

std::variant<Options, QString> parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // The value name DIR makes the option take a value; without it the folder would be read as a
    // photo file.
    const QCommandLineOption library(QStringLiteral("library"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption cloud(QStringLiteral("cloud"), QString(), QStringLiteral("DIR"));
    parser.addOptions({library, cloud});
    // The parser skips the first entry as the program name, so one is put in front. parse()
    // reports failure by returning false, where process() would end the program.
    if (!parser.parse(QStringList{QStringLiteral("pelorin")} + arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().constFirst();
            return QStringLiteral("unknown option '%1%2'").arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
        }
        // A value can only be missing after the last argument: an option takes whatever follows it.
        if (arguments.constLast() == QLatin1String("--library") || arguments.constLast() == QLatin1String("--cloud"))
            return QStringLiteral("%1 needs a folder").arg(arguments.constLast());
        return parser.errorText();
    }
    Options options;
    for (const QString &argument : parser.positionalArguments()) {
        const QUrl url(argument);
        options.files.append(url.isLocalFile() ? url : QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()));
    }
    LibraryConfiguration &configuration = options.library;
    options.namesFolders = parser.isSet(library) || parser.isSet(cloud);
    // The targets are pointers into options, so the loop writes straight to the result. With both
    // folders wrong, only --library is reported.
    for (const auto &[option, target] : {std::pair{&library, &configuration.rootPath}, std::pair{&cloud, &configuration.cloudPath}}) {
        if (!parser.isSet(*option))
            continue;
        const QString name = QLatin1String("--") + option->names().constFirst();
        const QString dir = parser.value(*option);
        // "--library=" passes the parser with an empty value and is caught here.
        if (dir.isEmpty())
            return QStringLiteral("%1 needs a folder").arg(name);
        // A mistyped folder would only show up as "permission denied" in the picker.
        if (!QFileInfo(dir).isDir())
            return QStringLiteral("%1: '%2' is not a folder").arg(name, dir);
        *target = dir;
    }
    if (configuration.rootPath.isEmpty())
        configuration.rootPath = PhotoLibrary::defaultRootPath();
    return options;
}

} // namespace WindowOptions
