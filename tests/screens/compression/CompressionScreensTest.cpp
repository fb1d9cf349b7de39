// The compression screen and the results over real runs of the compression model in a window.

#include "support/CompressionModelFixture.h"
#include "screens/compression/ScreenHarness.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/photolibrary/ImageManager.h"
#include "platform/services/Announcements.h"
#include "platform/services/ReduceMotion.h"
#include "platform/services/ReviewPrompt.h"
#include "screens/compression/CompressionSession.h"

#include <QAccessible>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJSValue>
#include <QPointer>
#include <QQmlListReference>
#include <QSignalSpy>
#include <QThreadPool>
#include <mutex>

namespace {

// Shows the compression screen, the results and the cover that holds them in a window, over a
// model that really compresses generated pictures. A test writes files into a test library, makes
// a model from them, and hands it to a QML window as an initial property. It then reaches items by
// object name and reads their properties. Calling compress() before the window is shown gives the
// screen finished outcomes to reveal, while calling it afterwards lets the screen follow the run.
// Animated states are polled with a time limit, and elapsed timers check that they did not come
// too early.
const QByteArray compressionWindow = R"(
    Window {
        property var theModel
        CompressionView { objectName: "screen"; anchors.fill: parent; model: theModel }
    })";

// Gives each test its own library, model and harness. Members are destroyed in reverse order, so
// the model goes before the library its photos came from.
class CompressionScreensTest : public ::testing::Test
{
protected:
    // The setting lives in a shared object that outlasts a single test, so it is put back both
    // before and after each one.
    void SetUp() override { ReduceMotion::shared()->setEnabled(false); }
    void TearDown() override
    {
        // The window goes while the model is still alive, because its QML was given a plain
        // pointer that does not keep the model.
        harness.window.reset();
        ReduceMotion::shared()->setEnabled(false);
    }

    // Writes the shrinking photos as a0.jpg, a1.jpg and so on, and the others as b0.png onwards.
    // Sorted by name the JPEGs come first, so makeModel(1, 1) puts the shrinking photo in tile0
    // and the other in tile1. `secondSize` applies to a1.jpg alone; its default is an invalid
    // QSize, which leaves all photos at `size`.
    void makeModel(int shrinking, int unchanged = 0, QSize size = {320, 240}, QSize secondSize = {})
    {
        for (int i = 0; i < shrinking; ++i)
            TestPhotoLibrary::writeLargeJpeg(library.pathInRoot(QStringLiteral("a%1.jpg").arg(i)),
                                             i == 1 && secondSize.isValid() ? secondSize : size);
        for (int i = 0; i < unchanged; ++i)
            TestPhotoLibrary::writeUnshrinkablePhoto(library.pathInRoot(QStringLiteral("b%1.png").arg(i)));
        library.open();
        model = CompressionSession::makeModel(library.assetsByName());
    }

    QQuickItem *showCompression(QSize size = {430, 932})
    {
        // A window that cannot be shown gives a null screen, which callers assert on before they
        // look anything up.
        if (!harness.show(compressionWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}, size))
            return nullptr;
        return harness.find("screen");
    }

    // Presses an alert's button the way a click does.
    static void press(QObject *alert, int action)
    {
        // `action` counts from zero in the order the alert lists its buttons. A failed ASSERT here
        // returns from this function only, so the calling test carries on to its own checks.
        QQmlListReference actions(alert, "actions");
        ASSERT_GT(actions.count(), action);
        QMetaObject::invokeMethod(alert, "trigger", Q_ARG(QVariant, QVariant::fromValue(actions.at(action))));
    }

    TestPhotoLibrary library;
    std::shared_ptr<CompressionModel> model;
    ScreenHarness harness;
};

TEST_F(CompressionScreensTest, BubbleStaysUntilThreeQuartersOfASecondAfterTheLastMove)
{
    makeModel(1);
    auto *screen = showCompression();
    ASSERT_TRUE(screen);
    auto *quality = harness.find("qualitySlider");
    auto *slider = harness.find("slider");
    auto *bubble = harness.find("bubble");
    ASSERT_TRUE(quality && slider && bubble);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.window.get()));
    // Key presses go to the item with focus, so the slider needs it before the first one.
    slider->forceActiveFocus();
    EXPECT_FALSE(quality->property("showsValue").toBool());

    QTest::keyClick(harness.window.get(), Qt::Key_Left);
    EXPECT_TRUE(quality->property("showsValue").toBool());
    EXPECT_DOUBLE_EQ(bubble->opacity(), 1);   // at once, not faded in
    // The slider counts in percent and the model in fractions: 79 on the bubble is 0.79 in the
    // model.
    EXPECT_FLOAT_EQ(model->quality(), 0.79f);
    EXPECT_EQ(quality->property("valueText").toString(), QStringLiteral("79"));
    // This wait and the 400 ms one below put the next check about 900 ms after the first key. A
    // countdown the second key had not restarted would have ended at 750 ms and hidden the bubble
    // by then.
    QTest::qWait(500);
    QTest::keyClick(harness.window.get(), Qt::Key_Left);
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    // Past 0.75 s after the first move, within 0.75 s of the second: still shown.
    QTest::qWait(400);
    // On a busy machine the wait can overrun, and the bubble may then rightly be gone. The check
    // is made only with at least 50 ms of the 750 to spare.
    if (sinceSecond.elapsed() < 700)
        EXPECT_TRUE(quality->property("showsValue").toBool());
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return !quality->property("showsValue").toBool(); }, 3000));
    // The timer starts just after the key was handled and counts whole milliseconds, so a full 750
    // ms can read as 749.
    EXPECT_GE(sinceSecond.elapsed(), 749);
    // Then it fades out over a fifth of a second rather than vanishing.
    QElapsedTimer fading;
    fading.start();
    EXPECT_GT(bubble->opacity(), 0.5);
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return bubble->opacity() == 0; }, 2000));
    // The fade takes 200 ms, but the timer starts only once polling has noticed that it began,
    // hence the lower bound of 150.
    EXPECT_GE(fading.elapsed(), 150);
    // One tick for each key press; showing and hiding the bubble adds none.
    EXPECT_EQ(harness.haptics.played, (QList<Haptics::Feedback>{Haptics::Feedback::Selection, Haptics::Feedback::Selection}));
}

// Whatever changes the slider, an assistive tool writing its value included, the model gets the
// value and the change is shown and ticked; a press that changes nothing does neither.
TEST_F(CompressionScreensTest, EveryChangeOfTheSliderReachesTheModelAndNothingElseDoes)
{
    makeModel(1);
    ASSERT_TRUE(showCompression());
    auto *quality = harness.find("qualitySlider");
    auto *slider = harness.find("slider");
    ASSERT_TRUE(quality && slider);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.window.get()));
    // Turns on Qt's accessibility support, so that the slider can be driven as an assistive tool
    // would drive it. It is turned off again at the end.
    QAccessible::setActive(true);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(slider);
    ASSERT_TRUE(access && access->valueInterface());

    // Works out the thumb's place anew at each call, because the steps below move it.
    auto handleCentre = [&] {
        auto *handle = slider->property("handle").value<QQuickItem *>();
        return slider->mapToScene(QPointF(handle->x() + handle->width() / 2, slider->height() / 2)).toPoint();
    };
    // Hides the bubble by hand, so that a later check sees whether the next action showed it
    // rather than what an earlier one left behind.
    auto hideBubble = [&] { quality->setProperty("showsValue", false); };

    // Writing through the value interface involves neither mouse nor keyboard, so this fails if
    // only those handlers pass the value on to the model.
    access->valueInterface()->setCurrentValue(50);
    EXPECT_FLOAT_EQ(model->quality(), 0.5f);
    EXPECT_TRUE(quality->property("showsValue").toBool());
    EXPECT_EQ(quality->property("valueText").toString(), QStringLiteral("50"));
    EXPECT_EQ(harness.haptics.played.size(), 1);

    // Pressing and releasing the thumb in place changes nothing.
    hideBubble();
    QTest::mouseClick(harness.window.get(), Qt::LeftButton, {}, handleCentre());
    EXPECT_FLOAT_EQ(model->quality(), 0.5f);
    EXPECT_FALSE(quality->property("showsValue").toBool());
    EXPECT_EQ(harness.haptics.played.size(), 1);

    // A click on the track steps a tenth towards it; the thumb does not jump there.
    const QPoint leftEnd = slider->mapToScene(QPointF(4, slider->height() / 2)).toPoint();
    // From 0.5 a step of a tenth gives 0.4. A jump to the click, four pixels from the left end,
    // would land near the minimum instead.
    QTest::mouseClick(harness.window.get(), Qt::LeftButton, {}, leftEnd);
    EXPECT_NEAR(model->quality(), 0.4, 1e-6);
    EXPECT_EQ(harness.haptics.played.size(), 2);

    // Dragging the thumb moves it continuously, not in whole percent.
    const QPoint from = handleCentre();
    QTest::mousePress(harness.window.get(), Qt::LeftButton, {}, from);
    // Ten moves of 4 pixels and a last one of 1 carry the held thumb 41 pixels to the right, so
    // the slider sees a drag and not a single click.
    for (int dx = 4; dx <= 40; dx += 4)
        QTest::mouseMove(harness.window.get(), from + QPoint(dx, 0));
    QTest::mouseMove(harness.window.get(), from + QPoint(41, 0));
    QTest::mouseRelease(harness.window.get(), Qt::LeftButton, {}, from + QPoint(41, 0));
    EXPECT_GT(model->quality(), 0.45f);
    // Measures how far the value lies from a whole percent. For example 0.4537 is 45.37, which is
    // 0.37 away and passes, while 0.45 stored as a float is off by only about 0.000001 and fails.
    const double percent = model->quality() * 100.0;
    EXPECT_GT(std::abs(percent - std::round(percent)), 1e-3) << percent;

    slider->forceActiveFocus();
    QTest::keyClick(harness.window.get(), Qt::Key_Home);
    // The lowest setting is 1 percent, not 0.
    EXPECT_FLOAT_EQ(model->quality(), 0.01f);
    // The thumb still follows the setting after the assistive tool wrote the slider's value
    // (which is in percent).
    EXPECT_NEAR(slider->property("value").toDouble(), 1, 1e-6);
    QTest::keyClick(harness.window.get(), Qt::Key_End);
    EXPECT_FLOAT_EQ(model->quality(), 1.0f);
    // Counted after the End key that did change the value, so that the second one, which changes
    // nothing, can be seen to add no tick.
    const qsizetype ticks = harness.haptics.played.size();
    QTest::keyClick(harness.window.get(), Qt::Key_End);   // already there
    EXPECT_EQ(harness.haptics.played.size(), ticks);
    QAccessible::setActive(false);
}

TEST_F(CompressionScreensTest, SizeBlockHasLessRoomOnShortScreens)
{
    makeModel(1);
    // The same photo is shown in a window of each height. The strip and the size block are looked
    // up again every time, since they belong to the window on show.
    for (const auto &[height, gap] : {std::pair{700, 10.0}, std::pair{800, 30.0}}) {
        auto *screen = showCompression(QSize(430, height));
        ASSERT_TRUE(screen);
        auto *strip = harness.find("strip");
        auto *block = harness.find("sizeBlock");
        // The positions mean something only after layout, so this waits until the screen has its
        // height and the block has been moved from the top.
        ASSERT_TRUE(ScreenHarness::waitFor([&] { return screen->height() == height && block->y() > 0; }));
        EXPECT_DOUBLE_EQ(block->y() - (strip->y() + strip->height()), gap) << height;
    }
}

TEST_F(CompressionScreensTest, SizeReadsLoadingThenTheTotal)
{
    makeModel(2);
    auto *screen = showCompression();
    ASSERT_TRUE(screen);
    auto *value = harness.find("sizeValue");
    ASSERT_TRUE(value);
    // Read straight after showing, before the waiting below gives the measured size a chance to
    // arrive.
    EXPECT_EQ(value->property("text").toString(), QStringLiteral("Loading"));
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return model->currentSize().has_value(); }));
    // The total depends on the bytes of the generated files, so the test asks only that the
    // placeholder has gone.
    EXPECT_NE(value->property("text").toString(), QStringLiteral("Loading"));
}

TEST_F(CompressionScreensTest, ResolutionLabelOpensInformationOnlyForMixedSizes)
{
    // 320x240 and 240x320 hold the same number of pixels, yet they count as different sizes:
    // orientation matters.
    makeModel(2, 0, {320, 240}, {240, 320});
    auto *screen = showCompression();
    ASSERT_TRUE(screen);
    auto *label = harness.find("resolutionLabel");
    ASSERT_TRUE(label);
    EXPECT_EQ(model->resolutionDescription(), QStringLiteral("(Multiple Sizes)"));
    EXPECT_TRUE(label->property("opensInformation").toBool());
    // Invoking the signal by name stands for a click without needing the label's place in the
    // window.
    QMetaObject::invokeMethod(label, "clicked");
    // Opens the information screen where it exists, and never an empty sheet.
    const bool exists = QFile::exists(QStringLiteral(":/qt/qml/Pelorin/screens/comparison/ResolutionInformationView.qml"));
    EXPECT_EQ(screen->property("showsResolutions").toBool(), exists);
}

TEST_F(CompressionScreensTest, OneSizeLabelIsPlainText)
{
    makeModel(2);
    auto *screen = showCompression();
    ASSERT_TRUE(screen);
    auto *label = harness.find("resolutionLabel");
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->property("opensInformation").toBool());
    // The factor applies to each side, not to the pixel count: half of 320x240 is 160x120, where
    // half the pixels would be about 226x170.
    model->setResolution(0.5f);
    EXPECT_EQ(model->resolutionDescription(), QStringLiteral("160x120"));
    // The signal is emitted although the label is plain text, so the screen itself must refuse to
    // open the sheet.
    QMetaObject::invokeMethod(label, "clicked");
    EXPECT_FALSE(screen->property("showsResolutions").toBool());
}

TEST_F(CompressionScreensTest, CompressTwiceQuicklyStartsOneRun)
{
    // Three photos make three outcomes in one run, the unchanged one included. A second run would
    // push the count past three.
    makeModel(2, 1);
    auto *screen = showCompression();
    ASSERT_TRUE(screen);
    auto *button = harness.find("compressButton");
    ASSERT_TRUE(button);
    QSignalSpy outcomes(model.get(), &CompressionModel::outcomeAdded);
    QMetaObject::invokeMethod(button, "clicked");
    QMetaObject::invokeMethod(button, "clicked");
    // The results are already asked for when the clicks return, before the event loop has turned.
    EXPECT_TRUE(model->showsResults());
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return !model->isRunning(); }, 30000));
    // Leaves the event loop running a little longer, so that a second run started late would still
    // add to the count.
    QTest::qWait(100);
    EXPECT_EQ(outcomes.count(), 3);
}

// The results are made ahead while the compression screen waits: unseen, they neither reveal,
// settle nor play anything, and each run gets results of its own.
TEST_F(CompressionScreensTest, ResultsMadeAheadWaitUnseenAndServeOneRunEach)
{
    makeModel(2);
    ASSERT_TRUE(showCompression());
    // A QPointer turns null when its item is deleted, which is how the test later sees that these
    // results were dropped.
    QPointer<QQuickItem> ahead;
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return (ahead = harness.find("resultsScreen")) != nullptr; }, 3000));
    QTest::qWait(400);
    EXPECT_FALSE(ahead->isVisible());
    EXPECT_EQ(ahead->property("revealed").toInt(), 0);
    EXPECT_FALSE(ahead->property("settled").toBool());
    // The hidden results already have their tiles, but none shows as selected while no run is
    // going.
    EXPECT_FALSE(harness.find("tile0")->property("selectedState").toBool());
    EXPECT_TRUE(harness.haptics.played.isEmpty());

    QMetaObject::invokeMethod(harness.find("compressButton"), "clicked");
    // Still looks at the item found before the click, so this passes only if the results made
    // ahead are the ones that serve the run.
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return ahead && ahead->property("settled").toBool(); }, 30000));
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_EQ(ahead->property("revealed").toInt(), 2);
    EXPECT_TRUE(harness.find("tile1")->property("compressed").toBool());

    // Closed, they are dropped once faded out; the next results are made ahead afresh.
    model->setShowsResults(false);
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return ahead.isNull(); }, 3000));
    QPointer<QQuickItem> next;
    // The first results are known to be gone by now, so whatever is found under this name is a new
    // item.
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return (next = harness.find("resultsScreen")) != nullptr; }, 3000));
    EXPECT_FALSE(next->property("settled").toBool());
    EXPECT_EQ(next->property("revealed").toInt(), 0);
    QMetaObject::invokeMethod(harness.find("compressButton"), "clicked");
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return next && next->property("settled").toBool(); }, 30000));
    EXPECT_EQ(next->property("revealed").toInt(), 2);
}

TEST_F(CompressionScreensTest, RemoveOriginalsClosesBothScreensEvenWhenDeclined)
{
    makeModel(2);
    library.deletionPrompt->confirm = false;
    auto *screen = showCompression();
    ASSERT_TRUE(screen);
    QSignalSpy closed(screen, SIGNAL(closeRequested(bool)));
    // Run and save are driven on the model itself while the compression screen is open; waitFor
    // keeps the event loop turning until each has finished. Passing true to save() asks for the
    // originals to be removed afterwards.
    QCoro::waitFor(model->compress());
    QCoro::waitFor(model->save(true));
    auto *removal = screen->findChild<QObject *>(QStringLiteral("removalAlert"));
    auto *notice = screen->findChild<QObject *>(QStringLiteral("noticeAlert"));
    ASSERT_TRUE(removal && notice);
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return removal->property("opened").toBool(); }));
    // The two alerts are separate objects. An offer to remove the originals must open only its
    // own.
    EXPECT_FALSE(notice->property("visible").toBool());
    EXPECT_EQ(removal->property("title").toString(), QStringLiteral("Photos Saved"));

    press(removal, 0);   // "Remove Originals"
    EXPECT_FALSE(model->notice().has_value());
    ASSERT_TRUE(closed.wait(10000));
    // The signal carries true even though the deletion was declined, because the compressed photos
    // have been saved by then.
    EXPECT_EQ(closed.first().first().toBool(), true);
    EXPECT_EQ(library.deletionPrompt->questions, 1);
    EXPECT_TRUE(QFile::exists(library.pathInRoot(QStringLiteral("a0.jpg"))));
}

TEST_F(CompressionScreensTest, PlainNoticeClosesWithOkAndClearsIt)
{
    makeModel(1);
    auto *screen = showCompression();
    ASSERT_TRUE(screen);
    QSignalSpy closed(screen, SIGNAL(closeRequested(bool)));
    QCoro::waitFor(model->compress());
    QCoro::waitFor(model->save(false));
    auto *notice = screen->findChild<QObject *>(QStringLiteral("noticeAlert"));
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return notice->property("opened").toBool(); }));
    EXPECT_EQ(notice->property("message").toString(), QStringLiteral("Compressed photos saved to your photo library!"));
    press(notice, 0);
    EXPECT_FALSE(model->notice().has_value());
    // A request to close could arrive after the button press returns, so the event loop gets 50 ms
    // before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(closed.count(), 0);
}

// ------------------------------------------------------------------------------------ results

const QByteArray resultsWindow = R"(
    Window {
        property var theModel
        CompressionResultsView { objectName: "results"; anchors.fill: parent; model: theModel }
    })";

TEST_F(CompressionScreensTest, NothingSmallerSettlesWithoutSavingsAndWithDisabledButtons)
{
    ReduceMotion::shared()->setEnabled(true);
    // With no shrinking photo there are two outcomes but no results, which leaves nothing to save
    // or compare.
    makeModel(0, 2);
    QCoro::waitFor(model->compress());
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return results->property("settled").toBool(); }));
    EXPECT_EQ(harness.find("resultsTitle")->property("text").toString(), QStringLiteral("Done!"));
    EXPECT_FALSE(harness.find("savingsBlock")->isVisible());
    EXPECT_FALSE(harness.find("compareHint")->isVisible());
    EXPECT_TRUE(harness.find("unchangedRow")->isVisible());
    EXPECT_EQ(harness.find("compressedCount")->property("text").toString(), QStringLiteral("0 Photos Compressed"));
    for (const char *name : {"saveKeepingButton", "saveRemovingButton"}) {
        auto *button = harness.find(name);
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_DOUBLE_EQ(button->opacity(), 0.4) << name;
    }
    // Comparing the whole list shows that the warning is the only feedback, with no success or
    // selection tick around it.
    EXPECT_EQ(harness.haptics.played, QList<Haptics::Feedback>{Haptics::Feedback::Warning});
    EXPECT_EQ(Announcements::shared()->latest(), QStringLiteral("Done!"));
    EXPECT_FALSE(results->property("showsConfetti").toBool());
    // Tiles say what became of them.
    auto *tile = harness.find("tile1");
    ASSERT_TRUE(tile);
    // b1.png did not get smaller, and 2 is the number the tile uses for that state.
    EXPECT_EQ(tile->property("tileState").toInt(), 2);
}

TEST_F(CompressionScreensTest, ReduceMotionShowsEverythingAtOnceWithoutConfetti)
{
    ReduceMotion::shared()->setEnabled(true);
    makeModel(3, 1);
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    // The task is not awaited. The run goes on while waitFor turns the event loop, so the results
    // screen sees the outcomes arrive.
    model->compress();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return results->property("settled").toBool(); }, 30000));
    QTest::qWait(50);
    // Three smaller photos and one unchanged: every tile counts as revealed, whatever its outcome.
    EXPECT_EQ(results->property("revealed").toInt(), 4);
    EXPECT_FALSE(results->property("showsConfetti").toBool());
    EXPECT_TRUE(harness.find("savingsBlock")->isVisible());
    // The savings bar is at its fraction from the first settled frame: nothing moves.
    auto *bar = harness.find("savingsBar");
    auto *fill = harness.find("savingsFill");
    ASSERT_TRUE(bar && fill);
    EXPECT_NEAR(fill->width(), bar->width() * bar->property("fraction").toDouble(), 0.5);
    EXPECT_EQ(harness.haptics.played, QList<Haptics::Feedback>{Haptics::Feedback::Success});
    auto *tile = harness.find("tile0");
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->property("compressed").toBool());
}

TEST_F(CompressionScreensTest, SettlingAfterASmallerRunThrowsConfettiThatStops)
{
    makeModel(1);
    QCoro::waitFor(model->compress());
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    // Started before the screen settles, so the lower bound of 3500 ms further down covers the
    // reveal as well as the confetti.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return results->property("settled").toBool(); }));
    EXPECT_TRUE(results->property("showsConfetti").toBool());
    // The savings bar starts full when the card appears, and shrinks a moment later.
    auto *bar = harness.find("savingsBar");
    auto *fill = harness.find("savingsFill");
    ASSERT_TRUE(bar && fill);
    // Read without waiting again after settling, before the bar has had time to begin shrinking.
    EXPECT_DOUBLE_EQ(fill->width(), bar->width());
    const double fraction = bar->property("fraction").toDouble();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return std::abs(fill->width() - bar->width() * fraction) < 0.5; }, 4000));
    auto *confetti = harness.find("confetti");
    ASSERT_TRUE(confetti);
    // `showsConfetti` is the screen's wish, while `active` belongs to the confetti item and
    // outlasts it by the fade-out. The two are therefore awaited separately.
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return confetti->property("active").toBool(); }, 1000));
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return !results->property("showsConfetti").toBool(); }, 6000));
    EXPECT_GE(clock.elapsed(), 3500);
    // It fades out over a second, not over the fade-in's quarter.
    QElapsedTimer fading;
    fading.start();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return !confetti->property("active").toBool(); }, 3000));
    EXPECT_GE(fading.elapsed(), 900);
}

// A review requested as the run ends is shown only once the reveal and the confetti are over.
TEST_F(CompressionScreensTest, AReviewRequestedAsTheRunEndsWaitsUntilTheConfettiIsGone)
{
    makeModel(2);
    QCoro::waitFor(model->compress());
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    auto *confetti = harness.find("confetti");
    ASSERT_TRUE(results && confetti);
    QSignalSpy shown(DesktopReviewPrompt::shared(), &DesktopReviewPrompt::reviewRequested);
    // The results have only just appeared, so the request falls in the middle of the reveal and
    // has to be held back.
    DesktopReviewPrompt::shared()->requestReview();

    bool sawConfetti = false;
    // The condition runs at every poll, so the check inside it is repeated throughout the wait and
    // not just made once at the end.
    ASSERT_TRUE(ScreenHarness::waitFor([&] {
        const bool moving = !results->property("settled").toBool() || confetti->property("active").toBool();
        sawConfetti = sawConfetti || confetti->property("active").toBool();
        EXPECT_TRUE(shown.isEmpty() || !moving) << "the review was asked for over a moving screen";
        return !shown.isEmpty();
    }, 10000));
    // Without this the test would also pass if no confetti had ever appeared, and the wait for it
    // would prove nothing.
    EXPECT_TRUE(sawConfetti);
    EXPECT_FALSE(DesktopReviewPrompt::shared()->pending());
}

// Thirteen photos are taller than a phone: once settled, the view is at its top, so the title
// and the summary (which came in as it settled) are in sight.
TEST_F(CompressionScreensTest, SettledResultsTallerThanTheWindowEndAtTheTop)
{
    makeModel(13);
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    auto *grid = harness.find("resultsGrid");
    ASSERT_TRUE(results && grid);
    model->compress();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return results->property("settled").toBool(); }, 60000));
    auto *title = harness.find("resultsTitle");
    auto *summary = harness.find("summaryCard");
    ASSERT_TRUE(title && summary);
    // The old title fades out over the new one.
    EXPECT_EQ(harness.find("leavingTitle")->property("text").toString(), QStringLiteral("Compressing"));
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return title->mapToScene(QPointF(0, 0)).y() > 59; }, 2000))
        << title->mapToScene(QPointF(0, 0)).y();
    // Lets any scrolling still under way come to rest, so that the checks below see final
    // positions rather than ones passed through.
    QTest::qWait(600);
    EXPECT_NEAR(title->mapToScene(QPointF(0, 0)).y(), 60, 1);
    // The top position lies 60 pixels before the grid's origin: with an origin at -300, contentY
    // ends at -360. That leaves the title 60 pixels down the window.
    EXPECT_NEAR(grid->property("contentY").toDouble(), grid->property("originY").toDouble() - 60, 1);
    EXPECT_LT(summary->mapToScene(QPointF(0, summary->height())).y(), 932);
}

// The white flash of a tile that gets its outcome clears over 0.3 s, not over the 0.14 s it took
// to come on.
TEST_F(CompressionScreensTest, TileFlashComesOnQuicklyAndClearsSlowly)
{
    makeModel(1);
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *tile = harness.find("tile0");
    auto *veil = harness.find("flashVeil");
    ASSERT_TRUE(tile && veil);
    model->compress();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return tile->property("flash").toBool(); }, 30000));
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return !tile->property("flash").toBool(); }, 2000));
    QElapsedTimer clearing;
    clearing.start();
    // When the flag drops the veil must still be visible, or there would be no clearing to time.
    EXPECT_GT(veil->opacity(), 0.3);
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return veil->opacity() == 0; }, 2000));
    // A fade over 140 ms would end well short of 240, while one over 300 ms passes even if polling
    // noticed its start a little late.
    EXPECT_GE(clearing.elapsed(), 240);
}

TEST_F(CompressionScreensTest, SaveButtonStartsOneSaveAndShowsItsSpinner)
{
    ReduceMotion::shared()->setEnabled(true);
    makeModel(2);
    QCoro::waitFor(model->compress());
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return results->property("settled").toBool(); }));
    auto *remove = harness.find("saveRemovingButton");
    ASSERT_TRUE(remove && remove->isEnabled());
    QSignalSpy saving(model.get(), &CompressionModel::savingChanged);
    QMetaObject::invokeMethod(remove, "clicked");
    // The second click comes while the first save is running and must not start another.
    QMetaObject::invokeMethod(remove, "clicked");
    EXPECT_TRUE(model->saving());
    EXPECT_TRUE(remove->property("busy").toBool());
    // Only the button that was pressed spins, although a single save is what keeps both waiting.
    EXPECT_FALSE(harness.find("saveKeepingButton")->property("busy").toBool());
    EXPECT_FALSE(remove->isEnabled());
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return !model->saving(); }));
    EXPECT_FALSE(remove->property("busy").toBool());
    // This button saves with removal in mind, so the notice is the one that comes before the
    // originals are removed.
    EXPECT_EQ(model->notice(), CompressionModel::Notice::savedBeforeRemoval);
    EXPECT_EQ(saving.count(), 2);   // one save: on, then off
    EXPECT_TRUE(harness.haptics.played.contains(Haptics::Feedback::ImpactSoft));
}

TEST_F(CompressionScreensTest, OnlyASettledCompressedTileOpensItsComparison)
{
    ReduceMotion::shared()->setEnabled(true);
    makeModel(1, 1);
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    auto *sheet = results->findChild<QObject *>(QStringLiteral("comparisonSheet"));
    ASSERT_TRUE(sheet);
    model->compress();
    QQuickItem *compressed = nullptr, *unchanged = nullptr;
    ASSERT_TRUE(ScreenHarness::waitFor([&] {
        compressed = harness.find("tile0");
        unchanged = harness.find("tile1");
        return compressed && unchanged;
    }));
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return compressed->property("compressed").toBool(); }, 30000));
    // The run may settle before this point is reached, so an early click is tried only while there
    // is still something to wait for.
    if (!results->property("settled").toBool()) {
        QMetaObject::invokeMethod(compressed, "clicked");   // not yet: nothing opens
        EXPECT_FALSE(sheet->property("presented").toBool());
    }
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return results->property("settled").toBool(); }, 30000));
    QMetaObject::invokeMethod(unchanged, "clicked");
    EXPECT_FALSE(sheet->property("presented").toBool());
    QMetaObject::invokeMethod(compressed, "clicked");
    // The comparison opens where that screen exists, and never as an empty sheet.
    const bool exists = QFile::exists(QStringLiteral(":/qt/qml/Pelorin/screens/comparison/ComparisonView.qml"));
    EXPECT_EQ(sheet->property("presented").toBool(), exists);
    if (exists) {
        ASSERT_TRUE(ScreenHarness::waitFor([&] { return harness.find("comparisonScreen") != nullptr
                                                         || sheet->property("opened").toBool(); }));
        QVariant photo = sheet->property("photo");
        // An object assigned in QML may come back wrapped in a QJSValue or as a plain variant;
        // both end up as a map here.
        if (photo.canConvert<QJSValue>())
            photo = photo.value<QJSValue>().toVariant();
        EXPECT_EQ(photo.toMap().value(QStringLiteral("outputUrl")).toUrl(), model->results().front().outputURL);
    }
}

// Following the reveal scrolls the grid without remaking its tiles (trying the place first and
// coming back remade two rows at every step), so tiles ask for their pictures about once; the
// rows lie where the scrolling works them out to be.
TEST_F(CompressionScreensTest, FollowingTheRevealAsksForEachTilePictureOnce)
{
    // At three tiles a row this makes 30 rows, far more than one screen, so the reveal has to
    // scroll.
    makeModel(90);
    std::mutex mutex;
    QHash<QString, int> asked;
    // Requests may be reported from work threads, hence the lock. Only those for 480 x 480 are
    // counted, which keeps requests for other sizes out of the tally.
    ImageManager::setRequestObserver([&](const ImageRequestReport &report) {
        std::lock_guard lock(mutex);
        if (report.target == QSize(480, 480))
            ++asked[report.path];
    });
    ASSERT_TRUE(harness.show(resultsWindow, {{QStringLiteral("theModel"), QVariant::fromValue(model.get())}}));
    auto *results = harness.find("results");
    model->compress();
    ASSERT_TRUE(ScreenHarness::waitFor([&] { return results->property("settled").toBool(); }, 60000));
    // Requests still queued are finished and their answers delivered first, so that the tally is
    // complete.
    imaging::workThreads()->waitForDone(10000);
    QCoreApplication::processEvents();
    // The observer refers to the local mutex and hash, so it must be taken off before they go out
    // of scope.
    ImageManager::setRequestObserver({});
    {
        // Some tiles are remade when they come back into view: the taller header once settled
        // pushes the rows down, and the screen then scrolls to the top. Far fewer than two rows
        // a step.
        std::lock_guard lock(mutex);
        int total = 0;
        for (const int times : std::as_const(asked))
            total += times;
        EXPECT_GT(asked.size(), 40);   // the reveal went down the grid: its first screen holds 18
        // Allows 90 first requests and 45 repeats, so on average a tile may ask one and a half
        // times.
        EXPECT_LT(total, 90 + 45);
    }
    auto *grid = harness.find("resultsGrid");
    ASSERT_TRUE(grid);
    const double row = grid->property("cellHeight").toDouble();
    // Only the tiles that exist at the moment are found, and the rest are skipped. Tile 7 belongs
    // in row 7 / 3 = 2, so it should lie at twice the cell height.
    for (int i = 0; i < 90; ++i) {
        if (auto *tile = harness.find(QStringLiteral("tile%1").arg(i).toLatin1().constData()))
            EXPECT_NEAR(tile->parentItem()->y(), (i / 3) * row, 1e-6) << i;
    }
}

// The keyboard reaches only a tile that can be pressed, and Space, Return and Enter press it.
TEST_F(CompressionScreensTest, KeyboardPressesOnlyATappableTile)
{
    // The tiles stand alone here, without a model. The first is settled with a smaller outcome,
    // the second has neither.
    ASSERT_TRUE(harness.show(R"(
        Window {
            ResultTile {
                objectName: "done"; width: 120; height: 120; asset: null; settled: true
                outcome: ({ compressed: true, originalBytes: 1000, compressedBytes: 400 })
            }
            ResultTile { objectName: "waiting"; x: 130; width: 120; height: 120; asset: null }
        })"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(harness.window.get()));
    for (const char *name : {"done", "waiting"}) {
        auto *tile = harness.find(name);
        ASSERT_TRUE(tile) << name;
        const bool tappable = tile->property("tappable").toBool();
        EXPECT_EQ(tappable, std::string(name) == "done");
        auto *target = tile->findChild<QQuickItem *>(QStringLiteral("tileButton"));
        ASSERT_TRUE(target) << name;
        EXPECT_EQ(target->activeFocusOnTab(), tappable) << name;
        QSignalSpy clicked(tile, SIGNAL(clicked()));
        // Focus is forced even on the tile Tab would pass over, so its zero clicks show that it
        // ignores the keys, not merely that they never reached it.
        target->forceActiveFocus(Qt::TabFocusReason);
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(harness.window.get(), key);
        EXPECT_EQ(clicked.count(), tappable ? 3 : 0) << name;
    }
}

// ------------------------------------------------------------------- closing while work goes on

int newFilesIn(const QString &root)
{
    // Counts every file below the folder, hidden ones and those in subfolders included, so a
    // leftover temporary file shows up too. What is new appears only as the difference between two
    // calls.
    int count = 0;
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++count;
    return count;
}

TEST_F(CompressionScreensTest, ClosingTheScreensDuringASaveLetsItFinishOrRollBack)
{
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "saved");
        // Each pass has a library of its own, because the refused one moves its folder out of the
        // way.
        TestPhotoLibrary folder;
        TestPhotoLibrary::writeLargeJpeg(folder.pathInRoot(QStringLiteral("a.jpg")));
        TestPhotoLibrary::writeLargeJpeg(folder.pathInRoot(QStringLiteral("b.jpg")));
        folder.open();
        const auto assets = folder.assetsByName();
        QList<QObject *> objects;
        for (const auto &asset : assets)
            objects.append(asset.get());
        ASSERT_TRUE(harness.show(R"(
            Window {
                property var photos
                CompressionCover { objectName: "cover"; anchors.fill: parent; assets: photos }
            })", {{QStringLiteral("photos"), QVariant::fromValue(objects)}}));
        auto *session = harness.window->findChild<CompressionSession *>();
        ASSERT_TRUE(session && session->model());
        // The test keeps only a weak pointer: a shared one would keep the model alive itself and
        // hide whether the save does.
        std::weak_ptr<CompressionModel> weak = session->model()->shared_from_this();
        CompressionModel *running = session->model();
        QCoro::waitFor(running->compress());
        ASSERT_EQ(running->results().size(), 2u);
        // Counted after compressing and before saving, so the difference later is what the save
        // alone left behind.
        const int before = newFilesIn(folder.rootPath());
        QString aside;
        if (refused) {
            // The library folder becomes a file: nothing can be added, the change is undone.
            aside = folder.rootPath() + QStringLiteral(".aside");
            // The real folder is moved aside with its photos intact, and a plain file takes its
            // name, so no path below it can be created.
            ASSERT_TRUE(QDir().rename(folder.rootPath(), aside));
            QFile blocker(folder.rootPath());
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        // Started but not awaited, so that the window can be closed in the middle of it.
        running->save(false);
        ASSERT_TRUE(running->saving());
        // The picker goes away with everything in it while the save runs.
        harness.window.reset();
        EXPECT_FALSE(weak.expired());   // the save keeps its model
        // Once the window is gone only the save holds the model, so its release marks the end of
        // the save, whether it succeeded or was undone.
        ASSERT_TRUE(ScreenHarness::waitFor([&] { return weak.expired(); }, 30000));
        if (refused) {
            // The file in the way has to go before the folder can have its name back, and only
            // then can its contents be counted.
            ASSERT_TRUE(QFile::remove(folder.rootPath()));
            ASSERT_TRUE(QDir().rename(aside, folder.rootPath()));
            EXPECT_EQ(newFilesIn(folder.rootPath()), before);   // no half-written file
        } else {
            // Two compressed photos were saved, and each adds one file.
            EXPECT_EQ(newFilesIn(folder.rootPath()), before + 2);
        }
    }
}

} // namespace
