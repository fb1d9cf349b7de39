/*
 * Carries out the share actions on local files and refuses other URLs. Slow work leaves the
 * calling thread: decoding and copying run on the imaging pool, and the file manager is asked by
 * an asynchronous D-Bus call, while the coroutines wait for the result. The Task methods wrap
 * these coroutines for QML. copyFile() does the actual copying, through a temporary file that
 * takes the target's name only once it is complete.
 */
#include "platform/services/FileSharing.h"

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/WorkThreads.h"
#include "platform/services/UrlOpener.h"

#include <QClipboard>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorofuture.h>

FileSharing::FileSharing(QObject *parent)
    : QObject(parent)
{
}

FileSharing *FileSharing::shared()
{
    static FileSharing *instance = new FileSharing(nullptr);
    return instance;
}

FileSharing *FileSharing::create(QQmlEngine *, QJSEngine *)
{
    FileSharing *instance = shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void FileSharing::setBus(const QDBusConnection &bus)
{
    m_bus = bus;
}

bool FileSharing::openWithDefaultApplication(const QUrl &file)
{
    if (!file.isLocalFile())
        return false;
    return UrlOpener::shared()->open(file);
}

// Takes the URL by value because the coroutine may go on after a caller's reference is gone.
QCoro::Task<bool> FileSharing::showInFileManager(QUrl file)
{
    if (!file.isLocalFile())
        co_return false;
    const QDBusConnection bus = m_bus.value_or(QDBusConnection::sessionBus());
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QString::fromUtf8(file.toEncoded())} << QString();
        QDBusPendingCallWatcher watcher(bus.asyncCall(call, 5000));
        if (!watcher.isFinished())
            co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
        // An error covers a timeout after 5 seconds as well as a missing service; either falls
        // through to opening the folder, /home/u for /home/u/a.jpg.
        if (!watcher.isError())
            co_return true;
    }
    // No file manager on the bus: at least the folder that holds the file.
    co_return UrlOpener::shared()->open(QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath()));
}

QCoro::Task<bool> FileSharing::copyToClipboard(QUrl file)
{
    if (!file.isLocalFile())
        co_return false;
    const QString path = file.toLocalFile();
    QFuture<QImage> decoding = QtConcurrent::run(imaging::workThreads(), [path] {
        return imaging::decode(path).image;
    });
    const QImage image = co_await decoding;
    // Checked before the clipboard is touched, so a file that cannot be decoded leaves its
    // contents as they were.
    if (image.isNull())
        co_return false;
    auto *data = new QMimeData;
    data->setUrls({file});
    // GNOME's file manager and its kin paste files from this form.
    data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + file.toEncoded());
    data->setImageData(image);
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    co_return true;
}

FileSharing::SaveResult FileSharing::copyFile(const QString &source, const QString &target, bool replace)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return SaveResult::Failed;
    const QFileInfo targetInfo(target);
    if (!replace && targetInfo.exists())
        return SaveResult::Exists;
    // Written under a temporary name beside the target, then moved into place.
    QTemporaryFile temporary(targetInfo.absolutePath() + QStringLiteral("/.pelorin-copy-XXXXXX"));
    // Being in the target's folder keeps both names on one file system, which rename and link
    // need. A return before the move lets the destructor delete the partial file.
    if (!temporary.open())
        return SaveResult::Failed;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        // A file of 2.5 MiB comes in as 1 MiB, 1 MiB, 0.5 MiB and then 0, which ends the loop; a
        // negative count is a read error.
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return SaveResult::Failed;
        if (n == 0)
            break;
        if (temporary.write(buffer.constData(), n) != n)
            return SaveResult::Failed;
    }
    // flush() hands Qt's buffer to the kernel and fsync() puts it on disk. Only in this order does
    // the sync cover all the data, and it must be done before the target's name points to it.
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0)
        return SaveResult::Failed;
    // The temporary file is private to its owner; a saved copy is an ordinary file.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray from = QFile::encodeName(temporary.fileName());
    const QByteArray to = QFile::encodeName(targetInfo.absoluteFilePath());
    if (replace) {
        if (::rename(from.constData(), to.constData()) != 0)
            return SaveResult::Failed;
        temporary.setAutoRemove(false);
        return SaveResult::Saved;
    }
    // A file that appeared since the check above must still not be replaced.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
        temporary.setAutoRemove(false);
        return SaveResult::Saved;
    }
    // errno has to be read before another call can overwrite it.
    if (errno == EEXIST)
        return SaveResult::Exists;
    // File systems without that rename: a hard link fails just the same on an existing name.
    if (errno == EINVAL || errno == ENOSYS) {
        // Both names now mean one file. Auto-remove stays on, so the destructor drops the
        // temporary name and the target keeps the data.
        if (::link(from.constData(), to.constData()) == 0)
            return SaveResult::Saved;
        if (errno == EEXIST)
            return SaveResult::Exists;
    }
    return SaveResult::Failed;
}

QCoro::Task<FileSharing::SaveResult> FileSharing::saveCopy(QUrl source, QUrl target, bool replace)
{
    if (!source.isLocalFile() || !target.isLocalFile())
        co_return SaveResult::Failed;
    const QString from = source.toLocalFile();
    const QString to = target.toLocalFile();
    // Saving a file onto itself would replace it with itself: it already is there.
    const QString canonical = QFileInfo(from).canonicalFilePath();
    // Canonical paths resolve symbolic links, so a link to the source counts as the source. The
    // path is empty for a missing file; without the first test, two missing files would match and
    // give Exists rather than Failed.
    if (!canonical.isEmpty() && canonical == QFileInfo(to).canonicalFilePath())
        co_return SaveResult::Exists;
    QFuture<SaveResult> copying = QtConcurrent::run(imaging::workThreads(), [from, to, replace] {
        return copyFile(from, to, replace);
    });
    co_return co_await copying;
}

QCoro::QmlTask FileSharing::showInFileManagerTask(const QUrl &file)
{
    return showInFileManager(file);
}

QCoro::QmlTask FileSharing::copyToClipboardTask(const QUrl &file)
{
    return copyToClipboard(file);
}

QCoro::QmlTask FileSharing::saveCopyTask(const QUrl &source, const QUrl &target, bool replace)
{
    // The lambda captures nothing because its closure is gone once this statement ends, while
    // parameters are copied into the coroutine's frame. The result becomes an int for QML.
    return [](FileSharing *self, QUrl source, QUrl target, bool replace) -> QCoro::Task<int> {
        co_return int(co_await self->saveCopy(source, target, replace));
    }(this, source, target, replace);
}

QUrl FileSharing::suggestedCopyLocation(const QUrl &file) const
{
    // Only a suggestion: the name may be taken already, which saveCopy() without replace reports
    // as Exists.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + QFileInfo(file.toLocalFile()).fileName());
}

#include "moc_FileSharing.cpp"
