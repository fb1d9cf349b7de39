/*
 * Checks the shared configuration: what the shipped JSON supplies, how store links are built from
 * the base address, and what load() does with bad input. The tests use one process-wide object, so
 * the one that loads other data has to put the shipped data back before it ends.
 */
#include "components/AppConfiguration.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(AppConfigurationTest, ShipsSupportAddressStoreAndAnEmptyList)
{
    auto *config = AppConfiguration::shared();
    EXPECT_FALSE(config->supportEmail().isEmpty());
    EXPECT_TRUE(config->storeBaseAddress().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(config->productPage().isValid());
    EXPECT_TRUE(config->moreApps().isEmpty());
}

TEST(AppConfigurationTest, StorePageStaysBelowTheBaseAddress)
{
    auto *config = AppConfiguration::shared();
    const QString base = config->storeBaseAddress();
    EXPECT_EQ(config->storePage(QStringLiteral("app.example.One")).toString(), base + QStringLiteral("app.example.One"));
    // Identifiers are encoded, so they cannot climb out of the base or add a query.
    EXPECT_EQ(config->storePage(QStringLiteral("../x?y#z")).toString(QUrl::FullyEncoded),
              base + QStringLiteral("..%2Fx%3Fy%23z"));
    // An empty identifier gives an empty URL, not the bare base address.
    EXPECT_TRUE(config->storePage(QString()).isEmpty());
}

TEST(AppConfigurationTest, MalformedEntriesAreLeftOut)
{
    AppConfiguration *config = AppConfiguration::shared();
    const QVariantList before = config->moreApps();
    QSignalSpy changed(config, &AppConfiguration::moreAppsChanged);
    config->load(R"({"storeBaseAddress": "https://store.example/", "moreApps": [
        {"id": "app.one", "icon": "AppIconPreview", "title": "One", "detail": "First"},
        {"title": "no identifier"}, 42]})");
    // Of three entries one survives: the second has no id and 42 is not an object. The list still
    // changes just once.
    ASSERT_EQ(config->moreApps().size(), 1);
    EXPECT_EQ(config->moreApps().constFirst().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("One"));
    EXPECT_EQ(changed.count(), 1);

    config->load("not json");
    EXPECT_TRUE(config->moreApps().isEmpty());
    // Unreadable JSON clears the base address too, so no link can be built.
    EXPECT_TRUE(config->storePage(QStringLiteral("app.one")).isEmpty());

    QFile shipped(QStringLiteral(":/qt/qml/Pelorin/data/AppConfiguration.json"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    config->load(shipped.readAll());
    EXPECT_EQ(config->moreApps(), before);
}

} // namespace
