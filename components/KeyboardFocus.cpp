/*
 * Watches the application's input events without consuming them and keeps one flag for every
 * engine: a key press sets it, a pointer press clears it.
 */
#include "components/KeyboardFocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>

KeyboardFocus::KeyboardFocus(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardFocus *KeyboardFocus::create(QQmlEngine *, QJSEngine *)
{
    // One for the process, whatever engine asks: input is the application's.
    static KeyboardFocus *const instance = new KeyboardFocus(QCoreApplication::instance());
    // Without this an engine could delete the object while the application still filters through
    // it.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        setShown(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setShown(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardFocus::setShown(bool shown)
{
    // One press can pass the filter several times, for the window and then its items; repeats emit
    // nothing.
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}
