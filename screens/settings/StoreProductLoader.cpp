/*
 * Passes a product identifier to a source and acts on its later answer: an available product is
 * published for the sheet to show, while an unavailable one has its store page opened if there is
 * one. The loading flag and the shown product together turn away further requests until the answer
 * has come and the sheet is dismissed.
 */
#include "screens/settings/StoreProductLoader.h"

#include "components/AppConfiguration.h"
#include "platform/services/UrlOpener.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {
class DesktopStore : public StoreProductLoader::Source
{
public:
    void load(const QString &, std::function<void(bool)> done) override
    {
        // Answered on the next turn of the event loop, as a real store would answer later.
        QTimer::singleShot(0, QCoreApplication::instance(), [done] { done(false); });
    }
};

DesktopStore &desktopStore()
{
    static DesktopStore store;
    return store;
}
} // namespace

StoreProductLoader::StoreProductLoader(QObject *parent)
    : QObject(parent)
    , m_source(&desktopStore())
{
}

void StoreProductLoader::setSource(Source *source)
{
    // The source is borrowed and never deleted here; null brings back the built-in one.
    m_source = source ? source : &desktopStore();
}

void StoreProductLoader::load(const QString &id)
{
    if (m_loading || !m_product.isEmpty() || id.isEmpty())
        return;
    setLoading(true);
    // The answer may come after this loader is destroyed; the guarded pointer is then null and the
    // callback does nothing.
    QPointer<StoreProductLoader> self(this);
    m_source->load(id, [self, id](bool available) {
        if (self)
            self->finish(id, available);
    });
}

void StoreProductLoader::finish(const QString &id, bool available)
{
    if (available) {
        m_product = id;
        Q_EMIT productChanged();
    } else {
        const QUrl page = AppConfiguration::shared()->storePage(id);
        if (!page.isEmpty())
            UrlOpener::shared()->open(page);
    }
    setLoading(false);
}

void StoreProductLoader::dismissProduct()
{
    if (m_product.isEmpty())
        return;
    m_product.clear();
    Q_EMIT productChanged();
}

void StoreProductLoader::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

#include "moc_StoreProductLoader.cpp"
