/*
 * The owner of one session bus name is the process whose window takes the files. A start calls
 * handOver first, which looks for that owner and sends it a single blocking call. If that fails,
 * the start builds its own window and passes it to serve, which exports an ApplicationService and
 * then claims the name. Calls from later starts arrive in the service's slots, where Open stores
 * the files and then goes through Activate.
 */
#include "app/RunningWindow.h"

#include "screens/home/OpenedPhotos.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QPointer>
#include <QVariantMap>
#include <QWindow>

namespace {

const QString serviceName = QStringLiteral("app.pelorin.Pelorin");
const QString objectPath = QStringLiteral("/app/pelorin/Pelorin");
const QString applicationInterface = QStringLiteral("org.freedesktop.Application");

// The interface as the running window offers it; platform data (startup notification ids)
// is not used.
class ApplicationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    // The window is also the parent, so the service is deleted along with it.
    explicit ApplicationService(QWindow *window) : QObject(window), m_window(window) {}

public Q_SLOTS:
    // Slots are exported under their C++ names, so these must stay spelled as the method names
    // handOver sends.
    void Activate(const QVariantMap &platformData)
    {
        Q_UNUSED(platformData);
        if (!m_window)
            return;
        // Only a minimized window is restored; calling showNormal on a maximized one would shrink
        // it.
        if (m_window->visibility() == QWindow::Minimized)
            m_window->showNormal();
        m_window->raise();
        m_window->requestActivate();
    }
    void Open(const QStringList &uris, const QVariantMap &platformData)
    {
        QList<QUrl> files;
        for (const QString &uri : uris)
            files.append(QUrl(uri));
        OpenedPhotos::shared()->open(files);
        Activate(platformData);
    }
    void ActivateAction(const QString &name, const QVariantList &parameters, const QVariantMap &platformData)
    {
        Q_UNUSED(name);
        Q_UNUSED(parameters);
        Activate(platformData);
    }

private:
    QPointer<QWindow> m_window;
};

} // namespace

namespace RunningWindow {

bool handOver(const QList<QUrl> &files)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The order matters: without a connection, interface() is null and must not be dereferenced.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(serviceName))
        return false;
    QDBusMessage call;
    if (files.isEmpty()) {
        call = QDBusMessage::createMethodCall(serviceName, objectPath, applicationInterface, QStringLiteral("Activate"));
        call << QVariantMap();
    } else {
        QStringList uris;
        for (const QUrl &file : files)
            uris.append(file.toString(QUrl::FullyEncoded));
        call = QDBusMessage::createMethodCall(serviceName, objectPath, applicationInterface, QStringLiteral("Open"));
        call << uris << QVariantMap();
    }
    // A window that does not answer in time is hung or going: this start gets its own.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    // An error reply, a timeout included, counts as not handed over.
    return reply.type() == QDBusMessage::ReplyMessage;
}

void serve(QWindow *window)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto *service = new ApplicationService(window);
    // The object goes first, so whoever finds the name on the bus also finds something to call. If
    // another process already owns the name, the claim fails and this window runs on without
    // taking files from later starts.
    if (!bus.registerObject(objectPath, service, QDBusConnection::ExportAllSlots) || !bus.registerService(serviceName)) {
        bus.unregisterObject(objectPath);
        delete service;
    }
}

} // namespace RunningWindow

#include "RunningWindow.moc"
