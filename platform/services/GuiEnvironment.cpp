#include "platform/services/GuiEnvironment.h"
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
    prepareIconTheme();
    prepareFont();
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    SceneRenderer::choose();
}
