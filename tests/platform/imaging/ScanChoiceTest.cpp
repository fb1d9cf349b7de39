// Packed coefficients coded by libjpeg come out as they went in, under both scripts, and the scan
// choice's sizes are the coded sizes but for the stuffed zeros: photos' coefficients read back from
// JPEG files, packed, and coded sequentially and with the split scans. Our own coding of the split
// script's AC scans writes libjpeg's file, whichever threads code them.

#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/JpegEncoder.h"
#include "platform/imaging/codec/PackedCoefficients.h"
#include "platform/imaging/codec/ScanChoice.h"
#include "platform/imaging/codec/ZigZag.h"

#include "support/TestImages.h"
#include "support/WholePlanes.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace imaging;

namespace {

// A JPEG's quantised coefficients, block rows in order, for each component.
struct AllCoefficients {
    std::vector<std::vector<std::vector<JCOEF>>> rows;   // [component][row][block * 64 + k]
};

class CoefficientFile {
public:
    explicit CoefficientFile(const QByteArray &jpeg) : m_jpeg(jpeg)
    {
        m_info.err = jpeg_std_error(&m_err);
        jpeg_create_decompress(&m_info);
        jpeg_mem_src(&m_info, reinterpret_cast<const unsigned char *>(m_jpeg.constData()), unsigned(m_jpeg.size()));
        jpeg_read_header(&m_info, TRUE);
        m_arrays = jpeg_read_coefficients(&m_info);
    }
    ~CoefficientFile() { jpeg_destroy_decompress(&m_info); }
    jpeg_decompress_struct &info() { return m_info; }

    JBLOCKROW row(int c, JDIMENSION y)
    {
        return (*m_info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&m_info), m_arrays[c], y, 1, FALSE)[0];
    }
    // The same row with each block in zig-zag order, as the store packs it.
    std::vector<JBLOCK> zigZagRow(int c, JDIMENSION y)
    {
        const JBLOCKROW natural = row(c, y);
        std::vector<JBLOCK> out(m_info.comp_info[c].width_in_blocks);
        for (size_t b = 0; b < out.size(); ++b)
            for (int k = 0; k < DCTSIZE2; ++k)
                out[b][k] = natural[b][kZigZag[size_t(k)]];
        return out;
    }
    AllCoefficients all()
    {
        AllCoefficients out;
        for (int c = 0; c < m_info.num_components; ++c) {
            const jpeg_component_info &ci = m_info.comp_info[c];
            out.rows.emplace_back();
            for (JDIMENSION y = 0; y < ci.height_in_blocks; ++y) {
                const JBLOCKROW blocks = row(c, y);
                out.rows.back().emplace_back(&blocks[0][0], &blocks[0][0] + ci.width_in_blocks * DCTSIZE2);
            }
        }
        return out;
    }

private:
    QByteArray m_jpeg;
    jpeg_decompress_struct m_info {};
    jpeg_error_mgr m_err {};
    jvirt_barray_ptr *m_arrays = nullptr;
};

// A compressor with the source's sizes, sampling and tables, as the encoder's model.
struct CodingModel {
    jpeg_compress_struct info {};
    jpeg_error_mgr err {};
    explicit CodingModel(jpeg_decompress_struct &source)
    {
        info.err = jpeg_std_error(&err);
        jpeg_create_compress(&info);
        jpeg_copy_critical_parameters(&source, &info);
    }
    ~CodingModel() { jpeg_destroy_compress(&info); }
};

// The zeros libjpeg stuffed after 0xFF bytes of coded data (markers are 0xFF and a non-zero byte).
int stuffedZeroBytes(const QByteArray &jpeg)
{
    int n = 0;
    for (qsizetype i = 0; i + 1 < jpeg.size(); ++i)
        n += uint8_t(jpeg[i]) == 0xFF && jpeg[i + 1] == 0;
    return n;
}

QImage flatPicture(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB888);
    img.fill(QColor(120, 130, 140));
    return img;
}

QImage noisePicture(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB888);
    uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        uchar *row = img.scanLine(y);
        for (int x = 0; x < 3 * width; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = uchar(state >> 24);
        }
    }
    return img;
}

} // namespace

TEST(ScanChoiceTest, PackedCoefficientsCodeAsTheyCameUnderBothScriptsAndTheSizesAreExact)
{
    struct Case {
        const char *name;
        QImage image;
        bool grey;
    } cases[] = {
        {"ramp, partial MCUs", TestImages::ramp(203, 131), false},
        {"quadrants, odd rows of blocks", TestImages::quadrants(97, 41), false},
        {"ramp, grey", TestImages::ramp(130, 77), true},
        {"one pixel", TestImages::ramp(1, 1), false},
        // Large values of both signs in every band.
        {"noise", noisePicture(150, 90), false},
        // More than 32767 blocks empty above DC in a row: the longest EOB run splits.
        {"flat, long EOB runs", flatPicture(1600, 1400), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestImages::JpegOptions o;
        o.grayscale = c.grey;
        o.quality = 85;
        CoefficientFile source(TestImages::jpeg(c.image, o));
        CodingModel model(source.info());
        PackedCoefficients packed;
        ScanChoice choice;
        packed.prepare(model.info);
        choice.prepare(model.info);
        const int maxV = std::max(1, source.info().max_v_samp_factor);
        const JDIMENSION imcuRows = (source.info().image_height + JDIMENSION(8 * maxV) - 1) / JDIMENSION(8 * maxV);
        for (JDIMENSION i = 0; i < imcuRows; ++i) {
            for (int comp = 0; comp < source.info().num_components; ++comp) {
                const int v = source.info().comp_info[comp].v_samp_factor;
                for (int r = 0; r < v; ++r) {
                    const JDIMENSION y = i * JDIMENSION(v) + JDIMENSION(r);
                    if (y < packed.heightInBlocks(comp))
                        ASSERT_TRUE(packed.appendRow(comp, source.zigZagRow(comp, y).data()));
                }
            }
            choice.addRow(packed, i);
        }
        choice.finish();
        const AllCoefficients original = source.all();

        int splitCount = 0;
        const jpeg_scan_info *split = ScanChoice::splitScans(c.grey, &splitCount);
        QByteArray files[2];
        for (int script = 0; script < 2; ++script) {
            JpegEncoder encoder;
            ASSERT_TRUE(encoder.codeCoefficients(model.info, packed, script ? split : nullptr, script ? splitCount : 0, {}));
            files[script] = fileBytes(encoder.take());
            CoefficientFile back(files[script]);
            EXPECT_EQ(bool(back.info().progressive_mode), script == 1);
            EXPECT_TRUE(back.all().rows == original.rows) << "script " << script;
        }
        // Our own AC scans, with the tables of the estimate, put in libjpeg's file of the DC
        // scans: the file libjpeg writes for the whole script with the tables it gathers itself.
        {
            JpegEncoder encoder;
            ASSERT_TRUE(encoder.codeSplitScans(model.info, packed, choice.tables(true), {}));
            EXPECT_EQ(fileBytes(encoder.take()), files[1]);
        }
        // What is not scans (markers before the first table, the frame, the end) is the same in
        // both files, so each file less its stuffing less the estimate leaves the same remainder.
        const qint64 sequentialRest = files[0].size() - stuffedZeroBytes(files[0]) - qint64(choice.sequentialBytes());
        const qint64 progressiveRest = files[1].size() - stuffedZeroBytes(files[1]) - qint64(choice.progressiveBytes());
        EXPECT_EQ(sequentialRest, progressiveRest);
        EXPECT_GT(sequentialRest, 0);
        EXPECT_LT(sequentialRest, 400);
        // The choice names the smaller file, or is too close to call.
        const qint64 difference = files[1].size() - files[0].size();
        if (choice.choice() == ScanChoice::Choice::Progressive)
            EXPECT_LT(difference, 0);
        else if (choice.choice() == ScanChoice::Choice::Sequential)
            EXPECT_GE(difference, 0);
        else
            EXPECT_LE(std::abs(double(difference)), 0.01 * double(files[0].size()));
    }
}

// A progressive file's AC scans are coded side by side on the spare cores: with every core taken
// by photos in flight (all on one thread) or with cores to spare, the same file.
TEST(ScanChoiceTest, AProgressiveFileIsTheSameWhateverThreadsCodeItsScans)
{
    if (usableCores() < 2)
        GTEST_SKIP() << "one core: the scans are never coded apart";
    const int inFlight = photosInFlight();
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey" : "colour");
        QImage image = TestImages::ramp(333, 250);
        if (grey)
            image = image.convertToFormat(QImage::Format_Grayscale8);
        setPhotosInFlight(usableCores());   // no core to spare
        const QByteArray whole = fileBytes(encodeImage(image, JpegSettings::shipped(0.8)));
        setPhotosInFlight(1);
        const QByteArray sideBySide = fileBytes(encodeImage(image, JpegSettings::shipped(0.8)));
        ASSERT_FALSE(whole.isEmpty());
        EXPECT_EQ(sideBySide, whole);
        CoefficientFile back(sideBySide);
        EXPECT_TRUE(back.info().progressive_mode);   // or the AC scans were not ours
    }
    setPhotosInFlight(inFlight);
}
