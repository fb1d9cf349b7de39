/*
 * Tries the light commands first, then creates the application object that "compress" or
 * "screenshot" needs. An empty result means no command matched and the caller carries on.
 */
#include "cli/CommandLine.h"

#include "app/AppIdentity.h"
#include "cli/Commands.h"

#include <QGuiApplication>
#include <cstring>

std::optional<int> CommandLine::run(int argc, char **argv)
{
    if (auto status = runLight(argc, argv))
        return status;
    if (argc >= 2 && std::strcmp(argv[1], "compress") == 0) {
        QCoreApplication app(argc, argv);
        AppIdentity::apply();
        return Commands::compressLibrary(QCoreApplication::arguments().mid(2));
    }
    if (argc < 2 || std::strcmp(argv[1], "screenshot") != 0)
        return std::nullopt;
    // Qt reads this when QGuiApplication is constructed; a platform already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    AppIdentity::apply();
    return Commands::screenshot(QCoreApplication::arguments().mid(2));
}
