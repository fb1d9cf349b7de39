/*
 * Keeps one "allowed" or "denied" text per root folder, and the chosen folder, in an INI file. No
 * setting is held in memory: each call opens its own QSettings on m_file, so two stores with the
 * same path see the same answers. The writers sync before they return.
 */
#include "platform/photolibrary/AccessStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {
// "/home/a" becomes the flat key "access/%2Fhome%2Fa". The path is taken as given, so "/home/a/"
// would be a different key.
QString keyFor(const QString &rootPath)
{
    // Folder paths hold '/', which settings files read as groups.
    return QStringLiteral("access/") + QString::fromLatin1(QUrl::toPercentEncoding(rootPath));
}
}

AccessStore::AccessStore(QString settingsFile)
    : m_file(std::move(settingsFile))
{
    if (m_file.isEmpty())
        m_file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Pelorin/photolibrary.ini");
}

std::optional<bool> AccessStore::answer(const QString &rootPath) const
{
    const QSettings settings(m_file, QSettings::IniFormat);
    const QString value = settings.value(keyFor(rootPath)).toString();
    if (value == QLatin1String("allowed"))
        return true;
    if (value == QLatin1String("denied"))
        return false;
    // A missing key and an unknown text both end here, which lets callers tell "no answer yet"
    // from a refusal.
    return std::nullopt;
}

void AccessStore::setAnswer(const QString &rootPath, bool allowed)
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(keyFor(rootPath), allowed ? QStringLiteral("allowed") : QStringLiteral("denied"));
    settings.sync();
}

void AccessStore::forget(const QString &rootPath)
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.remove(keyFor(rootPath));
    settings.sync();
}

QString AccessStore::chosenRoot() const
{
    return QSettings(m_file, QSettings::IniFormat).value(QStringLiteral("library/root")).toString();
}

void AccessStore::setChosenRoot(const QString &rootPath)
{
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(QStringLiteral("library/root"), rootPath);
    settings.sync();
}
