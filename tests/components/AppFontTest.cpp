// The application font as the screens get it from AppFont.

#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The glyphs a line of text is drawn with, in order.
QList<quint32> glyphsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun &run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

// Inter's contextual alternates draw an x between digits as a multiplication sign; pixel sizes
// written "4032x3024" must show the letter.
TEST(AppFontTest, PlainFontShowsTheLetterXBetweenDigits)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Pelorin
        QtObject {
            property font shaped: AppFont.of(16, Font.Bold)
            property font plain: AppFont.plain(16, Font.Bold)
        })", QUrl());
    std::unique_ptr<QObject> fonts(component.create());
    ASSERT_TRUE(fonts) << component.errorString().toStdString();
    const QFont plain = fonts->property("plain").value<QFont>();
    const QFont shaped = fonts->property("shaped").value<QFont>();
    ASSERT_EQ(QRawFont::fromFont(plain).familyName(), QStringLiteral("Inter"));
    EXPECT_EQ(plain.family(), shaped.family());
    EXPECT_EQ(plain.weight(), shaped.weight());

    const QString size = QStringLiteral("4032x3024");
    const quint32 letter = QRawFont::fromFont(plain).glyphIndexesForString(QStringLiteral("x")).value(0);
    const QList<quint32> plainGlyphs = glyphsOf(size, plain);
    ASSERT_EQ(plainGlyphs.size(), size.size());
    EXPECT_EQ(plainGlyphs[4], letter);
    // Shaped as usual, the letter is replaced: what the plain font is for.
    const QList<quint32> shapedGlyphs = glyphsOf(size, shaped);
    ASSERT_EQ(shapedGlyphs.size(), size.size());
    EXPECT_NE(shapedGlyphs[4], letter);
}

} // namespace
