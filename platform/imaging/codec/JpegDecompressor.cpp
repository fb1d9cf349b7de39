/*
 * Runs one JPEG decompression through libjpeg, from header to finished planes, and turns libjpeg's
 * errors into return values. Control goes from readHeader() to an optional scale choice, then
 * either to decodePlanes() for the whole picture or to prepareRaw(), startRaw(), repeated
 * readRaw() and finish() for one band at a time. The callbacks record a cause in the error manager
 * and jump back into the decoding method that called libjpeg. Such a method therefore arms the
 * shared jump buffer with setjmp before its first libjpeg call, as a jump into a method that has
 * already returned is undefined.
 */
#include "platform/imaging/codec/JpegDecompressor.h"

#include "platform/imaging/ImageLimits.h"
#include "platform/imaging/codec/ExifOrientation.h"

#include <jerror.h>

#include <QSysInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace imaging {

namespace {

// Must not return: libjpeg assumes error_exit never comes back, and its default version ends the
// process. A cause recorded earlier is kept; only an unexplained error becomes Damaged.
void onError(j_common_ptr info)
{
    auto *err = reinterpret_cast<JpegDecompressor::ErrorManager *>(info->err);
    if (err->failure == DecodeFailure::None)
        err->failure = DecodeFailure::Damaged;
    std::longjmp(err->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings; zero and above are trace messages.
    if (level >= 0)
        return;
    // These warnings mean pixels are missing: libjpeg would paint grey and carry on, which
    // would pass a half-grey photo off as compressed.
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
        onError(info);
        break;
    default:
        break;
    }
}

void onProgress(j_common_ptr info)
{
    auto *progress = reinterpret_cast<JpegDecompressor::ProgressManager *>(info->progress);
    auto *d = reinterpret_cast<j_decompress_ptr>(info);
    // Each scan of a progressive file can be another pass over the whole picture, so even a small
    // file could keep the decoder busy for very long.
    if (d->input_scan_number > kMaxJpegScans) {
        progress->err->failure = DecodeFailure::Damaged;
        std::longjmp(progress->err->jump, 1);
    }
}

} // namespace

JpegDecompressor::JpegDecompressor()
{
    // The error manager has to be in place before jpeg_create_decompress(), which can already
    // report errors. That call also clears the rest of the struct, so the progress monitor is
    // attached after it.
    m_info.err = jpeg_std_error(&m_err.pub);
    m_err.pub.error_exit = onError;
    m_err.pub.emit_message = onMessage;
    m_err.failure = DecodeFailure::None;
    m_progress.pub.progress_monitor = onProgress;
    m_progress.err = &m_err;
    jpeg_create_decompress(&m_info);
    m_info.progress = &m_progress.pub;
}

JpegDecompressor::~JpegDecompressor()
{
    jpeg_destroy_decompress(&m_info);
}

bool JpegDecompressor::fail()
{
    // Serves both the jump out of libjpeg and direct calls by methods that set the cause
    // themselves. Aborting frees the per-picture memory; the libjpeg object itself lives on until
    // the destructor.
    m_failure = m_err.failure == DecodeFailure::None ? DecodeFailure::Damaged : m_err.failure;
    jpeg_abort_decompress(&m_info);
    m_started = false;
    return false;
}

bool JpegDecompressor::readHeader(const uint8_t *data, size_t size)
{
    if (setjmp(m_err.jump))
        return fail();
    jpeg_mem_src(&m_info, data, static_cast<unsigned long>(size));
    // Markers must be asked for before the header is read, or libjpeg skips them. APP1 carries
    // EXIF and APP2 the ICC profile; 0xFFFF is the largest length a marker can state, so none is
    // cut short.
    jpeg_save_markers(&m_info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&m_info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&m_info, TRUE);
    return afterHeader();
}

bool JpegDecompressor::readHeader(FILE *file)
{
    if (setjmp(m_err.jump))
        return fail();
    jpeg_stdio_src(&m_info, file);
    // Only APP1 is kept here, so iccProfile() returns an empty array after this overload.
    jpeg_save_markers(&m_info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&m_info, TRUE);
    return afterHeader();
}

bool JpegDecompressor::afterHeader()
{
    for (jpeg_saved_marker_ptr m = m_info.marker_list; m; m = m->next) {
        // APP1 may also hold XMP, hence the signature test. The first EXIF block wins; without one
        // the orientation stays 1.
        if (m->marker == JPEG_APP0 + 1 && m->data_length > 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
            m_orientation = exifOrientation(m->data, m->data_length);
            break;
        }
    }
    // Tested on the stored size, so choosing a small scale later cannot bring an oversized picture
    // under the limit.
    if (exceedsLimits(storedSize())) {
        m_failure = DecodeFailure::TooLarge;
        return false;
    }
    return true;
}

QSize JpegDecompressor::storedSize() const
{
    return QSize(int(m_info.image_width), int(m_info.image_height));
}

QByteArray JpegDecompressor::iccProfile()
{
    JOCTET *icc = nullptr;
    unsigned int length = 0;
    // An error here only yields an empty profile: it bypasses fail(), so the decompression is not
    // aborted.
    if (setjmp(m_err.jump))
        return {};
    if (!jpeg_read_icc_profile(&m_info, &icc, &length) || !icc)
        return {};
    QByteArray profile(reinterpret_cast<const char *>(icc), qsizetype(length));
    // libjpeg hands over a malloc'ed block that the caller must free; the QByteArray has its own
    // copy by now.
    std::free(icc);
    return profile;
}

bool JpegDecompressor::hasPlanes() const
{
    if (m_info.jpeg_color_space == JCS_GRAYSCALE && m_info.num_components == 1)
        return true;
    return m_info.jpeg_color_space == JCS_YCbCr && m_info.num_components == 3;
}

QSize JpegDecompressor::scaleToCover(QSize atLeast)
{
    const QSize full = storedSize();
    int denom = 1;
    // Smallest output first, rounded up as libjpeg does. To cover 900×600 from 4000×3000, 1/8
    // gives 500×375, which is too small, and 1/4 gives 1000×750, so denom becomes 4. If no
    // reduction covers the request, full size is used.
    for (int d : {8, 4, 2}) {
        const int w = int((qint64(full.width()) + d - 1) / d);
        const int h = int((qint64(full.height()) + d - 1) / d);
        if (w >= atLeast.width() && h >= atLeast.height()) {
            denom = d;
            break;
        }
    }
    m_info.scale_num = 1;
    m_info.scale_denom = unsigned(denom);
    return QSize(int((qint64(full.width()) + denom - 1) / denom), int((qint64(full.height()) + denom - 1) / denom));
}

QSize JpegDecompressor::scaleToCoverInEighths(QSize atLeast)
{
    const QSize full = storedSize();
    int num = 8;
    // To cover 1100×700 from 4000×3000, 2/8 gives 1000×750 and 3/8 gives 1500×1125, so num becomes
    // 3, where scaleToCover() would have to go up to 1/2.
    for (int n = 1; n < 8; ++n) {
        if ((qint64(full.width()) * n + 7) / 8 >= atLeast.width() && (qint64(full.height()) * n + 7) / 8 >= atLeast.height()) {
            num = n;
            break;
        }
    }
    m_info.scale_num = unsigned(num);
    m_info.scale_denom = 8;
    return QSize(int((qint64(full.width()) * num + 7) / 8), int((qint64(full.height()) * num + 7) / 8));
}

// Call only when hasPlanes() holds: the arrays here and `planes` are indexed by component, with
// room for three here.
bool JpegDecompressor::decodePlanes(Plane *planes, int &count, bool halveFullChroma)
{
    if (setjmp(m_err.jump))
        return fail();
    m_info.raw_data_out = TRUE;
    jpeg_start_decompress(&m_info);
    m_started = true;
    count = m_info.num_components;
    const int imcuRows = m_info.max_v_samp_factor * m_info.min_DCT_scaled_size;
    const int totalRows = int(m_info.total_iMCU_rows);
    const jpeg_component_info &luma = m_info.comp_info[0];
    int rowsPerComp[3] = {};
    bool halves[3] = {};
    for (int c = 0; c < count; ++c) {
        const jpeg_component_info &ci = m_info.comp_info[c];
        rowsPerComp[c] = ci.v_samp_factor * ci.DCT_scaled_size;
        const int strideWidth = int(ci.width_in_blocks) * ci.DCT_scaled_size;
        // With 4:2:0 at half scale, libjpeg shrinks luma blocks to 4×4 but keeps chroma blocks at
        // 8×8, so both planes come out equally large. Each band then has 8 chroma rows, which
        // become 4.
        halves[c] = halveFullChroma && c > 0 && ci.downsampled_width == luma.downsampled_width
            && ci.downsampled_height == luma.downsampled_height && rowsPerComp[c] % 2 == 0;
        bool ok;
        if (halves[c]) {
            // The band is decoded into a scratch strip and halved straight into the plane.
            ok = m_strips[c].allocate(strideWidth, rowsPerComp[c], 1)
                && planes[c].allocate(int(ci.downsampled_width + 1) / 2, int(ci.downsampled_height + 1) / 2, 1,
                                      strideWidth / 2 + 1, totalRows * rowsPerComp[c] / 2);
        } else {
            // Stride and row count cover whole blocks, because libjpeg also writes the padding
            // beyond the visible edge.
            ok = planes[c].allocate(int(ci.downsampled_width), int(ci.downsampled_height), 1, strideWidth,
                                    totalRows * rowsPerComp[c]);
        }
        if (!ok) {
            m_err.failure = DecodeFailure::TooLarge;
            return fail();
        }
    }
    JSAMPROW rowPointers[3][32];
    JSAMPARRAY bands[3] = {rowPointers[0], rowPointers[1], rowPointers[2]};
    for (int imcu = 0; imcu < totalRows; ++imcu) {
        for (int c = 0; c < count; ++c) {
            for (int r = 0; r < rowsPerComp[c]; ++r)
                rowPointers[c][r] = halves[c] ? m_strips[c].row(r) : planes[c].row(imcu * rowsPerComp[c] + r);
        }
        if (jpeg_read_raw_data(&m_info, bands, JDIMENSION(imcuRows)) == 0) {
            m_err.failure = DecodeFailure::Damaged;
            return fail();
        }
        for (int c = 1; c < count; ++c) {
            if (!halves[c])
                continue;
            // The last band's rows past the picture hold the decoder's padding: an odd last
            // row averages with itself, as the encoder's own subsampling does.
            const int rowsLeft = int(m_info.comp_info[c].downsampled_height) - imcu * rowsPerComp[c];
            Plane band;
            band.data = m_strips[c].data;
            band.width = int(m_info.comp_info[c].downsampled_width);
            band.height = std::clamp(rowsLeft, 1, rowsPerComp[c]);
            band.stride = m_strips[c].stride;
            Plane target;
            // Two decoded rows make one stored row: with 8 rows per band, band 3 starts at row 12
            // of the plane.
            target.data = planes[c].row(imcu * rowsPerComp[c] / 2);
            target.width = planes[c].width;
            target.height = rowsPerComp[c] / 2;
            target.stride = planes[c].stride;
            halve(band, target);
        }
    }
    for (int c = 1; c < count; ++c)
        m_strips[c] = Plane();
    jpeg_finish_decompress(&m_info);
    m_started = false;
    return true;
}

bool JpegDecompressor::prepareRaw()
{
    if (setjmp(m_err.jump))
        return fail();
    m_info.raw_data_out = TRUE;
    // Fills in the component sizes from the scale, so the scale must be chosen before this.
    jpeg_calc_output_dimensions(&m_info);
    return true;
}

bool JpegDecompressor::startRaw()
{
    if (setjmp(m_err.jump))
        return fail();
    m_info.raw_data_out = TRUE;
    jpeg_start_decompress(&m_info);
    m_started = true;
    return true;
}

int JpegDecompressor::rawRowsPerCall() const
{
    // Depends on the scale, so ask after prepareRaw() or startRaw(): 4:2:0 gives 2 × 8 = 16 luma
    // rows at full size and 8 at half.
    return m_info.max_v_samp_factor * m_info.min_DCT_scaled_size;
}

bool JpegDecompressor::readRaw(JSAMPIMAGE bands)
{
    if (setjmp(m_err.jump))
        return fail();
    if (jpeg_read_raw_data(&m_info, bands, JDIMENSION(rawRowsPerCall())) == 0) {
        m_err.failure = DecodeFailure::Damaged;
        return fail();
    }
    return true;
}

bool JpegDecompressor::rawFinished() const
{
    // The position advances by whole bands and can pass the end: 100 rows read 16 at a time finish
    // at 112, hence >= and not ==.
    return m_info.output_scanline >= m_info.output_height;
}

bool JpegDecompressor::finish()
{
    if (setjmp(m_err.jump))
        return fail();
    // libjpeg raises an error if rows are still unread, so call this once rawFinished() is true.
    jpeg_finish_decompress(&m_info);
    m_started = false;
    return true;
}

} // namespace imaging
