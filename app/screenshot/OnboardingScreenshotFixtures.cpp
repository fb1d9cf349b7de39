/*
 * Builds the initial QML properties for the onboarding pages and their illustrations. Both kinds
 * first fix the showcase clock at the requested time, so a moving scene is drawn at a known
 * moment. A page then gets a model over a temporary photo library and is put on one step, while an
 * illustration gets only the name of its scene. The demo page also needs a compression result,
 * made by running the demo's real code on a drawn picture. The temporary folder lives until the
 * context's owner is destroyed, so the caller must keep the owner until the picture is taken.
 */
#include "app/screenshot/OnboardingScreenshotFixtures.h"

#include "platform/photolibrary/PhotoLibrary.h"
#include "screens/onboarding/OnboardingModel.h"
#include "screens/onboarding/PlaceholderScenes.h"
#include "screens/onboarding/ShowcaseClock.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using Step = OnboardingModel::Step;

// A photo for the demo page: a drawn coast at a camera's size, saved as a camera would (fine
// JPEG), then put through the demo's own compression.
CompressionDemo sampleDemo()
{
    QImage photo(2016, 1512, QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is encoded, so all drawing is finished
        // by then.
        QPainter painter(&photo);
        PlaceholderScenes::paint(painter, PlaceholderScene::Coast, photo.size());
    }
    QByteArray original;
    QBuffer buffer(&original);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(97);
    writer.write(photo);

    CompressionDemo demo;
    const auto compressed = OnboardingModel::demoJpeg(original);
    const auto originalPreview = OnboardingModel::previewImage(original, OnboardingModel::demoPreviewPixelSize);
    // A failed compression leaves nothing to preview, so the optional is tested before it is
    // dereferenced.
    const auto compressedPreview = compressed ? OnboardingModel::previewImage(*compressed, OnboardingModel::demoPreviewPixelSize) : std::nullopt;
    // If one step fails, the demo goes back default-constructed, never half filled with a picture
    // but no sizes.
    if (!compressed || !originalPreview || !compressedPreview)
        return demo;
    demo.original = *originalPreview;
    demo.compressed = *compressedPreview;
    // The sizes are those of the two JPEG files, not of the previews shown for them.
    demo.originalBytes = original.size();
    demo.compressedBytes = compressed->size();
    return demo;
}

// The flow of a new user (access not asked yet) over an empty library of its own, so the
// screenshot neither reads nor asks about the user's photos.
QVariantMap page(const Screenshot::Context &context, Step step, std::optional<CompressionDemo> demo = {}, bool scanning = false)
{
    ShowcaseClock::setFixedTime(context.time);
    auto *folder = new QTemporaryDir;
    // QTemporaryDir is not a QObject and cannot be a child of the owner, so its deletion hangs on
    // the owner's destroyed signal. Deleting it also removes the files.
    QObject::connect(context.owner, &QObject::destroyed, [folder] { delete folder; });
    LibraryConfiguration configuration;
    configuration.rootPath = folder->filePath(QStringLiteral("Pictures"));
    configuration.indexDirectory = folder->filePath(QStringLiteral("index"));
    configuration.settingsFile = folder->filePath(QStringLiteral("library.ini"));
    QDir().mkpath(configuration.rootPath);
    auto *model = new OnboardingModel(PhotoLibrary::create(configuration), {}, context.owner);
    model->present(step, std::move(demo), scanning);
    return {{QStringLiteral("model"), QVariant::fromValue<QObject *>(model)}};
}

QVariantMap showcase(const Screenshot::Context &context, const char *name)
{
    ShowcaseClock::setFixedTime(context.time);
    return {{QStringLiteral("name"), QString::fromLatin1(name)}};
}

} // namespace

namespace OnboardingScreenshots {

QVariantMap welcome(const Screenshot::Context &c) { return page(c, Step::Welcome); }
QVariantMap highlights(const Screenshot::Context &c) { return page(c, Step::Highlights); }
QVariantMap batch(const Screenshot::Context &c) { return page(c, Step::Batch); }
QVariantMap anySize(const Screenshot::Context &c) { return page(c, Step::AnySize); }
QVariantMap control(const Screenshot::Context &c) { return page(c, Step::Control); }
QVariantMap access(const Screenshot::Context &c) { return page(c, Step::Access); }
// No demo together with scanning set to true is what makes this the waiting state of the same step
// that demo shows finished.
QVariantMap demoLoading(const Screenshot::Context &c) { return page(c, Step::Demo, std::nullopt, true); }
QVariantMap demo(const Screenshot::Context &c) { return page(c, Step::Demo, sampleDemo()); }

QVariantMap shrinkingPhoto(const Screenshot::Context &c) { return showcase(c, "shrinkingPhoto"); }
QVariantMap spaceSaved(const Screenshot::Context &c) { return showcase(c, "spaceSaved"); }
// The scene is called "batch", but the function needs a longer name because batch is already the
// page above.
QVariantMap batchShowcase(const Screenshot::Context &c) { return showcase(c, "batch"); }
QVariantMap largePhoto(const Screenshot::Context &c) { return showcase(c, "largePhoto"); }
QVariantMap controlShowcase(const Screenshot::Context &c) { return showcase(c, "control"); }
QVariantMap pickAndSave(const Screenshot::Context &c) { return showcase(c, "pickAndSave"); }

} // namespace OnboardingScreenshots
