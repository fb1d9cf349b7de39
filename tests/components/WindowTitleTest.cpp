#include "components/WindowTitle.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A presented screen: a sheet or a cover, named by its changing title.
class PresentedScreen : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY titleChanged)
public:
    explicit PresentedScreen(QString title) : m_title(std::move(title)) {}
    void rename(const QString &title) { setProperty("title", title); }
Q_SIGNALS:
    void titleChanged();
private:
    QString m_title;
};

TEST(WindowTitle, NamesTheScreenOnTop)
{
    auto *window = WindowTitle::shared();
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin"));

    PresentedScreen picker(QStringLiteral("All Photos"));
    auto compression = std::make_unique<PresentedScreen>(QStringLiteral("Compress 12 Photos"));
    window->present(&picker);
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin — All Photos"));
    window->present(compression.get());
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin — Compress 12 Photos"));

    // The screen on top renames itself as its run goes on; one below does not show.
    QSignalSpy changed(window, &WindowTitle::titleChanged);
    compression->rename(QStringLiteral("Compressing"));
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin — Compressing"));
    picker.rename(QStringLiteral("Holiday"));
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin — Compressing"));
    EXPECT_EQ(changed.count(), 1);

    // Closing, or going away unclosed, hands the title back to the screen below.
    compression.reset();
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin — Holiday"));
    window->dismiss(&picker);
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin"));

    // A screen with no title of its own leaves the application's name.
    PresentedScreen untitled{QString()};
    window->present(&untitled);
    EXPECT_EQ(window->title(), QStringLiteral("Pelorin"));
    window->dismiss(&untitled);
}

} // namespace

#include "WindowTitleTest.moc"
