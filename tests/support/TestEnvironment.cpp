/*
 * Points the home and XDG variables at subfolders of one temporary folder, made on first use and
 * kept until the process exits. isolate() must run before anything looks those paths up, since
 * results found earlier may be cached.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace {
QTemporaryDir &folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pelorin-test-XXXXXX"));
    return dir;
}
}

void TestEnvironment::isolate()
{
    const QString base = folder().path();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "HOME"}) {
        const QString path = base + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
}

QString TestEnvironment::root()
{
    return folder().path();
}

void TestEnvironment::clearPreferences()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}
