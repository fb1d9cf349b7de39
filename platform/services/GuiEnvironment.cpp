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
    // A run leaves the window's drawing a core of its own. On two cores both taking photos made
    // a run 12 % shorter, but neither way held: at nice 10 the window's stalls grew (longest
    // 28-52 ms against 15-19 ms), and in the idle class a photo started there waited minutes for
    // a core while other programs filled both (ten photos: over two minutes against 35 s),
    // holding the run's outcomes behind it.
    imaging::setPhotosInFlight(imaging::usableCores() - 1);
    // With many photos in flight the cores are full of photo work, and ten steps down still left
    // the GUI thread and the painter's threads waiting for a core on each wake-up (stalls of
    // 20-40 ms on 15 cores, tick lateness p99 17-21 ms against 9-10 ms on idle cores). One photo
    // in flight (two cores) leaves a core free already, and there idle cores' time made a run
    // on a shared machine twice as long. Runs that keep one photo in flight (a run of one photo)
    // stay out of the idle class on any machine.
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
