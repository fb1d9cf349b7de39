/*
 * Derives the shared colours from one dark-or-light flag held by Appearance. Nothing is cached:
 * each getter computes its colour on request, and the changed signal tells bindings to ask again.
 */
#include "components/AppPalette.h"

#include "platform/services/Appearance.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <algorithm>

namespace {
QColor inkBase()
{
    return QColor::fromRgbF(0.047f, 0.039f, 0.043f, 1.0f);
}
} // namespace

AppPalette *AppPalette::shared()
{
    static auto *instance = new AppPalette(QCoreApplication::instance());
    return instance;
}

AppPalette *AppPalette::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

AppPalette::AppPalette(QObject *parent)
    : QObject(parent)
{
    // One signal serves all the appearance-dependent properties, so a switch refreshes them
    // together.
    connect(Appearance::shared(), &Appearance::darkChanged, this, &AppPalette::changed);
}

bool AppPalette::dark() const
{
    return Appearance::shared()->dark();
}

QColor AppPalette::accent()
{
    return QColor::fromRgbF(0.95f, 0.15f, 0.29f, 1.0f);
}

QColor AppPalette::appBackground(bool dark)
{
    return dark ? inkBase() : QColor::fromRgbF(0.98f, 0.973f, 0.976f, 1.0f);
}

QColor AppPalette::ink(qreal opacity, bool dark)
{
    // Ink contrasts with the background: white when dark, the near-black base when light. Opacity
    // outside 0 to 1 is clamped, so 1.5 becomes 1.
    QColor colour = dark ? QColor(Qt::white) : inkBase();
    colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

#include "moc_AppPalette.cpp"
