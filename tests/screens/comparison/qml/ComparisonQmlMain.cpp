// Runs the comparison screens' Qt Quick tests with the module, fonts and icon theme the
// application uses, and real photo files and a photo library made for each test.

#include "core/assets/PHPhotoAsset.h"
#include "support/TestImages.h"
#include "platform/photolibrary/FetchOptions.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/preferences/AppIdentity.h"
#include "platform/services/GuiEnvironment.h"
#include "screens/comparison/FilePhotoView.h"
#include "support/FakeUrlOpener.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <memory>

// Hosts the Qt Quick tests of the comparison screens and gives them a C++ object, reached from QML
// as photos, that makes files and reports what the screens did with them. Setup prepares the
// application first and then, when an engine is available, creates a PhotoFixtures owned by that
// engine. The folder, counter, library photos and opened addresses therefore last as long as the
// engine. The plugin is linked statically, so it has to be imported by name here for its QML
// module to be found.
Q_IMPORT_QML_PLUGIN(PelorinPlugin)

// What the tests make and see: photo files, library photos, decodes, opened addresses.
class PhotoFixtures : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A compressed photo as the results list gives it: two JPEGs of exactly these sizes.
    Q_INVOKABLE QVariantMap pair(qint64 originalBytes, qint64 compressedBytes, int width = 800, int height = 600)
    {
        const QImage picture = TestImages::ramp(width, height);
        // The counter goes up here and is only read on the next line, so both files of a pair
        // carry the same number. Library folders draw on it too, so the numbers may skip.
        const QString original = file(QStringLiteral("IMG_%1.jpg").arg(++m_count), picture, 95, originalBytes);
        const QString output = file(QStringLiteral("compressed%1.jpg").arg(m_count), picture, 30, compressedBytes);
        // The sizes are read back from disk. Padding can only lengthen a file, so a request
        // smaller than the encoded JPEG yields the JPEG's real size.
        return {{QStringLiteral("originalUrl"), QUrl::fromLocalFile(original)},
                {QStringLiteral("outputUrl"), QUrl::fromLocalFile(output)},
                {QStringLiteral("originalBytes"), QFileInfo(original).size()},
                {QStringLiteral("compressedBytes"), QFileInfo(output).size()}};
    }
    Q_INVOKABLE bool remove(const QUrl &url) { return QFile::remove(url.toLocalFile()); }
    Q_INVOKABLE int decodesStarted() const { return FilePhotoView::decodesStarted(); }
    Q_INVOKABLE QStringList openedUrls() const
    {
        QStringList urls;
        for (const QUrl &url : m_opener.opened)
            urls << url.toString();
        return urls;
    }

    // Library photos of these sizes ([[w, h], …]) in this order.
    Q_INVOKABLE QVariantList libraryPhotos(const QVariantList &sizes)
    {
        const QString root = m_dir.filePath(QStringLiteral("library%1").arg(++m_count));
        QDir().mkpath(root);
        for (int i = 0; i < sizes.size(); ++i) {
            const QVariantList size = sizes.at(i).toList();
            TestImages::write(root + QStringLiteral("/photo%1.jpg").arg(i),
                              TestImages::jpeg(TestImages::ramp(size.at(0).toInt(), size.at(1).toInt())));
        }
        // The index and the access file lie beside the photo folder, not in it.
        auto library = PhotoLibrary::create(LibraryConfiguration{root, {}, root + QStringLiteral("-index"), root + QStringLiteral("-access.ini")});
        // Access is granted and the folder read before the fetch, which has to see the files just
        // written.
        library->setAuthorization(true);
        library->reloadBlocking();
        QList<LibraryAsset> found = library->fetchAssets(FetchOptions::imagesNewestFirst()).objects();
        // The fetch orders by age, which says little about files written moments apart. Sorting by
        // name, photo0, photo1 and so on, brings back the caller's order for up to ten sizes, as
        // names compare as text.
        std::sort(found.begin(), found.end(), [](const LibraryAsset &a, const LibraryAsset &b) { return a.fileName() < b.fileName(); });
        QVariantList photos;
        for (const LibraryAsset &asset : found) {
            // QML is handed bare pointers, so the shared ones are kept here to keep the photos
            // alive, and the library is kept below likewise.
            m_photos.append(std::make_shared<PHPhotoAsset>(asset));
            photos.append(QVariant::fromValue<QObject *>(m_photos.constLast().get()));
        }
        m_libraries.push_back(library);
        return photos;
    }

private:
    QString file(const QString &name, const QImage &picture, int quality, qint64 padTo)
    {
        TestImages::JpegOptions options;
        options.quality = quality;
        QByteArray bytes = TestImages::jpeg(picture, options);
        if (padTo > bytes.size())
            bytes.append(QByteArray(padTo - bytes.size(), '\0'));
        const QString path = m_dir.filePath(name);
        TestImages::write(path, bytes);
        return path;
    }

    // Members are destroyed from the last to the first, so the folder goes only after the
    // libraries and photos that were made from it.
    QTemporaryDir m_dir;
    int m_count = 0;
    FakeUrlOpener m_opener;
    QList<PHPhotoAssetPtr> m_photos;
    std::vector<std::shared_ptr<PhotoLibrary>> m_libraries;
};

// Qt Quick Test finds these functions by name through the meta-object, so they must stay slots or
// invokable and keep their exact names.
class Setup : public QObject
{
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        TestEnvironment::isolate();
        AppIdentity::apply();
        GuiEnvironment::prepare();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The engine is the parent and deletes the object along with itself.
        engine->rootContext()->setContextProperty(QStringLiteral("photos"), new PhotoFixtures(engine));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(pelorin_comparison, Setup)

#include "ComparisonQmlMain.moc"
