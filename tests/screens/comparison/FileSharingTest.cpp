// The share sheet's choices done for real: the saved copy on disk, the clipboard's contents,
// the file manager asked over D-Bus (or the folder opened when there is none).

#include "platform/services/FileSharing.h"
#include "screens/comparison/PhotoFiles.h"
#include "support/FakeUrlOpener.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

// Runs the shared FileSharing object against real files, the application's clipboard and a
// recording URL opener, checking both the returned value and what is left behind. The asynchronous
// calls return tasks, and QCoro::waitFor turns the event loop until each one ends. This helper
// reads a file back for comparison and gives an empty array when it cannot be opened. FileSharing
// and the clipboard outlive a single test, so the test that changes the bus sets it again at its
// end.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FileSharing, SavesACopyAndNeverReplacesWithoutBeingToldTo)
{
    PhotoFiles files;
    const QUrl source = files.jpeg(QStringLiteral("compressed1.jpg"), {320, 240});
    const QString target = files.dir.filePath(QStringLiteral("Holiday.jpg"));
    auto *sharing = FileSharing::shared();

    // The last argument allows replacing. With false a free name gives Saved and a taken one gives
    // Exists; with true the taken name is overwritten.
    EXPECT_EQ(QCoro::waitFor(sharing->saveCopy(source, QUrl::fromLocalFile(target), false)), FileSharing::SaveResult::Saved);
    EXPECT_EQ(contents(target), contents(source.toLocalFile()));
    // Qt creates its temporary files readable by the owner alone, so a copy that kept such
    // permissions would fail here.
    EXPECT_TRUE(QFileInfo(target).permissions() & QFile::ReadOther);

    // Different contents make a silent overwrite visible, which the return value alone would not
    // show.
    TestImages::write(target, QByteArrayLiteral("someone else's file"));
    EXPECT_EQ(QCoro::waitFor(sharing->saveCopy(source, QUrl::fromLocalFile(target), false)), FileSharing::SaveResult::Exists);
    EXPECT_EQ(contents(target), QByteArrayLiteral("someone else's file"));

    EXPECT_EQ(QCoro::waitFor(sharing->saveCopy(source, QUrl::fromLocalFile(target), true)), FileSharing::SaveResult::Saved);
    EXPECT_EQ(contents(target), contents(source.toLocalFile()));

    // Onto itself, from a missing file, into a missing folder: nothing is written or lost.
    EXPECT_EQ(QCoro::waitFor(sharing->saveCopy(source, source, true)), FileSharing::SaveResult::Exists);
    EXPECT_EQ(QCoro::waitFor(sharing->saveCopy(QUrl::fromLocalFile(files.dir.filePath(QStringLiteral("gone.jpg"))),
                                               QUrl::fromLocalFile(files.dir.filePath(QStringLiteral("x.jpg"))), false)),
              FileSharing::SaveResult::Failed);
    // A failed read must not leave an empty target behind.
    EXPECT_FALSE(QFileInfo::exists(files.dir.filePath(QStringLiteral("x.jpg"))));
    EXPECT_EQ(QCoro::waitFor(sharing->saveCopy(source, QUrl::fromLocalFile(files.dir.filePath(QStringLiteral("no/x.jpg"))), false)),
              FileSharing::SaveResult::Failed);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(files.dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pelorin")).size(), 0);
}

TEST(FileSharing, CopiesTheFileAndThePicture)
{
    PhotoFiles files;
    const QUrl photo = files.jpeg(QStringLiteral("compressed1.jpg"), {320, 240});
    ASSERT_TRUE(QCoro::waitFor(FileSharing::shared()->copyToClipboard(photo)));
    // The clipboard owns this object and may replace it when its contents change, so the check
    // after the second copy asks for it again.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls(), QList<QUrl>{photo});
    // The format GNOME file managers paste from: the verb, a newline, then the encoded address.
    EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")), "copy\n" + photo.toEncoded());
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(320, 240));

    // Not a picture: the clipboard keeps what it had.
    EXPECT_FALSE(QCoro::waitFor(FileSharing::shared()->copyToClipboard(files.text(QStringLiteral("n.jpg")))));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(), QList<QUrl>{photo});
}

TEST(FileSharing, OpensWithTheDefaultApplication)
{
    FakeUrlOpener opener;
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/a b.jpg"));
    EXPECT_TRUE(FileSharing::shared()->openWithDefaultApplication(file));
    EXPECT_EQ(opener.opened, QList<QUrl>{file});
    // Only the local file is opened; a web address is turned down with false.
    EXPECT_FALSE(FileSharing::shared()->openWithDefaultApplication(QUrl(QStringLiteral("https://example.org/a.jpg"))));
}

TEST(FileSharing, WithoutAFileManagerOpensTheFolder)
{
    FakeUrlOpener opener;
    // A bus nobody answers on.
    FileSharing::shared()->setBus(QDBusConnection(QStringLiteral("nowhere")));
    // A connection name that was never registered gives a disconnected bus, so the request falls
    // back to the folder that holds the file, /tmp/pics.
    EXPECT_TRUE(QCoro::waitFor(FileSharing::shared()->showInFileManager(QUrl::fromLocalFile(QStringLiteral("/tmp/pics/a.jpg")))));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/pics"))});
    // Later tests share this object. The checks above are EXPECTs, which do not leave the test
    // early, so this line is reached even when one fails.
    FileSharing::shared()->setBus(QDBusConnection::sessionBus());
}

} // namespace
