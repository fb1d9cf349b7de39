#pragma once
// Shows a product of the more-apps list: in an in-application store sheet where the platform
// has one, else on the store's web page. A second tap while one is loading or shown does nothing.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

class StoreProductLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString product READ product NOTIFY productChanged)

public:
    // Where store sheets come from. Desktops have no in-application store, so the default
    // source always answers "unavailable" and the web page opens.
    class Source
    {
    public:
        virtual ~Source() = default;
        // Calls `done` exactly once, later, with whether the sheet for `id` can be shown.
        virtual void load(const QString &id, std::function<void(bool)> done) = 0;
    };

    explicit StoreProductLoader(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    // The identifier of the product whose store sheet is up; empty when none.
    [[nodiscard]] QString product() const { return m_product; }

    Q_INVOKABLE void load(const QString &id);
    // The store sheet finished or was swiped away.
    Q_INVOKABLE void dismissProduct();

    void setSource(Source *source);

Q_SIGNALS:
    void loadingChanged();
    void productChanged();

private:
    void finish(const QString &id, bool available);
    void setLoading(bool loading);

    Source *m_source;
    bool m_loading = false;
    QString m_product;
};
