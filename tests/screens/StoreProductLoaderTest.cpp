/*
 * Checks that the loader handles one product at a time, and what follows each answer: an available
 * product is shown until dismissed, an unavailable one opens its web page. PendingStore keeps the
 * loader's callback, so a test can act between the request and the answer. FakeUrlOpener records
 * the pages that would have opened.
 */
#include "components/AppConfiguration.h"
#include "screens/settings/StoreProductLoader.h"
#include "support/FakeUrlOpener.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A store that answers only when the test says so.
class PendingStore : public StoreProductLoader::Source
{
public:
    QStringList requested;
    // Holds one callback only; a second load before answer() would overwrite the first.
    std::function<void(bool)> pending;

    void load(const QString &id, std::function<void(bool)> done) override
    {
        requested << id;
        pending = std::move(done);
    }
    // Emptied before the call, so a load started from inside the callback keeps its own. With
    // nothing pending, the call throws std::bad_function_call.
    void answer(bool available) { std::exchange(pending, {})(available); }
};

TEST(StoreProductLoaderTest, DoubleTapWhileLoadingLoadsOnce)
{
    FakeUrlOpener opener;
    PendingStore store;
    StoreProductLoader loader;
    loader.setSource(&store);

    loader.load(QStringLiteral("app.one"));
    loader.load(QStringLiteral("app.one"));
    // A different product is dropped as well, not queued: only the later tap brings the count to
    // 2.
    loader.load(QStringLiteral("app.two"));
    EXPECT_TRUE(loader.loading());
    EXPECT_EQ(store.requested, QStringList{QStringLiteral("app.one")});

    // Unavailable in the application: the web page opens instead, once.
    store.answer(false);
    EXPECT_FALSE(loader.loading());
    EXPECT_TRUE(loader.product().isEmpty());
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.constFirst(), AppConfiguration::shared()->storePage(QStringLiteral("app.one")));

    // Once done, a new tap loads again.
    loader.load(QStringLiteral("app.two"));
    EXPECT_EQ(store.requested.size(), 2);
}

TEST(StoreProductLoaderTest, ShownSheetBlocksLoadsUntilDismissed)
{
    FakeUrlOpener opener;
    PendingStore store;
    StoreProductLoader loader;
    loader.setSource(&store);
    QSignalSpy productChanged(&loader, &StoreProductLoader::productChanged);

    loader.load(QStringLiteral("app.one"));
    store.answer(true);
    EXPECT_EQ(loader.product(), QStringLiteral("app.one"));
    EXPECT_TRUE(opener.opened.isEmpty());

    loader.load(QStringLiteral("app.two"));
    EXPECT_EQ(store.requested.size(), 1);

    loader.dismissProduct();
    EXPECT_TRUE(loader.product().isEmpty());
    // One change for showing and one for dismissing; the blocked load adds none.
    EXPECT_EQ(productChanged.count(), 2);
    loader.load(QStringLiteral("app.two"));
    EXPECT_EQ(store.requested.size(), 2);
}

TEST(StoreProductLoaderTest, AnswerAfterTheScreenIsGoneIsIgnored)
{
    FakeUrlOpener opener;
    PendingStore store;
    auto loader = std::make_unique<StoreProductLoader>();
    loader->setSource(&store);
    loader->load(QStringLiteral("app.one"));
    loader.reset();
    // The store still holds the callback of a destroyed loader. False is the answer that would
    // open a web page if the loader were alive.
    store.answer(false);
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(StoreProductLoaderTest, DesktopStoreFallsBackToTheWebPage)
{
    FakeUrlOpener opener;
    StoreProductLoader loader;
    loader.load(QStringLiteral("app.one"));
    EXPECT_TRUE(loader.loading());
    // No source was set, so the loader's own one answers, and not at once. The wait ends after
    // about half a second at the latest.
    for (int i = 0; i < 100 && loader.loading(); ++i)
        QTest::qWait(5);
    EXPECT_FALSE(loader.loading());
    EXPECT_EQ(opener.opened.size(), 1);
}

} // namespace
