/*
 * Converts one size record to and from JSON, with dates written as seconds counted from 2001. Both
 * directions use the same offset through a pair of helpers, and fromJson rejects a doubtful record
 * instead of repairing it.
 */
#include "core/assets/AssetCacheInfo.h"

#include <QJsonValue>
#include <cmath>

namespace {
// 2001-01-01 00:00:00 UTC in milliseconds since 1970.
constexpr qint64 referenceEpochMSecs = 978307200000LL;
}

double AssetCacheInfo::referenceSeconds(const QDateTime &date)
{
    // Subtracted as integers before dividing, so milliseconds survive as the fraction:
    // 978307201500 gives 1.5.
    return double(date.toMSecsSinceEpoch() - referenceEpochMSecs) / 1000.0;
}

QDateTime AssetCacheInfo::fromReferenceSeconds(double seconds)
{
    // Rounded rather than truncated, since a product falling just below a whole millisecond would
    // otherwise lose one.
    return QDateTime::fromMSecsSinceEpoch(referenceEpochMSecs + qint64(std::llround(seconds * 1000.0)), Qt::UTC);
}

QJsonObject AssetCacheInfo::toJson() const
{
    return QJsonObject{
        {QStringLiteral("assetIdentifier"), assetIdentifier},
        {QStringLiteral("assetLastUpdateDate"), referenceSeconds(assetLastUpdateDate)},
        {QStringLiteral("assetFileSize"), assetFileSize},
    };
}

std::optional<AssetCacheInfo> AssetCacheInfo::fromJson(const QJsonObject &object)
{
    const QJsonValue identifier = object.value(QStringLiteral("assetIdentifier"));
    const QJsonValue date = object.value(QStringLiteral("assetLastUpdateDate"));
    const QJsonValue size = object.value(QStringLiteral("assetFileSize"));
    if (!identifier.isString() || !date.isDouble() || !size.isDouble())
        return std::nullopt;
    // Bounded below before conversion: 1e12 seconds is 1e15 ms, which fits in 64 bits.
    const double seconds = date.toDouble();
    const double bytes = size.toDouble();
    // An integer byte count that a 64-bit integer holds exactly.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e12 || bytes != std::floor(bytes) || bytes < 0 || bytes > 9.007199254740992e15)
        return std::nullopt;
    return AssetCacheInfo{identifier.toString(), fromReferenceSeconds(seconds), qint64(bytes)};
}
