#include "app/PelorinApp.h"
#include "app/screenshot/ScreenshotCommand.h"
#include "platform/imaging/ProcessMemory.h"
#include "platform/preferences/AppIdentity.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <cstring>

Q_IMPORT_QML_PLUGIN(PelorinPlugin)

// The window program: the window, and `screenshot`, which renders the window's screens. The
// other commands never reach it (`pelorin` runs them itself).
int main(int argc, char **argv)
{
    imaging::tuneProcessMemory();
    if (argc >= 2 && std::strcmp(argv[1], "screenshot") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        AppIdentity::apply();
        return ScreenshotCommand::run(QCoreApplication::arguments().mid(2));
    }
    return PelorinApp::runWindow(argc, argv);
}
