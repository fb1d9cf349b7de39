#include "app/PelorinApp.h"

#include "app/ReviewsHelper.h"
#include "app/RunningWindow.h"
#include "app/WindowDeletionPrompt.h"
#include "app/WindowOptions.h"
#include "app/WindowPlacement.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/preferences/AppIdentity.h"
#include "platform/preferences/Preferences.h"
#include "platform/services/GuiEnvironment.h"
#include "platform/services/MailComposer.h"
#include "screens/access/LibraryAccess.h"
#include "screens/compression/WindowCompressionHooks.h"
#include "screens/home/OpenedPhotos.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QUrl>

namespace {

// Before the launch marker is first written: a user who launched a version without onboarding
// skips it, a new user sees it.
void migrateOnboardingFlag()
{
    auto *prefs = Preferences::shared();
    if (prefs->contains(Preferences::onboardingCompletedKey))
        return;
    prefs->setBool(Preferences::onboardingCompletedKey, prefs->boolValue(Preferences::hasLaunchedBeforeKey));
}

} // namespace

void PelorinApp::runLaunchSteps(ReviewsHelper &reviews)
{
    migrateOnboardingFlag();
    reviews.registerLaunch();
}

void PelorinApp::runLaunchSteps()
{
    runLaunchSteps(ReviewsHelper::shared());
}

int PelorinApp::runWindow(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    AppIdentity::apply();
    // The library first, so that whatever the window sets up on it finds it.
    const auto parsed = WindowOptions::parse(QCoreApplication::arguments().mid(1));
    if (const QString *error = std::get_if<QString>(&parsed)) {
        QTextStream(stderr) << "pelorin: " << *error << '\n';
        return 2;
    }
    const auto &options = std::get<WindowOptions::Options>(parsed);
    // The window already open takes the files, unless this start asks for other folders.
    if (!options.namesFolders && RunningWindow::handOver(options.files))
        return 0;
    // Removing originals asks first, in the window, whichever folder the library is over.
    QObject::connect(LibraryAccess::shared().get(), &LibraryAccess::libraryChanged, &app,
                     [] { PhotoLibrary::shared()->setDeletionPrompt(WindowDeletionPrompt::forLibrary()); });
    LibraryAccess::shared()->install(PhotoLibrary::create(options.library));
    // The home screen opens a compression screen over them once it is shown.
    OpenedPhotos::shared()->open(options.files);
    setWindowRunFinished([] { ReviewsHelper::shared().registerActions(1); });
    QGuiApplication::setDesktopFileName(QStringLiteral("app.pelorin.Pelorin"));
    runLaunchSteps();

    GuiEnvironment::prepare();
    // Asks the desktop for a mail program now, so "Contact Support" knows at its first tap.
    (void)MailComposer::shared();
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("app.pelorin.Pelorin"),
                                                    QIcon(QStringLiteral(":/qt/qml/Pelorin/data/app.pelorin.Pelorin.svg"))));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Pelorin/app/Main.qml")));
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0))) {
        WindowPlacement::showAndRemember(window);
        RunningWindow::serve(window);
    }
    return app.exec();
}
