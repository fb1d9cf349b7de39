// Show in Files over a real D-Bus session bus (the test runs under dbus-run-session): a stand-in
// file manager owns org.freedesktop.FileManager1 and records the items it is asked to show.

#include "platform/services/FileSharing.h"
#include "support/FakeUrlOpener.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStringList>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

class FileManagerStandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;
    QString startupId;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startup)
    {
        shown.append(uris);
        startupId = startup;
    }
};

TEST(FileManagerBus, ShowItemsSelectsTheFile)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        GTEST_SKIP() << "no session bus; run under dbus-run-session";
    // The stand-in answers on a connection of its own, as another process would.
    QDBusConnection manager = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("manager"));
    FileManagerStandIn standIn;
    ASSERT_TRUE(manager.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &standIn, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(manager.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    FakeUrlOpener opener;
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/Pelorin photos/compressed 1.jpg"));
    EXPECT_TRUE(QCoro::waitFor(FileSharing::shared()->showInFileManager(file)));
    ASSERT_EQ(standIn.shown.size(), 1);
    EXPECT_EQ(standIn.shown.first(), QStringList{QStringLiteral("file:///tmp/Pelorin%20photos/compressed%201.jpg")});
    EXPECT_TRUE(opener.opened.isEmpty());   // the folder is not opened as well

    // Once the file manager is gone, the folder opens instead.
    manager.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    EXPECT_TRUE(QCoro::waitFor(FileSharing::shared()->showInFileManager(file)));
    EXPECT_EQ(standIn.shown.size(), 1);
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/Pelorin photos"))});
}

} // namespace

#include "FileManagerBusTest.moc"
