#pragma once
// Values kept outside the code, in one resource file: the support address, the store's
// product-page address and the list of the maker's other applications.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class AppConfiguration : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString storeBaseAddress READ storeBaseAddress CONSTANT)
    Q_PROPERTY(QUrl productPage READ productPage CONSTANT)
    Q_PROPERTY(QVariantList moreApps READ moreApps NOTIFY moreAppsChanged)

public:
    static AppConfiguration *shared();
    static AppConfiguration *create(QQmlEngine *, QJSEngine *);

    // Parses the file's JSON; missing or malformed entries are left out.
    void load(const QByteArray &json);

    [[nodiscard]] QString supportEmail() const { return m_supportEmail; }
    [[nodiscard]] QString storeBaseAddress() const { return m_storeBaseAddress; }
    [[nodiscard]] QUrl productPage() const { return storePage(m_productId); }
    // Each entry: {id, icon, title, detail}.
    [[nodiscard]] QVariantList moreApps() const { return m_moreApps; }
    void setMoreApps(const QVariantList &products);

    // The store's web page of a product: the base address followed by the identifier. Empty
    // when the identifier is empty or the result is not an http(s) address.
    [[nodiscard]] QUrl storePage(const QString &productId) const;

Q_SIGNALS:
    void moreAppsChanged();

private:
    explicit AppConfiguration(QObject *parent);

    QString m_supportEmail;
    QString m_storeBaseAddress;
    QString m_productId;
    QVariantList m_moreApps;
};
