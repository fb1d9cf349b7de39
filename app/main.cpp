#include "app/PelorinApp.h"
#include "cli/CommandLine.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(PelorinPlugin)

int main(int argc, char **argv)
{
    if (auto status = CommandLine::run(argc, argv))
        return *status;
    return PelorinApp::runWindow(argc, argv);
}
