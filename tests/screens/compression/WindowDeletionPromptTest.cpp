// The window's deletion question: one at a time, always answered, and in a real removal.

#include "support/CompressionModelFixture.h"
#include "screens/compression/ScreenHarness.h"

#include "app/WindowDeletionPrompt.h"
#include "core/compression/CompressionModel.h"

#include <QObject>
#include <QSignalSpy>

namespace {

TEST(WindowDeletionPromptTest, QuestionsWaitTheirTurnAndAreAlwaysAnswered)
{
    // The prompt is shared by the whole process. This test needs it without a dialog at the start
    // and leaves it that way by destroying its own.
    auto *prompt = WindowDeletionPrompt::shared();
    // Default-constructed assets will do, as the checks depend on how many there are.
    QList<LibraryAsset> three(3), one(1);
    std::vector<int> answers;   // 1 yes, 0 no, in the order answered

    // Without a window to ask in, the answer is no at once.
    prompt->confirmDeletion(three, [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(answers, std::vector<int>{0});
    answers.clear();

    // A bare QObject can stand for the dialog, because the test uses just its lifetime and calls
    // answer() itself.
    auto dialog = std::make_unique<QObject>();
    prompt->attachDialog(dialog.get());
    // Each question records its own pair of numbers, so the final list shows which question was
    // answered as well as how.
    prompt->confirmDeletion(three, [&](bool yes) { answers.push_back(yes ? 1 : 0); });
    prompt->confirmDeletion(one, [&](bool yes) { answers.push_back(yes ? 11 : 10); });
    prompt->confirmDeletion(one, [&](bool yes) { answers.push_back(yes ? 21 : 20); });
    EXPECT_TRUE(prompt->pending());
    EXPECT_EQ(prompt->count(), 3);
    EXPECT_EQ(prompt->title(), QStringLiteral("Allow Pelorin to delete these 3 photos?"));
    EXPECT_EQ(prompt->message(), QStringLiteral("3 photos will be moved to the Trash."));
    prompt->answer(true);
    // Two questions are still unanswered but the count is 1: it counts the photos in the open
    // question, not the questions waiting.
    EXPECT_EQ(prompt->count(), 1);
    EXPECT_EQ(prompt->title(), QStringLiteral("Allow Pelorin to delete this photo?"));
    // Refusing the second question opens the third, which is the one left open when the dialog
    // goes.
    prompt->answer(false);
    // The window goes away with a question open: it is refused.
    dialog.reset();
    EXPECT_FALSE(prompt->pending());
    EXPECT_EQ(answers, (std::vector<int>{1, 10, 20}));
    prompt->answer(true);   // nothing open: ignored
    EXPECT_EQ(answers.size(), 3u);
}

// Runs the removal twice with real files, refusing first and then confirming. Each pass builds its
// own library, since a confirmed removal deletes the files.
TEST(WindowDeletionPromptTest, TheAlertDecidesARealRemoval)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        TestPhotoLibrary library;
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a.jpg")));
        TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("b.jpg")));
        auto lib = library.open();
        lib->setDeletionPrompt(WindowDeletionPrompt::forLibrary());
        auto model = std::make_shared<CompressionModel>(lib, library.assetsByName());
        QCoro::waitFor(model->compress());
        QCoro::waitFor(model->save(true));
        // The removal below starts from this state: compressed copies saved, originals still in
        // place.
        ASSERT_EQ(model->notice(), CompressionModel::Notice::savedBeforeRemoval);

        ScreenHarness harness;
        // The dialog must exist before the removal asks, because a question with no dialog
        // attached is refused at once.
        auto *window = harness.show("Window { DeletionConfirmationDialog { objectName: \"deletionAlert\" } }");
        ASSERT_TRUE(window);
        // Not awaited here: the task can't finish until the click below has answered the question.
        auto removal = model->removeOriginals();
        auto *alert = harness.find<QObject>("deletionAlert");
        ASSERT_TRUE(alert);
        ASSERT_TRUE(ScreenHarness::waitFor([&] { return alert->property("opened").toBool(); }));
        EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Allow Pelorin to delete these 2 photos?"));
        // "Don't Allow" is the first button, "Delete" the second.
        auto *button = harness.find(confirm ? "alertAction1" : "alertAction0");
        ASSERT_TRUE(button);
        // The click takes window coordinates, so the button's centre is mapped to the scene first.
        QTest::mouseClick(window, Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        // The files are looked at once the task is done; checking right after the click could be
        // too early.
        ASSERT_TRUE(ScreenHarness::waitFor([&] { return removal.isReady(); }));
        const bool aLeft = QFile::exists(library.pathInRoot(QStringLiteral("a.jpg")));
        const bool bLeft = QFile::exists(library.pathInRoot(QStringLiteral("b.jpg")));
        EXPECT_EQ(aLeft, !confirm);
        EXPECT_EQ(bLeft, !confirm);
    }
}

} // namespace
