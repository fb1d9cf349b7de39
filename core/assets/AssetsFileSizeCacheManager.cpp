#include "core/assets/AssetsFileSizeCacheManager.h"

#include "platform/photolibrary/LibraryAsset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "platform/preferences/PrivateFiles.h"
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

AssetsFileSizeCacheManager &AssetsFileSizeCacheManager::shared()
{
    // A function-local static is created exactly once, even when first touched from two threads.
    static AssetsFileSizeCacheManager instance(cacheFileURL());
    return instance;
}

AssetsFileSizeCacheManager::AssetsFileSizeCacheManager(QUrl fileURL)
    : m_fileURL(std::move(fileURL))
{
    load();
    m_writer.setMaxThreadCount(1);
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(writeInterval);
    QObject::connect(&m_writeTimer, &QTimer::timeout, &m_writeTimer, [this] { startWrite(); });
    // The sizes found in the last half second are not lost when the window closes.
    if (QCoreApplication *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &m_writeTimer, [this] { flush(); });
}

AssetsFileSizeCacheManager::~AssetsFileSizeCacheManager()
{
    flush();
}

QUrl AssetsFileSizeCacheManager::cacheFileURL()
{
    const QString caches = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return QUrl::fromLocalFile(caches + QStringLiteral("/cache.json"));
}

std::optional<AssetCacheInfo> AssetsFileSizeCacheManager::lookup(const QString &assetIdentifier) const
{
    const auto it = m_cache.constFind(assetIdentifier);
    if (it == m_cache.cend())
        return std::nullopt;
    return *it;
}

void AssetsFileSizeCacheManager::load()
{
    QFile file(m_fileURL.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Sizes of a few thousand photos; anything far beyond that is not our file.
    constexpr qint64 sizeLimit = 256LL * 1024 * 1024;
    if (file.size() > sizeLimit)
        return;
    const QByteArray bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    // Like a strict decoder: one bad entry and nothing of the file is used.
    QHash<QString, AssetCacheInfo> decoded;
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!it.value().isObject())
            return;
        auto info = AssetCacheInfo::fromJson(it.value().toObject());
        if (!info)
            return;
        decoded.insert(it.key(), *info);
    }
    m_cache = std::move(decoded);
}

bool AssetsFileSizeCacheManager::save(const QString &path, const QHash<QString, AssetCacheInfo> &cache)
{
    // Inserted in key order, each entry lands at the end of the object instead of moving the
    // ones after it: linear rather than quadratic in the number of sizes.
    QStringList keys = cache.keys();
    keys.sort();
    QJsonObject object;
    for (const QString &key : std::as_const(keys))
        object.insert(key, cache.value(key).toJson());
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    if (!PrivateFiles::makeFolder(QFileInfo(path).absolutePath()))
        return false;
    // Written beside it and renamed over it: the file is the old one or the new one, never a
    // truncated one. It names the user's photos: for the user alone.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !PrivateFiles::restrict(file.handle()))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void AssetsFileSizeCacheManager::startWrite()
{
    // One write at a time; stores made meanwhile go with the next one.
    if (m_writing.isRunning()) {
        m_writeTimer.start();
        return;
    }
    if (!m_unwritten)
        return;
    m_unwritten = false;
    // A copy of the map that shares its data until the next store changes it.
    m_writing = QtConcurrent::run(&m_writer, [path = m_fileURL.toLocalFile(), snapshot = m_cache] {
        return save(path, snapshot);
    });
}

void AssetsFileSizeCacheManager::flush()
{
    m_writeTimer.stop();
    m_writing.waitForFinished();
    // Here rather than on the writer: this also runs while the process exits.
    if (m_unwritten) {
        m_unwritten = false;
        (void)save(m_fileURL.toLocalFile(), m_cache);
    }
}

void AssetsFileSizeCacheManager::store(const LibraryAsset &asset, qint64 size)
{
    if (size <= 0 || asset.isNull())
        return;
    QDateTime date = asset.modificationDate();
    if (!date.isValid())
        date = asset.creationDate();
    if (!date.isValid())
        date = QDateTime::currentDateTimeUtc();
    const QString identifier = asset.localIdentifier();
    m_cache.insert(identifier, AssetCacheInfo{identifier, date, size});
    m_unwritten = true;
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
}
