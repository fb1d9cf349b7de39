#include "platform/services/GuiEnvironment.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/services/SceneRenderer.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickStyle>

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
    prepareIconTheme();
    prepareFont();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    SceneRenderer::choose();
}
