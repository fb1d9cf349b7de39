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
    // Photo work stays out of the idle scheduling class on every machine. There a waking GUI
    // thread took a core a few milliseconds sooner (15 cores: tick lateness p99 10-11 ms against
    // 14-16 ms at nice 10, the longest stall alike), but a lane in it gets a core only when no
    // other program wants one, and cannot leave it: with other programs filling every core a
    // run of 105 photos had not ended after 140 s, against 22 s at nice 10.
    // Made here, before photo work could make them below the window.
    imaging::startThreadsHere(QThreadPool::globalInstance());
    prepareIconTheme();
    prepareFont();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    SceneRenderer::choose();
    paceFramesToTheScreen();
}
