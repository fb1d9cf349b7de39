#include "platform/preferences/Preferences.h"

#include "platform/preferences/PrivateFiles.h"

#include <QCoreApplication>
#include <QSettings>

Preferences::Preferences(QObject *parent)
    : QObject(parent)
{
}

// Call it once the application object exists, since that becomes the parent and deletes the
// instance.
Preferences *Preferences::shared()
{
    static Preferences *instance = new Preferences(QCoreApplication::instance());
    return instance;
}

// QSettings objects of one process share their cache, so a fresh one per access
// always sees the latest value, whoever wrote it.
bool Preferences::contains(const QString &key) const
{
    return m_processOverrides.contains(key) || QSettings().contains(key);
}

bool Preferences::boolValue(const QString &key) const
{
    if (auto it = m_processOverrides.constFind(key); it != m_processOverrides.cend())
        return *it;
    return QSettings().value(key, false).toBool();
}

int Preferences::integerValue(const QString &key) const
{
    // Overrides hold only booleans, so integers come straight from the store.
    return QSettings().value(key, 0).toInt();
}

void Preferences::setBool(const QString &key, bool value)
{
    m_processOverrides.remove(key);
    write(key, value);
}

void Preferences::setInteger(const QString &key, int value)
{
    write(key, value);
}

// Pelorin's own configuration folder and the file in it are the user's alone.
void Preferences::write(const QString &key, const QVariant &value)
{
    QSettings settings;
    settings.setValue(key, value);
    PrivateFiles::sync(settings);
    notify(key);
}

void Preferences::overrideForProcess(const QString &key, bool value)
{
    m_processOverrides.insert(key, value);
    notify(key);
}

void Preferences::notify(const QString &key)
{
    if (key == keepOriginalDateKey)
        Q_EMIT keepOriginalDateChanged();
    else if (key == onboardingCompletedKey)
        Q_EMIT onboardingCompletedChanged();
    Q_EMIT valueChanged(key);
}

#include "moc_Preferences.cpp"
