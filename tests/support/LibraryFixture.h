#pragma once
// Photo folders made by the tests themselves: a library root, a cloud folder, and small real
// image files in them.

#include "platform/photolibrary/PhotoLibrary.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class LibraryFixture : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QString root() const { return folder.path() + QStringLiteral("/Photos"); }
    QString cloud() const { return folder.path() + QStringLiteral("/Cloud"); }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir().mkpath(root());
        QDir().mkpath(cloud());
    }

    // A library over the test's folders; access granted unless told otherwise.
    std::shared_ptr<PhotoLibrary> makeLibrary(bool grant = true, bool withCloud = true)
    {
        auto library = PhotoLibrary::create(LibraryConfiguration{
            root(), withCloud ? cloud() : QString(), folder.path() + QStringLiteral("/index"),
            folder.path() + QStringLiteral("/access.ini")});
        if (grant)
            library->setAuthorization(true);
        return library;
    }

    // A real JPEG (or another format by suffix) of the given size, with an optional taken date.
    static QString writeImage(const QString &path, QSize size = QSize(64, 48), const QDateTime &taken = {},
                              QColor color = QColor(200, 80, 40));

    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static void setModified(const QString &path, const QDateTime &when)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }

    // Runs the event loop until `done` holds or five seconds pass.
    static bool waitFor(const std::function<bool()> &done, int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The library photo of a file by its path under the root ("a.jpg", "Trip/b.jpg").
    static LibraryAsset assetNamed(PhotoLibrary &library, const QString &name)
    {
        const auto found = library.fetchAssetsWithLocalIdentifiers({library.identifierTag() + QLatin1Char(':') + name}, {});
        EXPECT_EQ(found.count(), 1) << name.toStdString();
        return found.firstObject().value_or(LibraryAsset());
    }

    static QStringList identifiersOf(const FetchResult<LibraryAsset> &result)
    {
        QStringList names;
        for (const LibraryAsset &asset : result)
            names.append(asset.localIdentifier().section(QLatin1Char(':'), 1));
        return names;
    }
};
