#include "components/SymbolTable.h"
#include "platform/services/GuiEnvironment.h"

#include <QIcon>
#include <gtest/gtest.h>

namespace {

// A typo in the table would leave a blank where a symbol belongs.
TEST(SymbolTableTest, EveryMappedSymbolExistsInTheIconTheme)
{
    GuiEnvironment::prepare();
    const auto symbols = SymbolTable::symbols();
    ASSERT_FALSE(symbols.isEmpty());
    for (const QString &symbol : symbols) {
        const QString name = SymbolTable::themeName(symbol);
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << symbol.toStdString() << " -> " << name.toStdString();
    }
    EXPECT_TRUE(SymbolTable::themeName(QStringLiteral("no.such.symbol")).isEmpty());
}

// The symbols the theme lacks are drawn: each has a shape inside its box, and none is also
// given a theme icon that would be drawn instead.
TEST(SymbolTableTest, DrawnSymbolsFillTheirBoxAndHaveNoThemeIcon)
{
    const auto drawn = SymbolTable::drawnSymbols();
    EXPECT_TRUE(drawn.contains(QStringLiteral("arrow.forward")));
    EXPECT_TRUE(drawn.contains(QStringLiteral("hand.raised")));
    for (const char *symbol : {"arrow.right", "plus.magnifyingglass", "hand.tap", "xmark"})
        EXPECT_TRUE(drawn.contains(QString::fromLatin1(symbol))) << symbol;
    for (const QString &symbol : drawn) {
        const QRectF bounds = SymbolTable::drawing(symbol).boundingRect();
        EXPECT_TRUE(QRectF(0, 0, 24, 24).contains(bounds)) << symbol.toStdString();
        EXPECT_GT(bounds.width(), 12) << symbol.toStdString();
        EXPECT_GT(bounds.height(), 12) << symbol.toStdString();
        EXPECT_TRUE(SymbolTable::themeName(symbol).isEmpty()) << symbol.toStdString();
    }
    EXPECT_TRUE(SymbolTable::drawing(QStringLiteral("checkmark")).isEmpty());
}

} // namespace
