#include "platform/services/FolderChooser.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QUuid>
#include <QWindow>
#include <algorithm>

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString chooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// How the portal names the window its dialog belongs to; empty where it has no way (Wayland
// needs a handle exported by the compositor, which Qt 6.4 does not offer).
QString parentWindowHandle(QObject *object)
{
    auto *window = qobject_cast<QWindow *>(object);
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
}

QStringList urisOf(const QVariantMap &results)
{
    const QVariant uris = results.value(QStringLiteral("uris"));
    if (uris.canConvert<QDBusArgument>()) {
        QStringList list;
        uris.value<QDBusArgument>() >> list;
        return list;
    }
    return uris.toStringList();
}
} // namespace

FolderChooser *FolderChooser::shared()
{
    static auto *instance = new FolderChooser(QCoreApplication::instance());
    return instance;
}

FolderChooser *FolderChooser::create(QQmlEngine *, QJSEngine *)
{
    FolderChooser *chooser = shared();
    QJSEngine::setObjectOwnership(chooser, QJSEngine::CppOwnership);
    return chooser;
}

FolderChooser::FolderChooser(QObject *parent)
    : QObject(parent)
{
}

void FolderChooser::choose(QObject *window, const QString &title, const QString &startFolder)
{
    if (choosing())
        return;
    auto bus = QDBusConnection::sessionBus();
    // Without a bus there is nobody to ask; a bus without a portal answers the call below at once
    // with an error, which falls back too, so nothing here waits on the bus.
    if (!bus.isConnected()) {
        QMetaObject::invokeMethod(this, &FolderChooser::portalUnavailable, Qt::QueuedConnection);
        return;
    }

    // Watched from before the call, so a portal that leaves at any moment after it is noticed.
    if (!m_portalWatcher) {
        m_portalWatcher = new QDBusServiceWatcher(portalService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_portalWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString &, const QString &oldOwner, const QString &) { onPortalOwnerChanged(oldOwner); });
    }

    // The portal answers through a request object whose path follows from our bus name and
    // this token; listening there before asking catches an answer that comes at once.
    const QString token = QStringLiteral("pelorin_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    listenOn(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

    QVariantMap options{
        {QStringLiteral("handle_token"), token},
        {QStringLiteral("directory"), true},
        {QStringLiteral("modal"), true},
    };
    if (!startFolder.isEmpty()) {
        // A byte string ending in a zero byte, as the portal takes file names.
        QByteArray folder = QFile::encodeName(startFolder);
        folder.append('\0');
        options.insert(QStringLiteral("current_folder"), folder);
    }
    auto message = QDBusMessage::createMethodCall(portalService, portalPath, chooserInterface, QStringLiteral("OpenFile"));
    message << parentWindowHandle(window) << title << options;
    m_calling = true;
    Q_EMIT choosingChanged();
    // The portal may have to be started first; the dialog itself answers later, through the request.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, 10000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        watcher->deleteLater();
        m_calling = false;
        if (reply.isError()) {
            stopListening();
            Q_EMIT choosingChanged();
            Q_EMIT portalUnavailable();
            return;
        }
        // Older portals choose the request's path themselves.
        const QString path = reply.value().path();
        if (!m_requestPath.isEmpty() && path != m_requestPath) {
            stopListening();
            listenOn(path);
        }
        Q_EMIT choosingChanged();
    });
}

bool FolderChooser::fitQtDialog(QObject *object)
{
    auto *window = qobject_cast<QWindow *>(object);
    if (!window)
        return false;
    // Qt Quick's fallback dialog is a popup owned by the window it opened in.
    for (QObject *child : window->children()) {
        if (!child->inherits("QQuickFolderDialogImpl") || !child->property("visible").toBool())
            continue;
        const int width = std::min(window->width() - 24, 720);
        const int height = std::min(window->height() - 48, 640);
        child->setProperty("width", std::max(width, 0));
        child->setProperty("height", std::max(height, 0));
        child->setProperty("modal", true);
        child->setProperty("dim", true);
        return true;
    }
    return false;
}

void FolderChooser::listenOn(const QString &requestPath)
{
    m_requestPath = requestPath;
    QDBusConnection::sessionBus().connect(portalService, requestPath, requestInterface, QStringLiteral("Response"), this,
                                          SLOT(onResponse(uint, QVariantMap)));
}

void FolderChooser::stopListening()
{
    if (m_requestPath.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"),
                                             this, SLOT(onResponse(uint, QVariantMap)));
    m_requestPath.clear();
}

void FolderChooser::onPortalOwnerChanged(const QString &oldOwner)
{
    // A portal started by our call only arrives (no old owner). While the call is out, its error
    // reply answers instead; after it, the request died with the portal: no folder was chosen.
    if (oldOwner.isEmpty() || m_calling || m_requestPath.isEmpty())
        return;
    stopListening();
    Q_EMIT choosingChanged();
    Q_EMIT cancelled();
}

void FolderChooser::onResponse(uint response, const QVariantMap &results)
{
    stopListening();
    m_calling = false;
    Q_EMIT choosingChanged();
    // 0: chosen; 1: cancelled by the user; 2: ended some other way (the dialog was closed).
    const QStringList uris = urisOf(results);
    const QUrl folder = uris.isEmpty() ? QUrl() : QUrl(uris.constFirst());
    if (response == 0 && folder.isValid())
        Q_EMIT chosen(folder);
    else
        Q_EMIT cancelled();
}

#include "moc_FolderChooser.cpp"
