#include "platform/imaging/codec/JpegEncoder.h"
#include "platform/imaging/codec/PerceptualTables.h"

#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace imaging;

namespace {

// The luma steps a JPEG file carries, read back by libjpeg.
std::array<unsigned int, 64> lumaStepsOf(QByteArrayView jpeg)
{
    std::array<unsigned int, 64> steps {};
    jpeg_decompress_struct info {};
    jpeg_error_mgr err {};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.data()), static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK && info.quant_tbl_ptrs[0])
        for (int i = 0; i < 64; ++i)
            steps[i] = info.quant_tbl_ptrs[0]->quantval[i];   // natural order, as libjpeg keeps it
    jpeg_destroy_decompress(&info);
    return steps;
}

} // namespace

// Every quality gives baseline steps, never coarser than at a lower quality; the encoder writes
// them as they are, on both of its coefficient paths.
TEST(PerceptualTablesTest, StepsAreBaselineFallWithQualityAndReachTheFile)
{
    std::array<unsigned int, 64> previous {};
    previous.fill(255);
    for (int q = 1; q <= 100; ++q) {
        const auto steps = perceptualLumaSteps(q);
        for (int i = 0; i < 64; ++i) {
            EXPECT_GE(steps[i], 1u) << q;
            EXPECT_LE(steps[i], previous[i]) << "quality " << q << " step " << i;
        }
        previous = steps;
    }
    EXPECT_EQ(perceptualLumaSteps(100)[0], 1u);

    const QImage picture = TestImages::ramp(64, 48);
    for (const double quality : {0.3, 0.8}) {
        JpegSettings s = JpegSettings::shipped(quality);
        s.perceptualLuma = true;
        for (const bool ours : {true, false}) {
            s.chooseScans = ours;
            const EncodedJpeg j = encodeImage(picture, s);
            ASSERT_FALSE(j.isNull());
            EXPECT_EQ(lumaStepsOf(j.bytes()), perceptualLumaSteps(JpegSettings::libjpegQuality(quality)));
            EXPECT_FALSE(QImage::fromData(j.bytes(), "JPEG").isNull());
        }
    }
}
