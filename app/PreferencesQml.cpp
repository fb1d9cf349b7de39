#include "app/Preferences.h"

#include <QQmlEngine>

// Apart from the rest of Preferences so the command program, which has no QML engine, does
// not link one.
Preferences *Preferences::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}
