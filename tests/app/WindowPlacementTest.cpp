#include "app/WindowPlacement.h"
#include "support/TestEnvironment.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using WindowPlacement::Placement;

const QSize minimum(390, 560);

// The default fits the screen's free area with room for the frame, and the layout it gives
// follows the width: tablet (700 and wider) where there is room, phone on a narrow screen.
TEST(WindowPlacement, TheDefaultFitsTheScreen)
{
    const struct {
        QSize available;
        QSize expected;
    } cases[] = {
        {{1366, 736}, {1024, 672}},    // a 1366 x 768 laptop under a top bar
        {{1366, 768}, {1024, 704}},
        {{1920, 1048}, {1024, 768}},
        {{720, 1240}, {672, 768}},     // a narrow portrait screen: the phone layout
        {{400, 500}, {390, 560}},      // never below the minimum
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowPlacement::defaultSize(c.available, minimum), c.expected) << c.available.width() << "x" << c.available.height();
}

TEST(WindowPlacement, TheSavedPlaceIsKeptWhileAScreenStillShowsIt)
{
    const QRect laptop(0, 32, 1366, 736);
    const QRect monitor(1366, 0, 1920, 1080);
    const struct {
        std::optional<Placement> saved;
        QList<QRect> screens;
        Placement expected;
    } cases[] = {
        // Kept as left, maximised or not.
        {Placement{{100, 80, 800, 600}, false}, {laptop}, {{100, 80, 800, 600}, false}},
        {Placement{{1500, 100, 1200, 900}, true}, {laptop, monitor}, {{1500, 100, 1200, 900}, true}},
        // On the monitor that is gone: the default on the laptop, still maximised.
        {Placement{{1500, 100, 1200, 900}, true}, {laptop}, {{171, 64, 1024, 672}, true}},
        // Larger than any screen now, or smaller than the minimum: the default.
        {Placement{{0, 32, 1600, 900}, false}, {laptop}, {{171, 64, 1024, 672}, false}},
        {Placement{{0, 32, 200, 200}, false}, {laptop}, {{171, 64, 1024, 672}, false}},
        // Its title bar above the screen's top: out of reach.
        {Placement{{100, 0, 800, 600}, false}, {laptop}, {{171, 64, 1024, 672}, false}},
        {std::nullopt, {laptop}, {{171, 64, 1024, 672}, false}},
    };
    for (const auto &c : cases) {
        const Placement placed = WindowPlacement::initial(c.saved, c.screens, minimum);
        EXPECT_EQ(placed.geometry, c.expected.geometry);
        EXPECT_EQ(placed.maximized, c.expected.maximized);
    }
}

TEST(WindowPlacement, IsRememberedPerUser)
{
    TestEnvironment::clearPreferences();
    EXPECT_FALSE(WindowPlacement::load().has_value());
    WindowPlacement::save({{40, 50, 900, 700}, true});
    const auto loaded = WindowPlacement::load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->geometry, QRect(40, 50, 900, 700));
    EXPECT_TRUE(loaded->maximized);
}

// The real window: where the user puts it is written a moment after, a maximised window keeps
// the size it returns to, and the next start opens there.
TEST(WindowPlacement, TheWindowRemembersWhereItWasLeft)
{
    TestEnvironment::clearPreferences();
    QQuickWindow window;
    window.setMinimumSize(minimum);
    WindowPlacement::showAndRemember(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize opened = window.size();
    EXPECT_GE(opened.width(), minimum.width());

    const QRect placed(30, 40, 800, 620);
    window.setGeometry(placed);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto saved = WindowPlacement::load();
        return saved && saved->geometry == placed;
    }, 3000));
    EXPECT_FALSE(WindowPlacement::load()->maximized);

    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowPlacement::load()->maximized; }, 3000));
    EXPECT_EQ(WindowPlacement::load()->geometry, placed);
}

} // namespace
