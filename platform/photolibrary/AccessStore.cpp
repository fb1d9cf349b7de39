/*
 * Keeps an allowed or denied answer per root folder, and one chosen root, in an INI file. The
 * object holds only the file's path and whether it is the default one; reads and changes each open
 * their own QSettings on it. Changes all pass through write, which applies them and then syncs
 * through PrivateFiles.
 */
#include "platform/photolibrary/AccessStore.h"

#include "platform/preferences/PrivateFiles.h"

#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace {
// The root "/a/b" gets the key "access/%2Fa%2Fb", a single entry in the access group.
QString keyFor(const QString &rootPath)
{
    // Folder paths hold '/', which settings files read as groups.
    return QStringLiteral("access/") + QString::fromLatin1(QUrl::toPercentEncoding(rootPath));
}
}

AccessStore::AccessStore(QString settingsFile)
    : m_file(std::move(settingsFile))
{
    // Noted before the default path is filled in, after which m_file no longer tells the two cases
    // apart.
    m_ownFolder = m_file.isEmpty();
    if (m_ownFolder)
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
    // A missing entry or any other text counts as not yet answered, not as a refusal.
    return std::nullopt;
}

void AccessStore::setAnswer(const QString &rootPath, bool allowed)
{
    write([&](QSettings &settings) {
        settings.setValue(keyFor(rootPath), allowed ? QStringLiteral("allowed") : QStringLiteral("denied"));
    });
}

void AccessStore::forget(const QString &rootPath)
{
    write([&](QSettings &settings) { settings.remove(keyFor(rootPath)); });
}

// The file names the user's photo folders: for the user alone, and so is our own folder.
void AccessStore::write(const std::function<void(QSettings &)> &change)
{
    QSettings settings(m_file, QSettings::IniFormat);
    change(settings);
    PrivateFiles::sync(settings, m_ownFolder);
}

QString AccessStore::chosenRoot() const
{
    // Empty when no root has been stored.
    return QSettings(m_file, QSettings::IniFormat).value(QStringLiteral("library/root")).toString();
}

void AccessStore::setChosenRoot(const QString &rootPath)
{
    write([&](QSettings &settings) { settings.setValue(QStringLiteral("library/root"), rootPath); });
}
