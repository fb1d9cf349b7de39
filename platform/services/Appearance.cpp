/*
 * Decides whether the interface is dark from two stored values, a fixed override and the desktop's
 * last known scheme. The desktop value comes first from the palette, later from the settings
 * portal's reply and its change signals. Both setters compare the combined result before and
 * after, so listeners are told only when dark() itself changes.
 */
#include "platform/services/Appearance.h"

#include "platform/services/DesktopSettingsPortal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

namespace {
const QString colorSchemeGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal's colour scheme: 1 prefers dark, 2 prefers light, 0 has no preference.
std::optional<bool> fromPortal(const QVariant &value)
{
    // toUInt() yields 0 for a value that is not a number, so it counts as no preference and the
    // callers keep the scheme they have.
    switch (value.toUInt()) {
    case 1: return true;
    case 2: return false;
    default: return std::nullopt;
    }
}
} // namespace

Appearance *Appearance::shared()
{
    static auto *instance = new Appearance(QCoreApplication::instance());
    return instance;
}

Appearance *Appearance::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

Appearance::Appearance(QObject *parent)
    : QObject(parent)
{
    m_override = parse(qEnvironmentVariable("PELORIN_APPEARANCE"));
    followDesktop();
}

std::optional<bool> Appearance::parse(const QString &name)
{
    if (name.compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0)
        return true;
    if (name.compare(QLatin1String("light"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

void Appearance::setOverride(std::optional<bool> dark)
{
    // An override equal to the desktop's scheme emits nothing: with a dark desktop, going from no
    // override to true leaves dark() true.
    const bool before = this->dark();
    m_override = dark;
    if (this->dark() != before)
        Q_EMIT darkChanged();
}

void Appearance::setDesktopDark(bool dark)
{
    // Stored even while an override hides it, so clearing the override shows the desktop's latest
    // scheme.
    const bool before = this->dark();
    m_desktopDark = dark;
    if (this->dark() != before)
        Q_EMIT darkChanged();
}

void Appearance::followDesktop()
{
    // Without a GUI application m_desktopDark stays false, which means light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Qt's own palette is a first guess (desktop themes darken the window colour); the portal,
    // when it answers, knows the user's actual choice.
    setDesktopDark(QGuiApplication::palette().color(QPalette::Window).lightness() < 128);
    auto *portal = DesktopSettingsPortal::shared();
    portal->read(colorSchemeGroup, colorSchemeKey, [this](std::optional<QVariant> value) {
        if (value)
            if (auto dark = fromPortal(*value))
                setDesktopDark(*dark);
    });
    connect(portal, &DesktopSettingsPortal::settingChanged, this,
            [this](const QString &group, const QString &key, const QVariant &value) {
                if (group == colorSchemeGroup && key == colorSchemeKey)
                    if (auto dark = fromPortal(value))
                        setDesktopDark(*dark);
            });
}

#include "moc_Appearance.cpp"
