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

} // namespace
