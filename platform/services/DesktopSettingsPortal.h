#pragma once
// Reads desktop-wide settings (colour scheme, animations) through the freedesktop settings
// portal, which GNOME, KDE and other desktops answer alike.

#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

#include <QDBusVariant>

class DesktopSettingsPortal : public QObject
{
    Q_OBJECT
public:
    static DesktopSettingsPortal *shared();

    // Always answers once, on the GUI thread: the value, or nothing when there is no session
    // bus, no portal, or no such setting.
    void read(const QString &group, const QString &key, std::function<void(std::optional<QVariant>)> answer);

Q_SIGNALS:
    void settingChanged(const QString &group, const QString &key, const QVariant &value);

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    explicit DesktopSettingsPortal(QObject *parent);
    bool m_connected = false;
};
