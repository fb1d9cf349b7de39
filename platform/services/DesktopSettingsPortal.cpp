/*
 * Wraps D-Bus reads and change signals of desktop settings so that callers get plain values
 * without waiting. read() hands back its result through a callback from the event loop, and the
 * bus's SettingChanged signal is passed on as settingChanged. Both routes go through unwrap(), so
 * a setting has the same form whichever way it arrives.
 */
#include "platform/services/DesktopSettingsPortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTimer>

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");

// The portal wraps its answer in one or two variant layers depending on its version.
QVariant unwrap(QVariant value)
{
    // A uint 1 inside two QDBusVariant layers takes two passes; a bare value takes none.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

DesktopSettingsPortal *DesktopSettingsPortal::shared()
{
    static auto *instance = new DesktopSettingsPortal(QCoreApplication::instance());
    return instance;
}

DesktopSettingsPortal::DesktopSettingsPortal(QObject *parent)
    : QObject(parent)
{
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The slot is looked up by its text at run time, so a new signature for onSettingChanged must
    // be repeated here or the signal no longer arrives.
    m_connected = bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                              SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

void DesktopSettingsPortal::read(const QString &group, const QString &key,
                                 std::function<void(std::optional<QVariant>)> answer)
{
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Deferred even though the outcome is known, so the callback does not run before read()
        // has returned.
        QTimer::singleShot(0, this, [answer] { answer(std::nullopt); });
        return;
    }
    auto message = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    message << group << key;
    // A short timeout: a missing portal must not hold up the first frame's appearance for long.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 2000), this);
    // The callback is kept until the reply or the timeout, so whatever it captures must live that
    // long.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, answer] {
        QDBusPendingReply<QVariant> reply = *watcher;
        // deleteLater() because the watcher is still emitting finished here.
        watcher->deleteLater();
        if (reply.isError())
            answer(std::nullopt);
        else
            answer(unwrap(reply.value()));
    });
}

void DesktopSettingsPortal::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    Q_EMIT settingChanged(group, key, unwrap(value.variant()));
}

#include "moc_DesktopSettingsPortal.cpp"
