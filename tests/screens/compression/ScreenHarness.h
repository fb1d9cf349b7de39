#pragma once
// Screens of the compression flow in a real (offscreen) window, built from a snippet of QML
// that imports the application module, with a recording haptics player installed.

#include "platform/services/GuiEnvironment.h"
#include "support/FakeHapticsPlayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class ScreenHarness
{
public:
    ScreenHarness()
    {
        static const bool prepared = [] {
            GuiEnvironment::prepare();
            return true;
        }();
        Q_UNUSED(prepared);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

    // `qml` is the body of a window (imports are added); properties are set on the window.
    QQuickWindow *show(const QByteArray &qml, const QVariantMap &properties = {}, QSize size = {430, 932})
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Pelorin\n" + qml, QUrl(QStringLiteral("file:///harness.qml")));
        // Qt 6.4 crashes creating a component that is not ready.
        QObject *object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
        if (!object) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        window.reset(qobject_cast<QQuickWindow *>(object));
        if (!window) {
            ADD_FAILURE() << "the snippet is not a window";
            delete object;
            return nullptr;
        }
        window->resize(size);
        window->show();
        return window.get();
    }

    // By object name, through QObject children and the visual item tree (view delegates and
    // popups have no QObject parent).
    template <typename T = QQuickItem>
    T *find(const char *objectName) const
    {
        if (!window)
            return nullptr;
        const QString name = QString::fromLatin1(objectName);
        if (auto *found = window->findChild<T *>(name))
            return found;
        return qobject_cast<T *>(findItem(window->contentItem(), name));
    }

    static QObject *findItem(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name)
            return item;
        for (QObject *child : item->children())
            if (child->objectName() == name)
                return child;
        for (QQuickItem *child : item->childItems())
            if (QObject *found = findItem(child, name))
                return found;
        return nullptr;
    }

    // Spins the event loop until the condition holds or the time runs out.
    static bool waitFor(const std::function<bool()> &condition, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qWait(5);
        }
        return true;
    }

    QQmlEngine engine;
    FakeHapticsPlayer haptics;
    std::unique_ptr<QQuickWindow> window;
};
