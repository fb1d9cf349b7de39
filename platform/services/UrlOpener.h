#pragma once
// Opens an address with the desktop's handler for it (browser, mail program, file manager).

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class UrlOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual bool open(const QUrl &url) = 0;
    };

    static UrlOpener *shared();
    static UrlOpener *create(QQmlEngine *, QJSEngine *);

    // False when the address is not valid or no handler took it.
    Q_INVOKABLE bool open(const QUrl &url);

    // Returns the handler it replaces; null restores the desktop's.
    Handler *setHandler(Handler *handler);

private:
    // Private, so QML reaches the one shared instance through create().
    explicit UrlOpener(QObject *parent);
    Handler *m_handler = nullptr;
};
