#include "platform/imaging/codec/JpegEncoder.h"

#include "platform/imaging/WorkThreads.h"
#include "platform/imaging/codec/AcScans.h"
#include "platform/imaging/codec/CodecThreads.h"
#include "platform/imaging/codec/ScanChoice.h"
#include "platform/imaging/codec/TrellisCoding.h"

#include <QtConcurrent/QtConcurrentRun>

#include "platform/imaging/pixels/Orientation.h"
#include "platform/imaging/pixels/TurnedRows.h"
#include "platform/imaging/pixels/YCbCrBand.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace imaging {

namespace {

void onEncodeError(j_common_ptr info)
{
    auto *err = reinterpret_cast<JpegEncoder::ErrorManager *>(info->err);
    std::longjmp(err->jump, 1);
}

// Replaces libjpeg's default handler, which prints warnings to stderr.
void ignoreEncodeMessage(j_common_ptr, int) {}

// Nothing to do: start() has already pointed the destination at the buffer before libjpeg calls
// this.
void initDestination(j_compress_ptr) {}

boolean emptyBuffer(j_compress_ptr info)
{
    auto *dest = reinterpret_cast<JpegEncoder::Destination *>(info->dest);
    // Returning FALSE would tell libjpeg to suspend and wait for room, so a failed growth is
    // raised as an error, which does not return here.
    if (!dest->owner->grow())
        (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
    return TRUE;
}

void termDestination(j_compress_ptr) {}

} // namespace

int JpegSettings::libjpegQuality(double quality)
{
    // True only for NaN, which std::clamp would pass through to an undefined conversion to int.
    if (!(quality == quality))
        return 1;
    // Clamped before the conversion, so huge values cannot overflow int: 0.8 gives 80, 1.7 gives
    // 100 and 0 gives 1.
    return int(std::clamp<double>(std::round(quality * 100.0), 1.0, 100.0));
}

JpegSettings JpegSettings::shipped(double quality)
{
    JpegSettings s;
    s.quality = libjpegQuality(quality);
    // Per-image Huffman tables, our own transform rounded with halfway values to the smaller
    // magnitude, and the smaller of sequential and spectrum-split progressive scans: fewer bytes
    // at the table's own look. Chroma steps at 0.6 of the standard table's, with the AC
    // coefficients of both chosen by rate (luma at 0.03, chroma at 0.1): finer chroma is what
    // makes the picture look better to butteraugli at each quality, choosing by rate takes back
    // more bytes than it costs, and together quality 0.8 looks no worse than with the standard
    // tables rounded, in fewer bytes at equal SSIM and equal butteraugli (bench/README.md).
    s.optimizeCoding = true;
    s.chooseScans = true;
    s.chromaScale = 0.6f;
    s.trellisLambda = 0.03f;
    s.chromaTrellisLambda = 0.1f;
    return s;
}

JpegSettings JpegSettings::plain(double quality)
{
    JpegSettings s;
    s.quality = libjpegQuality(quality);
    return s;
}

JpegEncoder::JpegEncoder()
{
    m_info.err = jpeg_std_error(&m_err.pub);
    m_err.pub.error_exit = onEncodeError;
    m_err.pub.emit_message = ignoreEncodeMessage;
    // Clears the struct except for the error manager, so the destination is attached only
    // afterwards.
    jpeg_create_compress(&m_info);
    m_dest.pub.init_destination = initDestination;
    m_dest.pub.empty_output_buffer = emptyBuffer;
    m_dest.pub.term_destination = termDestination;
    m_dest.owner = this;
    m_info.dest = &m_dest.pub;
}

JpegEncoder::~JpegEncoder()
{
    // The coder's arrays belong to libjpeg's image pool.
    m_trellis.reset();
    jpeg_destroy_compress(&m_info);
}

bool JpegEncoder::fail()
{
    // Stays set for the life of the encoder, so later writes and finish() return false without
    // entering libjpeg.
    m_failed = true;
    jpeg_abort_compress(&m_info);
    return false;
}

bool JpegEncoder::grow()
{
    // libjpeg only calls this when the buffer is completely full.
    const size_t used = m_buffer.isNull() ? 0 : m_buffer.capacity();
    // Doubling keeps the number of copies low: a full 3 MB buffer asks for 6 MB. The old buffer
    // stays in place until its bytes are copied, and is left untouched if the pool has nothing to
    // give.
    PooledBuffer bigger = BufferPool::shared().take(std::max<size_t>(used * 2, 1 << 20));
    if (bigger.isNull())
        return false;
    if (used)
        std::memcpy(bigger.data(), m_buffer.data(), used);
    m_buffer = std::move(bigger);
    m_used = used;
    m_dest.pub.next_output_byte = m_buffer.data() + used;
    m_dest.pub.free_in_buffer = m_buffer.capacity() - used;
    return true;
}

bool JpegEncoder::takeBuffer(size_t guess)
{
    m_buffer = BufferPool::shared().take(guess);
    if (m_buffer.isNull())
        return false;
    m_dest.pub.next_output_byte = m_buffer.data();
    m_dest.pub.free_in_buffer = m_buffer.capacity();
    return true;
}

void JpegEncoder::scaleChromaTable(int quality, float scale)
{
    // libjpeg's quality 50 is its standard table as it is; the chroma table is that times the
    // luma's scale times ours, each step rounded and kept within 1…255 as libjpeg keeps it.
    jpeg_set_quality(&m_info, 50, TRUE);
    unsigned int steps[DCTSIZE2];
    std::copy(std::begin(m_info.quant_tbl_ptrs[1]->quantval), std::end(m_info.quant_tbl_ptrs[1]->quantval), steps);
    jpeg_set_quality(&m_info, quality, TRUE);
    const int percent = std::max(1, int(std::lround(jpeg_quality_scaling(quality) * double(scale))));
    jpeg_add_quant_table(&m_info, 1, steps, percent, TRUE);
}

bool JpegEncoder::start(QSize size, Input input, const JpegSettings &settings)
{
    if (size.isEmpty() || size.width() > JPEG_MAX_DIMENSION || size.height() > JPEG_MAX_DIMENSION)
        return false;
    // A first guess from the pixel count saves most regrowth copies.
    if (!takeBuffer(size_t(size.width()) * size_t(size.height()) / 2 + (256u << 10)))
        return false;
    if (setjmp(m_err.jump))
        return fail();
    m_info.image_width = JDIMENSION(size.width());
    m_info.image_height = JDIMENSION(size.height());
    const bool grey = input == Input::Grey || input == Input::GreyPlanes;
    m_info.input_components = grey ? 1 : 3;
    m_info.in_color_space = grey ? JCS_GRAYSCALE : (input == Input::Rgb ? JCS_EXT_RGB : JCS_YCbCr);
    jpeg_set_defaults(&m_info);
    if (!grey) {
        // 4:2:0, as cameras and phones write.
        m_info.comp_info[0].h_samp_factor = 2;
        m_info.comp_info[0].v_samp_factor = 2;
        m_info.comp_info[1].h_samp_factor = m_info.comp_info[1].v_samp_factor = 1;
        m_info.comp_info[2].h_samp_factor = m_info.comp_info[2].v_samp_factor = 1;
    }
    jpeg_set_quality(&m_info, settings.quality, TRUE);
    if (settings.chromaScale != 1 && settings.chromaScale > 0 && !grey)
        scaleChromaTable(settings.quality, settings.chromaScale);
    m_info.optimize_coding = settings.optimizeCoding ? TRUE : FALSE;
    if (settings.progressive)
        jpeg_simple_progression(&m_info);
    const bool planes = input == Input::YCbCrPlanes || input == Input::GreyPlanes;
    m_info.raw_data_in = planes ? TRUE : FALSE;
    // No JFIF density guesses and no EXIF: the output carries pixels and colour only.
    m_info.write_JFIF_header = TRUE;
    m_rowsPerCall = (grey ? 1 : 2) * DCTSIZE;
    const bool trellis = settings.trellisLambda > 0 || (settings.chromaTrellisLambda > 0 && !grey);
    if (trellis || settings.chooseScans) {
        // The coefficients are ours; libjpeg only codes them, at finish().
        if (!planes) {
            m_band = std::make_unique<YCbCrBand>();
            if (!m_band->allocate(size.width(), m_rowsPerCall, grey))
                return fail();
        }
        m_info.optimize_coding = TRUE;
        m_trellis = std::make_unique<TrellisCoder>();
        m_trellis->prepare(&m_info, settings.trellisLambda, grey ? 0.0f : settings.chromaTrellisLambda);
        m_chooseScans = settings.chooseScans;
        m_iccProfile = settings.iccProfile;
        return true;
    }
    jpeg_start_compress(&m_info, TRUE);
    if (!settings.iccProfile.isEmpty())
        jpeg_write_icc_profile(&m_info, reinterpret_cast<const JOCTET *>(settings.iccProfile.constData()),
                               unsigned(settings.iccProfile.size()));
    return true;
}

bool JpegEncoder::writeRows(JSAMPARRAY rows, int count)
{
    if (m_failed)
        return false;
    if (setjmp(m_err.jump))
        return fail();
    if (m_trellis) {
        for (int r = 0; r < count; ++r)
            if (m_band->addRow(rows[r]) && !writeBand())
                return fail();
        return true;
    }
    int done = 0;
    while (done < count)
        done += int(jpeg_write_scanlines(&m_info, rows + done, JDIMENSION(count - done)));
    return true;
}

int JpegEncoder::rawRowsPerCall() const
{
    return m_rowsPerCall;
}

bool JpegEncoder::writeRaw(JSAMPIMAGE bands)
{
    if (m_failed)
        return false;
    if (setjmp(m_err.jump))
        return fail();
    if (m_trellis)
        return m_trellis->writeBand(&m_info, bands) || fail();
    if (jpeg_write_raw_data(&m_info, bands, JDIMENSION(rawRowsPerCall())) == 0)
        return fail();
    return true;
}

bool JpegEncoder::writeBand()
{
    JSAMPARRAY bands[3] = {m_band->rows(0), m_band->rows(1), m_band->rows(2)};
    const bool written = m_trellis->writeBand(&m_info, bands);
    m_band->clear();
    return written;
}

bool JpegEncoder::finish()
{
    if (m_failed)
        return false;
    if (setjmp(m_err.jump))
        return fail();
    if (m_trellis) {
        if (m_band && !m_band->isEmpty()) {
            m_band->completeWithLastRow();
            if (!writeBand())
                return fail();
        }
        if (!m_trellis->finish(&m_info))
            return fail();
        // Packed now: libjpeg's image pool goes back before the coding.
        jpeg_abort_compress(&m_info);
        return codePacked();
    }
    jpeg_finish_compress(&m_info);
    m_used = m_buffer.capacity() - m_dest.pub.free_in_buffer;
    m_finished = true;
    return true;
}

bool JpegEncoder::codeCoefficients(const jpeg_compress_struct &model, const PackedCoefficients &coefficients,
                                   const jpeg_scan_info *scans, int scanCount, const QByteArray &iccProfile,
                                   const ScriptTables *tables)
{
    if (!takeBuffer(size_t(model.image_width) * size_t(model.image_height) / 4 + (256u << 10)))
        return false;
    const int scriptScans = scans ? scanCount : 1;
    if (tables && int(tables->scans.size()) != scriptScans)
        return fail();
    try {
        m_lending = std::make_unique<PackedCoefficients::Lending>(coefficients, &m_info, scans, scanCount, tables);
    } catch (const std::bad_alloc &) {
        return fail();
    }
    if (setjmp(m_err.jump))
        return fail();
    m_info.image_width = model.image_width;
    m_info.image_height = model.image_height;
    m_info.input_components = model.num_components;
    m_info.in_color_space = model.in_color_space;
    jpeg_set_defaults(&m_info);
    jpeg_set_colorspace(&m_info, model.jpeg_color_space);
    for (int c = 0; c < model.num_components; ++c) {
        m_info.comp_info[c].h_samp_factor = model.comp_info[c].h_samp_factor;
        m_info.comp_info[c].v_samp_factor = model.comp_info[c].v_samp_factor;
        m_info.comp_info[c].quant_tbl_no = model.comp_info[c].quant_tbl_no;
    }
    for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
        if (!model.quant_tbl_ptrs[t])
            continue;
        unsigned int steps[DCTSIZE2];
        std::copy(std::begin(model.quant_tbl_ptrs[t]->quantval), std::end(model.quant_tbl_ptrs[t]->quantval), steps);
        jpeg_add_quant_table(&m_info, t, steps, 100, FALSE);   // 100 %: the steps as they are
    }
    m_info.optimize_coding = tables ? FALSE : TRUE;
    m_info.scan_info = scans;
    m_info.num_scans = scanCount;
    m_info.write_JFIF_header = TRUE;
    m_lending->installTables(0);
    jpeg_write_coefficients(&m_info, m_lending->arrays());
    if (!iccProfile.isEmpty())
        jpeg_write_icc_profile(&m_info, reinterpret_cast<const JOCTET *>(iccProfile.constData()), unsigned(iccProfile.size()));
    jpeg_finish_compress(&m_info);
    m_used = m_buffer.capacity() - m_dest.pub.free_in_buffer;
    m_finished = true;
    return true;
}

bool JpegEncoder::codePacked()
{
    struct Script {
        const jpeg_scan_info *scans = nullptr;   // none: sequential
        int count = 0;
    };
    Script split;
    split.scans = ScanChoice::splitScans(m_info.num_components == 1, &split.count);
    Script first;
    std::optional<Script> second;
    if (!m_chooseScans)
        first = {m_info.scan_info, m_info.num_scans};
    else if (const ScanChoice::Choice choice = m_trellis->scans().choice(); choice == ScanChoice::Choice::Progressive)
        first = split;
    else if (choice == ScanChoice::Choice::CodeBoth)
        second = split;
    const PackedCoefficients &packed = m_trellis->packed();
    // The Huffman tables of the two scripts are known from the choice's statistics; another
    // script gets libjpeg's.
    const auto tablesFor = [&](const Script &script) -> std::optional<ScriptTables> {
        if (!m_chooseScans)
            return std::nullopt;
        return m_trellis->scans().tables(script.scans == split.scans);
    };
    const std::optional<ScriptTables> firstTables = tablesFor(first);
    const std::optional<ScriptTables> secondTables = second ? tablesFor(*second) : std::nullopt;
    // The split script with its tables is coded by codeSplitScans, any other by libjpeg.
    const auto code = [&](JpegEncoder &encoder, const Script &script, const std::optional<ScriptTables> &tables) {
        if (script.scans == split.scans && tables)
            return encoder.codeSplitScans(m_info, packed, *tables, m_iccProfile);
        return encoder.codeCoefficients(m_info, packed, script.scans, script.count, m_iccProfile,
                                        tables ? &*tables : nullptr);
    };
    JpegEncoder one, other;
    bool otherDone = true;
    QFuture<void> work;
    // Waited for, never dropped: the choice must not depend on how busy the threads are.
    if (second)
        work = QtConcurrent::run(codecThreads(), [&] {
            lowerThisWorkThread();
            otherDone = code(other, *second, secondTables);
        });
    const bool oneDone = code(one, first, firstTables);
    work.waitForFinished();
    if (!oneDone || !otherDone)
        return fail();
    JpegEncoder &smaller = second && other.m_used < one.m_used ? other : one;
    m_buffer = std::move(smaller.m_buffer);
    m_used = smaller.m_used;
    // The packed coefficients go back to the pool now, not when this encoder goes.
    m_trellis.reset();
    m_finished = true;
    return true;
}

bool JpegEncoder::codeSplitScans(const jpeg_compress_struct &model, const PackedCoefficients &coefficients,
                                 const ScriptTables &tables, const QByteArray &iccProfile)
{
    int count = 0;
    const jpeg_scan_info *scans = ScanChoice::splitScans(model.num_components == 1, &count);
    if (int(tables.scans.size()) != count)
        return fail();
    // libjpeg writes the markers and the DC scans; the AC scans, most of the coding, are ours,
    // coded side by side on the spare cores and put in their places before the end.
    std::vector<jpeg_scan_info> dcScans;
    ScriptTables dcTables;
    std::vector<AcScan> acScans;
    std::vector<const HuffmanTable *> acTables;
    for (int s = 0; s < count; ++s) {
        const jpeg_scan_info &scan = scans[s];
        if (scan.Ss == 0) {
            if (!acScans.empty())
                return fail();   // the DC scans come first, so the AC scans can follow libjpeg's
            dcScans.push_back(scan);
            dcTables.scans.push_back(tables.scans[size_t(s)]);
            continue;
        }
        const int c = scan.component_index[0];
        const std::vector<ScriptTables::Table> &own = tables.scans[size_t(s)];
        if (own.size() != 1 || !own[0].ac)
            return fail();
        acScans.push_back({c, model.comp_info[c].component_id, model.comp_info[c].ac_tbl_no, scan.Ss, scan.Se});
        acTables.push_back(&own[0].table);
    }
    std::vector<CodedScan> coded(acScans.size());
    std::atomic<bool> acDone {true};
    bool dcDone = false;
    // Only cores no other photo is running on: a photo beside others on two cores must not take
    // the second for itself.
    const int spareCores = usableCores() / std::max(1, photosRunning()) - 1;
    shareOut(
        int(acScans.size()), std::max(0, spareCores),
        [&] { dcDone = codeCoefficients(model, coefficients, dcScans.data(), int(dcScans.size()), iccProfile, &dcTables); },
        [&](int s) {
            if (!codeAcScan(coefficients, acScans[size_t(s)], *acTables[size_t(s)], coded[size_t(s)]))
                acDone = false;
        });
    // The DC file ends with its end marker; the AC scans go before it.
    if (!dcDone || !acDone || m_used < 2 || m_buffer.data()[m_used - 2] != 0xFF || m_buffer.data()[m_used - 1] != 0xD9)
        return fail();
    size_t total = m_used;
    for (const CodedScan &scan : coded)
        total += scan.size();
    // In the DC file's buffer, whose first guess was for the whole file, when they fit.
    if (m_buffer.capacity() < total) {
        PooledBuffer whole = BufferPool::shared().take(total);
        if (whole.isNull())
            return fail();
        std::memcpy(whole.data(), m_buffer.data(), m_used);
        m_buffer = std::move(whole);
    }
    uint8_t *at = m_buffer.data() + m_used - 2;
    for (const CodedScan &scan : coded)
        at = scan.copyTo(at);
    at[0] = 0xFF;
    at[1] = 0xD9;
    m_used = total;
    return true;
}

EncodedJpeg JpegEncoder::take()
{
    EncodedJpeg out;
    if (m_finished && !m_failed) {
        // Ownership moves to the caller, so call take() once.
        out.buffer = std::move(m_buffer);
        out.size = m_used;
    }
    return out;
}

EncodedJpeg encodePlanes(const Plane *planes, int count, int orientation, const JpegSettings &settings)
{
    if (count != 1 && count != 3)
        return {};
    const QSize outSize = displaySize(planes[0].size(), orientation);
    JpegEncoder encoder;
    if (!encoder.start(outSize, count == 1 ? JpegEncoder::Input::GreyPlanes : JpegEncoder::Input::YCbCrPlanes,
                       settings))
        return {};
    const int lumaRows = encoder.rawRowsPerCall();
    // Rows are gathered four encoder calls at a time, so a turned plane is read in tall tiles.
    constexpr int callsPerChunk = 4;
    struct Band {
        PlaneWalk walk;
        QSize size;          // display orientation
        int rows;            // per encoder call
        int paddedWidth;
        Plane strip;
        JSAMPROW pointers[16 * callsPerChunk];
    } bands[3];
    JSAMPARRAY arrays[3];
    for (int c = 0; c < count; ++c) {
        Band &b = bands[c];
        b.walk = planeWalk(planes[c].size(), planes[c].stride, orientation);
        b.size = displaySize(planes[c].size(), orientation);
        // Matches the 4:2:0 sampling set in start(): 16 luma rows go with 8 rows of each chroma
        // plane.
        b.rows = c == 0 ? lumaRows : lumaRows / 2;
        // Raw rows must fill whole blocks, and colour luma a whole 16-pixel unit. A width of 1001
        // pads to 1008, and its chroma width of 501 to 504, exactly half.
        const int block = (c == 0 && count == 3) ? 16 : 8;
        b.paddedWidth = (b.size.width() + block - 1) / block * block;
        if (!b.strip.allocate(b.paddedWidth, b.rows * callsPerChunk, 1))
            return {};
        for (int r = 0; r < b.rows * callsPerChunk; ++r)
            b.pointers[r] = b.strip.row(r);
    }
    const int bandCount = (outSize.height() + lumaRows - 1) / lumaRows;
    for (int band = 0; band < bandCount; band += callsPerChunk) {
        for (int c = 0; c < count; ++c) {
            Band &b = bands[c];
            // `band` counts encoder calls, so band 4 starts at luma row 64 and chroma row 32.
            gatherTurnedRows(planes[c], b.walk, band * b.rows, b.rows * callsPerChunk, b.size.width(), b.paddedWidth,
                             b.pointers);
        }
        // The last chunk may be only partly used: 1001 rows make 63 bands, so the chunk starting
        // at band 60 makes three calls.
        for (int call = 0; call < callsPerChunk && band + call < bandCount; ++call) {
            for (int c = 0; c < count; ++c)
                arrays[c] = bands[c].pointers + call * bands[c].rows;
            if (!encoder.writeRaw(arrays))
                return {};
        }
    }
    if (!encoder.finish())
        return {};
    return encoder.take();
}

} // namespace imaging
