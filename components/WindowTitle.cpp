/*
 * Keeps the open screens in a list, latest last, and derives the title from its end. present() and
 * dismiss() edit the list; they, a screen's title signal and its destruction all lead to update(),
 * which signals only a real change.
 */
#include "components/WindowTitle.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QQmlEngine>

WindowTitle::WindowTitle(QObject *parent)
    : QObject(parent)
    , m_title(compose(QString()))
{
}

WindowTitle *WindowTitle::shared()
{
    static auto *instance = new WindowTitle(QCoreApplication::instance());
    return instance;
}

WindowTitle *WindowTitle::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    // Without this the QML engine could claim the shared object and delete it.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

QString WindowTitle::compose(const QString &screenTitle)
{
    if (screenTitle.isEmpty())
        return tr("Pelorin");
    return tr("Pelorin — %1").arg(screenTitle);
}

void WindowTitle::present(QObject *screen)
{
    if (!screen)
        return;
    // Presenting a screen again moves it to the end and drops its old connections, so none double
    // up.
    dismiss(screen);
    m_screens.append(screen);
    const QMetaObject *meta = screen->metaObject();
    const int index = meta->indexOfProperty("title");
    if (index >= 0 && meta->property(index).hasNotifySignal()) {
        const QMetaMethod changed = meta->property(index).notifySignal();
        connect(screen, changed, this, metaObject()->method(metaObject()->indexOfMethod("update()")));
    }
    connect(screen, &QObject::destroyed, this, &WindowTitle::update);
    update();
}

void WindowTitle::dismiss(QObject *screen)
{
    if (!m_screens.removeAll(screen))
        return;
    disconnect(screen, nullptr, this, nullptr);
    update();
}

void WindowTitle::update()
{
    // Pointers to destroyed screens have turned null by the time `destroyed` arrives here.
    m_screens.removeAll(nullptr);
    QString title = compose(QString());
    if (!m_screens.isEmpty())
        title = compose(m_screens.constLast()->property("title").toString());
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

#include "moc_WindowTitle.cpp"
