#include "platform/services/GuiEnvironment.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/services/SceneRenderer.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickStyle>
#include <QScreen>
#include <QThreadPool>
#include <algorithm>

namespace {

// Offscreen runs and some desktops find no icon theme unless its folders are named.
void prepareIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    QStringList dataDirs;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    dataDirs << home;
    const QString system = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    dataDirs << system.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &dir : std::as_const(dataDirs)) {
        const QString icons = dir + QStringLiteral("/icons");
        if (!paths.contains(icons) && QDir(icons).exists())
            paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

void prepareFont()
{
    const QString family = QStringLiteral("Inter");
    if (!QFontDatabase::families().contains(family))
        return; // the desktop's font still works; only the look differs
    QFont font(family);
    font.setPixelSize(17);
    font.setHintingPreference(QFont::PreferNoHinting);
    QGuiApplication::setFont(font);
}

// Where the window system does not pace frames (X11 without a compositor's frame sync, Xvfb),
// Qt asks for the next frame 5 ms after the last was asked for: up to 200 frames a second on a
// 60 Hz screen. Under the software renderer on two cores those extra frames came out of a run's
// photo work (a 105-photo run about 5 % longer). The wait is set to the screen's frame less 4 ms,
// about what a frame takes to draw, so animations still get every frame the screen shows. Qt
// reads it at the first frame; a value the user set is kept.
void paceFramesToTheScreen()
{
    if (qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal hertz = screen ? screen->refreshRate() : 0;
    if (hertz < 20 || hertz > 1000)
        return;
    const int idleMs = std::max(5, int(1000 / hertz) - 4);
    qputenv("QT_QPA_UPDATE_IDLE_TIME", QByteArray::number(idleMs));
}

} // namespace

void GuiEnvironment::prepare()
{
    // Once per process: the controls style cannot change after the first QML file loaded.
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Photo work a few steps below the window's own threads: on two cores a frame otherwise
    // waited 15-30 ms for a core while a run kept both busy (ticks later than 16 ms: 0-5 of
    // 3,000 against 0-1 at nice 10, for a run about 6 % longer).
    imaging::setWorkNiceness(10);
    // A run leaves the window's drawing a core of its own where it has cores to spare. On two
    // cores one photo kept them 1.7 busy of 2, the GUI thread using a fifth of one: there both
    // take photos (a run 12 % shorter), in the idle class below.
    const int cores = imaging::usableCores();
    imaging::setPhotosInFlight(cores > 2 ? cores - 1 : cores);
    // With several photos in flight the cores are full of photo work, and ten steps down still
    // left the GUI thread and the painter's threads waiting for a core on each wake-up (stalls of
    // 20-40 ms on 15 cores, tick lateness p99 17-21 ms against 9-10 ms on idle cores). Beside
    // photos in the idle class a waking thread of the window waits least for a core (on two
    // cores too, against nice 10 and 19). Runs that keep one photo in flight (a run of one
    // photo, one core) stay out of it: on a busy machine they would wait for an idle core.
    imaging::setWorkOnIdleCores(imaging::photosInFlight() > 1);
    // Made here, before photo work could make them below the window.
    imaging::startThreadsHere(QThreadPool::globalInstance());
    // And the lanes of a run on idle cores, so that a run does not start by making them.
    if (imaging::workOnIdleCores()) {
        imaging::idleLaneThreads()->setMaxThreadCount(imaging::photosInFlight());
        imaging::startThreadsHere(imaging::idleLaneThreads());
    }
    prepareIconTheme();
    prepareFont();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    SceneRenderer::choose();
    paceFramesToTheScreen();
}
