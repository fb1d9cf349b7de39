/*
 * Keeps one flag for reduced motion, fed by the environment, the desktop portal or setEnabled().
 * Once m_fixed is set, by the variable or by setEnabled(), portal values are ignored. Changes
 * after construction go through apply(), which signals only when the flag really differs.
 */
#include "platform/services/ReduceMotion.h"

#include "platform/services/DesktopSettingsPortal.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace {
const QString animationsGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
} // namespace

ReduceMotion *ReduceMotion::shared()
{
    static auto *instance = new ReduceMotion(QCoreApplication::instance());
    return instance;
}

ReduceMotion *ReduceMotion::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

ReduceMotion::ReduceMotion(QObject *parent)
    : QObject(parent)
{
    const QByteArray env = qgetenv("PELORIN_REDUCE_MOTION");
    if (!env.isEmpty()) {
        m_fixed = true;
        // Any non-empty value other than 0 turns it on, so 1 and yes act alike.
        m_enabled = env != "0";
        return;
    }
    auto *portal = DesktopSettingsPortal::shared();
    portal->read(animationsGroup, animationsKey, [this](std::optional<QVariant> value) {
        // m_fixed is tested when the answer arrives, since setEnabled() may have run in the
        // meantime. The value is inverted: animations off means reduced motion on.
        if (value && !m_fixed)
            apply(!value->toBool());
    });
    connect(portal, &DesktopSettingsPortal::settingChanged, this,
            [this](const QString &group, const QString &key, const QVariant &value) {
                if (group == animationsGroup && key == animationsKey && !m_fixed)
                    apply(!value.toBool());
            });
}

void ReduceMotion::setEnabled(bool enabled)
{
    m_fixed = true;
    apply(enabled);
}

void ReduceMotion::apply(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

#include "moc_ReduceMotion.cpp"
