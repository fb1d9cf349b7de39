/*
 * Loads the bundled JSON once and offers its values to C++ and QML through one shared object. The
 * constructor calls load, which fills the plain fields and passes the product list to setMoreApps;
 * storePage later builds addresses from the loaded base.
 */
#include "components/AppConfiguration.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>

AppConfiguration *AppConfiguration::shared()
{
    // Created on first use and parented to the application object, which should exist by then.
    static auto *instance = new AppConfiguration(QCoreApplication::instance());
    return instance;
}

AppConfiguration *AppConfiguration::create(QQmlEngine *, QJSEngine *)
{
    auto *instance = shared();
    // C++ code uses this same object, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

AppConfiguration::AppConfiguration(QObject *parent)
    : QObject(parent)
{
    QFile file(QStringLiteral(":/qt/qml/Pelorin/data/AppConfiguration.json"));
    if (file.open(QIODevice::ReadOnly))
        load(file.readAll());
}

void AppConfiguration::load(const QByteArray &json)
{
    // Malformed JSON yields an empty object, which leaves the strings and the list empty.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    m_supportEmail = root.value(QLatin1String("supportEmail")).toString();
    m_storeBaseAddress = root.value(QLatin1String("storeBaseAddress")).toString();
    m_productId = root.value(QLatin1String("productId")).toString();
    QVariantList products;
    const QJsonArray list = root.value(QLatin1String("moreApps")).toArray();
    for (const auto &entry : list) {
        const QJsonObject o = entry.toObject();
        const QString id = o.value(QLatin1String("id")).toString();
        // An entry without an id, or one that is not an object, is skipped.
        if (id.isEmpty())
            continue;
        products.append(QVariantMap{
            {QStringLiteral("id"), id},
            {QStringLiteral("icon"), o.value(QLatin1String("icon")).toString()},
            {QStringLiteral("title"), o.value(QLatin1String("title")).toString()},
            {QStringLiteral("detail"), o.value(QLatin1String("detail")).toString()},
        });
    }
    setMoreApps(products);
}

void AppConfiguration::setMoreApps(const QVariantList &products)
{
    // An equal list emits no signal, so bindings are not evaluated again for nothing.
    if (m_moreApps == products)
        return;
    m_moreApps = products;
    Q_EMIT moreAppsChanged();
}

QUrl AppConfiguration::storePage(const QString &productId) const
{
    // The identifier is appended with no separator, so the base must end with its own.
    if (productId.isEmpty() || m_storeBaseAddress.isEmpty())
        return {};
    // The identifier is percent-encoded, so it can only ever name a page below the base.
    const QUrl url = QUrl::fromEncoded(m_storeBaseAddress.toUtf8() + QUrl::toPercentEncoding(productId),
                                       QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return {};
    return url;
}

#include "moc_AppConfiguration.cpp"
