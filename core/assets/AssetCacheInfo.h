#pragma once
// One remembered photo size, as stored in "cache.json".

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

struct AssetCacheInfo
{
    QString assetIdentifier;
    // The photo's modification date, else its creation date, else the moment it was stored.
    QDateTime assetLastUpdateDate;
    qint64 assetFileSize = 0;   // always > 0

    // Members "assetIdentifier", "assetLastUpdateDate" (seconds since 2001-01-01 00:00:00 UTC,
    // a double) and "assetFileSize" (an integer).
    [[nodiscard]] QJsonObject toJson() const;
    // None unless all three members are present with the right kinds.
    [[nodiscard]] static std::optional<AssetCacheInfo> fromJson(const QJsonObject &object);

    // Seconds since 2001-01-01 00:00:00 UTC, the reference date of the file format.
    [[nodiscard]] static double referenceSeconds(const QDateTime &date);
    [[nodiscard]] static QDateTime fromReferenceSeconds(double seconds);

    friend bool operator==(const AssetCacheInfo &, const AssetCacheInfo &) = default;
};
