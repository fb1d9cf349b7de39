/*
 * Maps the name of a screen to its QML file, its navigation flag and the fixture that fills it
 * with sample data. A lookup by name yields one entry of a constant table, and the entry's
 * fixture, where there is one, turns the context into the screen's initial properties. The two
 * fixtures written out in full here work differently: they change shared objects that the screen
 * reads for itself and hand back an empty map, so their effect outlasts the call and does not
 * depend on the context's owner.
 */
#include "app/screenshot/ScreenshotScreens.h"

#include "app/screenshot/ComparisonScreenshotFixtures.h"
#include "app/screenshot/CompressionScreenshotFixtures.h"
#include "app/screenshot/OnboardingScreenshotFixtures.h"
#include "app/screenshot/PickerScreenshotFixtures.h"
#include "components/AppConfiguration.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "platform/preferences/Preferences.h"
#include "screens/access/LibraryAccess.h"

namespace {

// The context goes unused because nothing is created for its owner: the preference and the library
// are both put into shared objects.
QVariantMap settingsFixture(const Screenshot::Context &)
{
    // Shown switched on, without touching the user's stored preference.
    Preferences::shared()->overrideForProcess(Preferences::keepOriginalDateKey, true);
    // The library's folder row names the folder the window would read.
    LibraryAccess::shared()->install(PhotoLibrary::create({PhotoLibrary::defaultRootPath()}));
    // An empty map sets no initial properties; the state prepared above reaches the screen through
    // the shared objects.
    return {};
}

// Replaces the app list in the shared configuration, so the rows come from there and not from a
// property of the screen.
QVariantMap moreAppsFixture(const Screenshot::Context &)
{
    // The shipped list is empty; sample rows show the row layout.
    auto product = [](const char *id, const char *title, const char *detail) {
        // The keys are the field names of a row, so they must match what reads the list. The texts
        // are taken as Latin-1, one character per byte: a non-ASCII letter typed in a UTF-8 source
        // would turn into two or more wrong characters.
        return QVariantMap{{QStringLiteral("id"), QString::fromLatin1(id)},
                           {QStringLiteral("icon"), QStringLiteral("AppIconPreview")},
                           {QStringLiteral("title"), QString::fromLatin1(title)},
                           {QStringLiteral("detail"), QString::fromLatin1(detail)}};
    };
    AppConfiguration::shared()->setMoreApps({
        product("app.example.Clipboard", "Clipboard Keeper", "Everything you copied, searchable"),
        product("app.example.Scanner", "Paper Scanner", "Scan documents into crisp PDFs"),
        product("app.example.Timer", "Focus Timer", "Work in calm, timed sessions"),
    });
    return {};
}

// A table entry holds a plain function pointer, which cannot carry an argument, so each slider
// position needs a function of its own: slider-30 passes 0.3 and slider-70 passes 0.7.
QVariantMap slider30(const Screenshot::Context &c) { return Screenshot::sliderFixture(c, 0.3); }
QVariantMap slider70(const Screenshot::Context &c) { return Screenshot::sliderFixture(c, 0.7); }
// The flag is the only difference between the two viewer entries, which share one QML file.
QVariantMap viewerOriginal(const Screenshot::Context &c) { return Screenshot::viewerFixture(c, true); }
QVariantMap viewerCompressed(const Screenshot::Context &c) { return Screenshot::viewerFixture(c, false); }

// Names must be unique, since a lookup stops at the first match. A null fixture, as for home and
// about, means there is nothing to prepare, so test it before calling. The two macros join string
// literals: ONBOARDING("batch", batch) becomes onboarding-batch with OnboardingScreenshots::batch,
// while SHOWCASE("batch", batchShowcase) becomes showcase-batch, so the prefix keeps the two
// apart.
constexpr Screenshot::Screen table[] = {
    {"home", "qrc:/qt/qml/Pelorin/screens/home/HomeView.qml", false, nullptr},
    {"settings", "qrc:/qt/qml/Pelorin/screens/settings/SettingsView.qml", true, &settingsFixture},
    {"about", "qrc:/qt/qml/Pelorin/screens/settings/AboutView.qml", true, nullptr},
    {"moreApps", "qrc:/qt/qml/Pelorin/screens/settings/MoreAppsView.qml", true, &moreAppsFixture},
    {"compression-loading", "qrc:/qt/qml/Pelorin/screens/compression/CompressionView.qml", false, &CompressionScreenshots::compressionLoading},
    {"compression-one-size", "qrc:/qt/qml/Pelorin/screens/compression/CompressionView.qml", false, &CompressionScreenshots::compressionOneSize},
    {"compression-sizes", "qrc:/qt/qml/Pelorin/screens/compression/CompressionView.qml", false, &CompressionScreenshots::compressionSizes},
    {"compression-bubble", "qrc:/qt/qml/Pelorin/screens/compression/CompressionView.qml", false, &CompressionScreenshots::compressionBubble},
    {"results-compressing", "qrc:/qt/qml/Pelorin/screens/compression/CompressionResultsView.qml", false, &CompressionScreenshots::resultsCompressing},
    {"results-settled", "qrc:/qt/qml/Pelorin/screens/compression/CompressionResultsView.qml", false, &CompressionScreenshots::resultsSettled},
    {"results-nothing-smaller", "qrc:/qt/qml/Pelorin/screens/compression/CompressionResultsView.qml", false, &CompressionScreenshots::resultsNothingSmaller},
    {"results-saving", "qrc:/qt/qml/Pelorin/screens/compression/CompressionResultsView.qml", false, &CompressionScreenshots::resultsSaving},
    {"confetti", "qrc:/qt/qml/Pelorin/screens/compression/ConfettiPreview.qml", false, &CompressionScreenshots::confetti},
    {"comparison", "qrc:/qt/qml/Pelorin/screens/comparison/ComparisonView.qml", true, &Screenshot::comparisonFixture},
    {"slider-30", "qrc:/qt/qml/Pelorin/screens/comparison/SliderComparisonView.qml", false, &slider30},
    {"slider-70", "qrc:/qt/qml/Pelorin/screens/comparison/SliderComparisonView.qml", false, &slider70},
    {"viewer-original", "qrc:/qt/qml/Pelorin/screens/comparison/ImageViewerView.qml", true, &viewerOriginal},
    {"viewer-compressed", "qrc:/qt/qml/Pelorin/screens/comparison/ImageViewerView.qml", true, &viewerCompressed},
    {"resolutions", "qrc:/qt/qml/Pelorin/screens/comparison/ResolutionInformationView.qml", true, &Screenshot::resolutionsFixture},
#define ONBOARDING(name, fixture) {"onboarding-" name, "qrc:/qt/qml/Pelorin/screens/onboarding/OnboardingView.qml", false, &OnboardingScreenshots::fixture}
#define SHOWCASE(name, fixture) {"showcase-" name, "qrc:/qt/qml/Pelorin/screens/onboarding/showcase/ShowcaseStage.qml", false, &OnboardingScreenshots::fixture}
    ONBOARDING("welcome", welcome), ONBOARDING("highlights", highlights), ONBOARDING("batch", batch),
    ONBOARDING("anySize", anySize), ONBOARDING("control", control), ONBOARDING("access", access),
    ONBOARDING("demoLoading", demoLoading), ONBOARDING("demo", demo),
    SHOWCASE("shrinkingPhoto", shrinkingPhoto), SHOWCASE("spaceSaved", spaceSaved), SHOWCASE("batch", batchShowcase),
    SHOWCASE("largePhoto", largePhoto), SHOWCASE("control", controlShowcase), SHOWCASE("pickAndSave", pickAndSave),
#undef ONBOARDING
#undef SHOWCASE
    {"picker", "qrc:/qt/qml/Pelorin/screens/picker/PhotoPickerView.qml", true, &PickerScreenshotFixtures::grid},
    {"picker-albums", "qrc:/qt/qml/Pelorin/screens/picker/PhotoPickerView.qml", true, &PickerScreenshotFixtures::albums},
    {"picker-denied", "qrc:/qt/qml/Pelorin/screens/picker/PhotoPickerView.qml", true, &PickerScreenshotFixtures::denied},
    {"picker-empty", "qrc:/qt/qml/Pelorin/screens/picker/PhotoPickerView.qml", true, &PickerScreenshotFixtures::empty},
    {"picker-download", "qrc:/qt/qml/Pelorin/screens/picker/PhotoPickerView.qml", true, &PickerScreenshotFixtures::download},
};

} // namespace

// The span views the static table without copying it, so it stays valid for the whole run and
// lists the screens in table order.
std::span<const Screenshot::Screen> Screenshot::screens()
{
    return table;
}

// Compares the whole name with case, so moreApps is found and moreapps is not. The result points
// into the static table and must not be deleted.
const Screenshot::Screen *Screenshot::find(const QString &name)
{
    for (const auto &screen : table)
        if (name == QLatin1String(screen.name))
            return &screen;
    // An unknown or empty name ends here, so callers have to check for null.
    return nullptr;
}
