// The engine end to end on files the tests make: sizes, orientation, formats, colour profiles,
// metadata, the strictly-smaller answer and bad input.

#include "support/TestImages.h"
#include "core/compression/CompressionManager.h"
#include "core/compression/OutputLocation.h"
#include "core/compression/RunFolder.h"
#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/WorkThreads.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Runs CompressionManager on pictures made on the spot and checks its report, the file it leaves,
// or both. EngineTest gives each test a temporary folder of its own: file puts the source bytes
// there, out names the target, and the test calls compressNow and then decodes or reads the
// result. ScaleTest and UprightTest run the same fixture over a table of parameters. The coroutine
// entries are checked for their answers and for the thread pool they occupy, and the
// OutputLocation tests cover the run folders and file names that output goes to.
class EngineTest : public ::testing::Test {
protected:
    // ASSERT macros need a function returning void, so a failed write is recorded with EXPECT and
    // the path is returned all the same.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(TestImages::write(path, bytes));
        return path;
    }
    QString out(const QString &name = QStringLiteral("out.jpg")) const { return dir.filePath(name); }
    // A file that cannot be opened reads as empty, just like an empty one, so callers check for
    // empty bytes before they look for markers.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Deleted with all it holds when the fixture goes, so no test sees another's out.jpg.
    QTemporaryDir dir;
};

struct SizeCase {
    QSize source;
    double resize;
    QSize expected;
};

class ScaleTest : public EngineTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ScaleTest, SidesAreMultipliedInDoublePrecisionAndTruncated)
{
    const SizeCase c = GetParam();
    const QString src = file(QStringLiteral("s.jpg"), TestImages::jpeg(TestImages::ramp(c.source.width(), c.source.height())));
    const CompressionReport r = CompressionManager::compressNow(src, out(), 0.8, c.resize);
    EXPECT_EQ(r.outputSize, c.expected);
    // The size is read again from the written file, so a report that is right about a wrong file
    // still fails.
    const auto header = imaging::readHeader(out());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->size, c.expected);
}

// Truncation shows where the product has a fraction: 4032 × 0.33 = 1330.56 gives 1330 and 3024 ×
// 0.33 = 997.92 gives 997, where rounding would give 1331 and 998. With 0.7f widened to double,
// 4000 × 0.699999988 is just under 2800 and gives 2799; multiplying in single precision could
// round it up to 2800.
INSTANTIATE_TEST_SUITE_P(Truncation, ScaleTest,
                         ::testing::Values(SizeCase{{4032, 3024}, 0.5, {2016, 1512}},
                                           SizeCase{{4032, 3024}, 0.33, {1330, 997}},
                                           // 70 % as the sliders hold it: 0.699999988…
                                           SizeCase{{4000, 3000}, double(0.7f), {2799, 2099}},
                                           SizeCase{{4000, 3000}, 1.0, {4000, 3000}},
                                           SizeCase{{4000, 3000}, 0.999, {3996, 2997}},
                                           SizeCase{{1001, 777}, 0.5, {500, 388}},
                                           SizeCase{{17, 9}, 1.0, {17, 9}}));

// The colours are those of the upright output's corners, not of the stored picture's.
struct UprightCase {
    int orientation;
    QColor topLeft, topRight, bottomLeft, bottomRight;
};

class UprightTest : public EngineTest, public ::testing::WithParamInterface<UprightCase> {};

// Each format in the orientation it records: JPEG and WebP in EXIF, TIFF in its own tag, PNG
// in eXIf, HEIF in its container.
TEST_P(UprightTest, OutputIsUprightAtFullAndHalfSize)
{
    const UprightCase c = GetParam();
    TestImages::JpegOptions o;
    o.orientation = c.orientation;
    TestImages::TiffOptions t;
    t.orientation = c.orientation;
    // Odd sizes, so band padding and chroma edges are exercised too.
    const QImage stored = TestImages::quadrants(162, 81);
    const QString sources[] = {
        file(QStringLiteral("o.jpg"), TestImages::jpeg(stored, o)),
        file(QStringLiteral("o.webp"), TestImages::webp(stored, c.orientation)),
        file(QStringLiteral("o.tiff"), TestImages::tiff(stored, t)),
        file(QStringLiteral("o.png"), TestImages::png(stored, c.orientation)),
        file(QStringLiteral("o.heic"), TestImages::heic(stored, c.orientation)),
    };
    // Orientations 5 to 8 swap the sides, so the stored 162 × 81 is shown as 81 × 162.
    const QSize display = c.orientation >= 5 ? QSize(81, 162) : QSize(162, 81);
    for (const QString &src : sources)
    for (double resize : {1.0, 0.5}) {
        SCOPED_TRACE(src.toStdString() + " at " + std::to_string(resize));
        // Every round writes to the same out.jpg, and full and half size take turns, so a file
        // left over from the round before would fail the size check.
        const CompressionReport r = CompressionManager::compressNow(src, out(), 0.9, resize);
        ASSERT_TRUE(r.outputSize.isValid());
        // The sides are swapped first and scaled after, each truncated: at half size 162 × 81
        // becomes 81 × 40 and 81 × 162 becomes 40 × 81.
        const QSize expected(int(display.width() * resize), int(display.height() * resize));
        EXPECT_EQ(r.outputSize, expected);
        const QImage img = imaging::decode(out()).image;
        ASSERT_EQ(img.size(), expected);
        const int w = img.width() - 1, h = img.height() - 1;
        // Sampled two pixels in from each corner, well inside its quadrant even when the short
        // side is 40. The comparison is near and not exact because JPEG changes colours slightly.
        EXPECT_TRUE(TestImages::near(img.pixel(2, 2), c.topLeft));
        EXPECT_TRUE(TestImages::near(img.pixel(w - 2, 2), c.topRight));
        EXPECT_TRUE(TestImages::near(img.pixel(2, h - 2), c.bottomLeft));
        EXPECT_TRUE(TestImages::near(img.pixel(w - 2, h - 2), c.bottomRight));
    }
}

// Orientation 1 shows the stored layout: red and green above, blue and white below. Orientation 6
// is turned a quarter clockwise for display, so the stored bottom-left, blue, comes to the
// top-left and the stored top-left, red, to the top-right. Mirrored cases matter as much as turned
// ones: 2 swaps left and right, which a test of the size alone would miss.
INSTANTIATE_TEST_SUITE_P(AllEight, UprightTest,
                         ::testing::Values(UprightCase{1, Qt::red, Qt::green, Qt::blue, Qt::white},
                                           UprightCase{2, Qt::green, Qt::red, Qt::white, Qt::blue},
                                           UprightCase{3, Qt::white, Qt::blue, Qt::green, Qt::red},
                                           UprightCase{4, Qt::blue, Qt::white, Qt::red, Qt::green},
                                           UprightCase{5, Qt::red, Qt::blue, Qt::green, Qt::white},
                                           UprightCase{6, Qt::blue, Qt::red, Qt::white, Qt::green},
                                           UprightCase{7, Qt::white, Qt::green, Qt::blue, Qt::red},
                                           UprightCase{8, Qt::green, Qt::white, Qt::red, Qt::blue}));

TEST_F(EngineTest, SourceFormatsComeOutAsUprightJpegsWithTheirColours)
{
    const QImage picture = TestImages::quadrants(128, 64);
    QImage withAlpha = picture.convertToFormat(QImage::Format_RGBA8888);
    // JPEG has no transparency, so this 64 × 32 quadrant must come out white, the colour expected
    // of alpha.png, and not black or the red it had before.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            withAlpha.setPixelColor(x, y, Qt::transparent);   // top-left quadrant becomes see-through
    TestImages::JpegOptions cmyk, grey, progressive, full;
    cmyk.adobeCmyk = true;
    grey.grayscale = true;
    progressive.progressive = true;
    full.chroma444 = true;
    // The size and colours are those of the upright output. Red in grey.jpg is expected as 76, its
    // luma: 0.299 × 255 = 76.2. The HEIF is stored 128 × 64 with orientation 6, so it is expected
    // as 64 × 128 with blue at the top-left and green at the bottom-right.
    struct Case {
        const char *name;
        QByteArray bytes;
        QSize size;
        QColor topLeft, bottomRight;
    } cases[] = {
        {"cmyk.jpg", TestImages::jpeg(picture, cmyk), {128, 64}, Qt::red, Qt::white},
        {"grey.jpg", TestImages::jpeg(picture, grey), {128, 64}, QColor(76, 76, 76), Qt::white},
        {"progressive.jpg", TestImages::jpeg(picture, progressive), {128, 64}, Qt::red, Qt::white},
        {"444.jpg", TestImages::jpeg(picture, full), {128, 64}, Qt::red, Qt::white},
        {"alpha.png", TestImages::png(withAlpha), {128, 64}, Qt::white, Qt::white},
        {"deep.png", TestImages::png(picture.convertToFormat(QImage::Format_RGBX64)), {128, 64}, Qt::red, Qt::white},
        {"palette.png", TestImages::png(picture.convertToFormat(QImage::Format_Indexed8)), {128, 64}, Qt::red, Qt::white},
        {"photo.webp", TestImages::encoded(picture, "webp"), {128, 64}, Qt::red, Qt::white},
        {"photo.tiff", TestImages::encoded(picture, "tiff"), {128, 64}, Qt::red, Qt::white},
        {"photo.bmp", TestImages::encoded(picture, "bmp"), {128, 64}, Qt::red, Qt::white},
        {"turned.heic", TestImages::heic(picture, 6), {64, 128}, Qt::blue, Qt::green},
    };
    for (const Case &c : cases) {
        // Stops at a source the test itself failed to encode, so the failure is not taken for the
        // engine's.
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        for (double resize : {1.0, 0.5}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(resize));
            const QString src = file(QString::fromLatin1(c.name), c.bytes);
            const CompressionReport r = CompressionManager::compressNow(src, out(), 0.9, resize);
            const QSize expected(int(c.size.width() * resize), int(c.size.height() * resize));
            ASSERT_EQ(r.outputSize, expected);
            const QImage img = imaging::decode(out()).image;
            ASSERT_EQ(img.size(), expected);
            // The smallest output is 64 × 32 or 32 × 64, with quadrants at least 16 pixels wide
            // and high, so three pixels in from the corner is clear of the blurred edges between
            // colours.
            EXPECT_TRUE(TestImages::near(img.pixel(3, 3), c.topLeft));
            EXPECT_TRUE(TestImages::near(img.pixel(img.width() - 4, img.height() - 4), c.bottomRight));
        }
    }
}

TEST_F(EngineTest, ColourProfileTravelsButNoOtherMetadata)
{
    const QByteArray p3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    ASSERT_FALSE(p3.isEmpty());
    TestImages::JpegOptions camera;
    camera.orientation = 1;
    camera.withCameraExif = true;
    camera.icc = p3;
    QImage p3Image = TestImages::ramp(96, 64);
    // This only labels the pixels as Display P3 and converts nothing, which is enough for the PNG
    // to carry the profile.
    p3Image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    TestImages::JpegOptions plain;
    struct Case {
        const char *name;
        QByteArray bytes;
        bool keepsProfile;
    } cases[] = {
        {"camera.jpg", TestImages::jpeg(TestImages::ramp(96, 64), camera), true},
        {"p3.png", TestImages::png(p3Image), true},
        {"plain.jpg", TestImages::jpeg(TestImages::ramp(96, 64), plain), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only camera.jpg begins with c, and it must have an APP1 segment, where EXIF is kept,
        // before it goes in. Without this check a source made without EXIF would let the next
        // expectation pass for nothing.
        ASSERT_TRUE(c.name[0] != 'c' || TestImages::hasAppMarker(c.bytes, 1));
        CompressionManager::compressNow(file(QString::fromLatin1(c.name), c.bytes), out(), 0.8, 1.0);
        const QByteArray jpeg = read(out());
        ASSERT_FALSE(jpeg.isEmpty());
        EXPECT_FALSE(TestImages::hasAppMarker(jpeg, 1)) << "EXIF, GPS or dates were carried over";
        // The ICC profile travels in APP2. It must be there when the source had one, byte for byte
        // the same, and must not be made up for plain.jpg, which had none.
        EXPECT_EQ(TestImages::hasAppMarker(jpeg, 2), c.keepsProfile);
        if (c.keepsProfile)
            EXPECT_EQ(imaging::decode(out()).iccProfile, p3);
    }
}

TEST_F(EngineTest, OnlyAStrictlySmallerFileCounts)
{
    // A small, coarse source grows when re-encoded at a higher quality.
    TestImages::JpegOptions coarse;
    // Quality 30 here against 1.0 in the call below makes the output larger than its source.
    coarse.quality = 30;
    const QByteArray small = TestImages::jpeg(TestImages::ramp(256, 256), coarse);
    const QString src = file(QStringLiteral("small.jpg"), small);
    const CompressionReport grown = CompressionManager::compressNow(src, out(), 1.0, 1.0);
    EXPECT_FALSE(grown.compressed);
    EXPECT_EQ(grown.reason, CompressionFailure::NotSmaller);
    EXPECT_TRUE(QFileInfo::exists(out())) << "the written file stays in place";
    // The padding below is this difference, so it has to be positive; otherwise the sources could
    // not be brought up to the output's size.
    ASSERT_GT(grown.compressedBytes, small.size());

    // Bytes after the end-of-image marker are ignored by decoders, so padding the source
    // changes only its size: equal is no saving, one byte more is.
    for (qint64 extra : {0, 1}) {
        QByteArray padded = small;
        // If the source had 5000 bytes and the output 9000, 4000 zeros would make the source 9000,
        // equal and so not compressed; 4001 would make it 9001, and the same output then counts.
        padded.append(QByteArray(grown.compressedBytes - small.size() + extra, '\0'));
        const CompressionReport r =
            CompressionManager::compressNow(file(QStringLiteral("padded.jpg"), padded), out(), 1.0, 1.0);
        // The same pixels at the same quality must give an output of the same length, or the
        // one-byte comparison that follows would prove nothing.
        EXPECT_EQ(r.compressedBytes, grown.compressedBytes);
        EXPECT_EQ(r.compressed, extra == 1) << extra;
    }
}

TEST_F(EngineTest, BadInputIsUnchangedWithAReasonAndNoFile)
{
    // The header claims 65000 × 65000, over four thousand million pixels or some 17 GB at four
    // bytes each, while the data is that of a 32 × 32 picture. The engine has to refuse on the
    // claimed size.
    const QByteArray huge = TestImages::claimingSize(TestImages::jpeg(TestImages::ramp(32, 32)), 65000, 65000);
    const QByteArray good = TestImages::jpeg(TestImages::ramp(256, 256));
    TestImages::TiffOptions planar16;
    planar16.layout = TestImages::TiffOptions::PlanarRgb16;
    // Each source must fail for its own reason. Bytes that are no picture, or none at all, are
    // NotAnImage, while a recognisable picture cut short is Damaged; a folder and an absent file
    // are both Unreadable.
    struct Case {
        QString source;
        CompressionFailure reason;
    } cases[] = {
        {file(QStringLiteral("words.jpg"), QByteArray("not a picture at all")), CompressionFailure::NotAnImage},
        {file(QStringLiteral("empty.heic"), QByteArray()), CompressionFailure::NotAnImage},
        {file(QStringLiteral("cut.jpg"), good.left(good.size() * 2 / 3)), CompressionFailure::Damaged},
        {file(QStringLiteral("cut.heic"), TestImages::heic(TestImages::ramp(64, 64)).left(300)), CompressionFailure::Damaged},
        {file(QStringLiteral("huge.jpg"), huge), CompressionFailure::TooLarge},
        {dir.path(), CompressionFailure::Unreadable},
        {dir.filePath(QStringLiteral("absent.jpg")), CompressionFailure::Unreadable},
        {file(QStringLiteral("tiny.png"), TestImages::png(TestImages::ramp(3, 3))), CompressionFailure::ScaledToNothing},
        // Qt's reader takes 16-bit planes for interleaved samples: mostly black, never "compressed".
        {file(QStringLiteral("planar16.tiff"), TestImages::tiff(TestImages::ramp(64, 64), planar16)), CompressionFailure::Unsupported},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // A file left by one failing row would otherwise make the rows after it fail as well.
        QFile::remove(out());
        // 3 × 0.2 = 0.6 truncates to 0, so no picture is left. The other rows keep full size, so
        // scaling cannot be what stops them.
        const double resize = c.reason == CompressionFailure::ScaledToNothing ? 0.2 : 1.0;
        const CompressionReport r = CompressionManager::compressNow(c.source, out(), 0.8, resize);
        EXPECT_FALSE(r.compressed);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_FALSE(QFileInfo::exists(out()));
    }
    // The source is good and only the target's folder is absent, so the engine is expected to
    // report the failed write and not to create the folder.
    const CompressionReport noFolder = CompressionManager::compressNow(
        file(QStringLiteral("ok.jpg"), good), dir.filePath(QStringLiteral("missing/out.jpg")), 0.5, 1.0);
    EXPECT_EQ(noFolder.reason, CompressionFailure::WriteFailed);
}

// A shared album's photo swapped for a link to someone's private photo, at its end or in a
// folder on the way: the engine opens below the library's folder without following any link,
// so the swap is refused wherever it falls, and nothing of the private photo is written.
TEST_F(EngineTest, LinksBelowTheLibraryAreNeverFollowed)
{
    const QByteArray good = TestImages::jpeg(TestImages::ramp(256, 256));
    const QString root = dir.filePath(QStringLiteral("library"));
    QDir().mkpath(root + QStringLiteral("/Shared"));
    QDir().mkpath(dir.filePath(QStringLiteral("private")));
    const QString secret = file(QStringLiteral("private/secret.jpg"), good);
    file(QStringLiteral("library/Shared/own.jpg"), good);
    // Both links must really exist: an absent file is Unreadable too, so without them the refusals
    // below would pass for the wrong reason.
    ASSERT_TRUE(QFile::link(secret, root + QStringLiteral("/Shared/swapped.jpg")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("private")), root + QStringLiteral("/Linked")));
    // An empty root means that the file is named directly; a link at the end of the path is
    // refused even then. The path with .. in it meets no link and names a real file, but it climbs
    // out of the root, so it is refused like the secret's own path.
    struct Case {
        QString source;
        QString root;
        bool read;
    } cases[] = {
        {root + QStringLiteral("/Shared/own.jpg"), root, true},
        {root + QStringLiteral("/Shared/swapped.jpg"), root, false},
        {root + QStringLiteral("/Linked/secret.jpg"), root, false},
        {root + QStringLiteral("/Shared/../../private/secret.jpg"), root, false},
        {secret, root, false},                                          // not below the root
        {root + QStringLiteral("/Shared/swapped.jpg"), QString(), false},   // a file named directly
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        // The first row writes this file, and the refused rows after it expect none, so it must be
        // gone before each call.
        QFile::remove(out());
        const CompressionReport r = CompressionManager::compressNow(c.source, out(), 0.5, 1.0, EncoderProfile::Shipped, c.root);
        EXPECT_EQ(r.compressed, c.read);
        EXPECT_EQ(QFileInfo::exists(out()), c.read);
        if (!c.read)
            EXPECT_EQ(r.reason, CompressionFailure::Unreadable);
        // A refused source leaves the identity unknown, so a report never names a file that was
        // not read.
        EXPECT_EQ(r.sourceIdentity.isKnown(), c.read);
    }
    // What was read is what was recorded: the file's own device, inode, size and time.
    struct stat st {};
    // own.jpg is a regular file, so stat describes the very file that the engine opened.
    ASSERT_EQ(::stat(QFile::encodeName(root + QStringLiteral("/Shared/own.jpg")).constData(), &st), 0);
    const CompressionReport own = CompressionManager::compressNow(root + QStringLiteral("/Shared/own.jpg"), out(), 0.5, 1.0);
    EXPECT_EQ(own.sourceIdentity, imaging::FileIdentity::of(st));
}

TEST_F(EngineTest, CoroutineAnswersTheBooleanOffTheCallingThread)
{
    const QString src = file(QStringLiteral("photo.jpg"), TestImages::jpeg(TestImages::ramp(640, 480)));
    EXPECT_TRUE(QCoro::waitFor(CompressionManager::shared().compressFile(QUrl::fromLocalFile(src),
                                                                         QUrl::fromLocalFile(out()), 0.5, 0.5)));
    // The boolean carries no reason: a missing source simply answers false, where
    // compressFileWithReport would hand back a whole report.
    EXPECT_FALSE(QCoro::waitFor(CompressionManager::shared().compressFile(
        QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.jpg"))), QUrl::fromLocalFile(out()), 0.5, 0.5)));
}

// Qt's raster painter runs pieces of every large fill on Qt's global pool and waits for them; a
// photo running there held the window's drawing up until the photo was done.
TEST_F(EngineTest, PhotosRunOutsideQtsGlobalPool)
{
    // Six million pixels keep the job busy long enough for the pools to be looked at while it
    // runs.
    const QString src = file(QStringLiteral("big.jpg"), TestImages::jpeg(TestImages::ramp(3000, 2000)));
    // A QCoro task starts running when it is called, not when it is awaited, so the photo is
    // already on its way when the counts are read.
    QCoro::Task<CompressionReport> job =
        CompressionManager::shared().compressFileWithReport(QUrl::fromLocalFile(src), QUrl::fromLocalFile(out()), 0.8, 1.0);
    // Both counts are taken before waitFor; once the job is done its thread may be idle and the
    // second count could be 0.
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    EXPECT_GE(imaging::workThreads()->activeThreadCount(), 1);
    EXPECT_TRUE(QCoro::waitFor(std::move(job)).compressed);
}

TEST(OutputLocationTest, RunFoldersAreNewUuidFoldersUnderTempPhotosOutputInThePrivateFolder)
{
    const RunFolder::Made a = RunFolder::make();
    const RunFolder::Made b = RunFolder::make();
    ASSERT_TRUE(a.folder && b.folder) << a.error.toStdString();
    EXPECT_NE(a.folder->path(), b.folder->path());
    EXPECT_TRUE(a.folder->dir().exists());
    EXPECT_EQ(OutputLocation::temporaryDirectory(),
              QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/tmp"));
    EXPECT_EQ(QFileInfo(a.folder->path()).dir().path(), OutputLocation::temporaryDirectory() + QStringLiteral("/tempPhotosOutput"));
    // Anchored at both ends and upper case only, so a name with braces, lower-case digits or
    // anything added does not match.
    static const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(uuid.match(a.folder->dir().dirName()).hasMatch()) << a.folder->dir().dirName().toStdString();
    EXPECT_EQ(OutputLocation::fileName(0), QStringLiteral("compressed0.jpg"));
    EXPECT_EQ(OutputLocation::fileName(12), QStringLiteral("compressed12.jpg"));
    EXPECT_EQ(a.folder->fileUrl(3), QUrl::fromLocalFile(a.folder->path() + QStringLiteral("/compressed3.jpg")));
}

TEST(OutputLocationTest, CleanUpRemovesOnlyRunFoldersNothingHolds)
{
    QTemporaryDir cache;
    const QString tmp = cache.filePath(QStringLiteral("tmp"));
    // makeIn takes the parent folder, so this test counts only its own two folders and leaves the
    // real cache alone.
    const RunFolder::Made held = RunFolder::makeIn(tmp);
    RunFolder::Made released = RunFolder::makeIn(tmp);
    ASSERT_TRUE(held.folder && released.folder) << held.error.toStdString();
    const QString heldPath = held.folder->path();
    const QString releasedPath = released.folder->path();
    // The temporary QFile closes at the end of the statement and leaves an empty file behind, so
    // the clean-up has to remove a folder that is not empty.
    ASSERT_TRUE(QFile(releasedPath + QStringLiteral("/compressed0.jpg")).open(QIODevice::WriteOnly));
    // This gives up the hold but is not expected to delete the folder, which removeStale must
    // still find and count below.
    released.folder.reset();

    // A day has not passed: nothing goes.
    EXPECT_EQ(RunFolder::removeStale(tmp, QDateTime::currentDateTime()), 0);
    // Later: the released folder goes with its file, the held one stays.
    const QDateTime later = QDateTime::currentDateTime().addSecs(RunFolder::staleAfterSecs + 60);
    // The time is passed in, so nothing has to wait for a day. Both folders are equally old by
    // then; being held is all that tells them apart, and the answer counts the one removed.
    EXPECT_EQ(RunFolder::removeStale(tmp, later), 1);
    EXPECT_FALSE(QFileInfo::exists(releasedPath));
    EXPECT_TRUE(QFileInfo::exists(heldPath));
}

} // namespace
