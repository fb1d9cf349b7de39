#pragma once
// The shipped encoder's own coefficients. The forward DCT runs here as the bands arrive; each
// block is rounded to the nearest step at once, halfway values to the smaller magnitude, and kept
// packed (PackedCoefficients.h) with the symbol statistics that choose its scans (ScanChoice.h).
// libjpeg then codes them with its optimised Huffman tables (jpeg_write_coefficients).
//
// With a rate model, each block's AC coefficients are chosen by rate and distortion instead, which
// needs every block unquantised (in libjpeg's scale, eight times the orthonormal transform) until
// the picture is complete: those are kept in libjpeg's own coefficient arrays and packed once
// chosen. The rate model: the image's symbol
// statistics give each run/size symbol its cost in bits, and a dynamic programme over the
// block's run-lengths (joint thresholding and quantiser selection, Ramchandran and Vetterli;
// Crouse and Ramchandran) picks the values that minimise distortion + lambda x bits.
//
// Every block is quantised from its own samples and the whole image's statistics only, so any
// path that hands over the same samples writes the same file.

#include "platform/imaging/codec/PackedCoefficients.h"
#include "platform/imaging/codec/ScanChoice.h"

#include <QFuture>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include <jpeglib.h>

namespace imaging {

class TrellisCoder {
public:
    TrellisCoder() = default;
    TrellisCoder(const TrellisCoder &) = delete;
    TrellisCoder &operator=(const TrellisCoder &) = delete;
    ~TrellisCoder();

    // After the compressor's sizes, sampling and tables are set, before jpeg_write_coefficients.
    // With `rateModel`, requests the coefficient arrays from libjpeg (which may longjmp on
    // failure); without, the coefficients will only be rounded.
    void prepare(j_compress_ptr info, bool rateModel);
    // One row of MCUs: max_v_samp_factor x 8 luma rows and the matching rows of each component,
    // at least as wide as the component's blocks. False when memory runs out.
    bool writeBand(j_compress_ptr info, JSAMPIMAGE bands);
    // Once the picture is complete: with the rate model, chooses the quantised values (`lambda`
    // in squared quantiser steps per bit, above 0) and packs them, after which libjpeg's arrays
    // may go. False when memory runs out.
    bool quantise(j_compress_ptr info, float lambda);
    [[nodiscard]] const PackedCoefficients &packed() const { return m_packed; }
    [[nodiscard]] const ScanChoice &scans() const { return m_scans; }

private:
    void countRows(JDIMENSION rows);
    void stopCounting();

    PackedCoefficients m_packed;
    ScanChoice m_scans;
    // The scan choice counts each iMCU row on a codec thread once it is packed, off the path of
    // the bands: rows handed over under the mutex.
    QFuture<void> m_counting;
    std::mutex m_mutex;
    std::condition_variable m_rowsChanged;
    JDIMENSION m_rowsReady = 0;
    bool m_stop = false;
    std::unique_ptr<JBLOCK[]> m_row;   // one row of blocks on its way to the packed store
    jvirt_barray_ptr m_arrays[MAX_COMPONENTS] {};
    JBLOCKARRAY m_rows[MAX_COMPONENTS] {};
    JDIMENSION m_widthInBlocks[MAX_COMPONENTS] {};
    JDIMENSION m_heightInBlocks[MAX_COMPONENTS] {};
    // 1 / (8 x quantiser step) in zig-zag order, and the AC symbols rounding alone would code
    // (the rate model), counted as the blocks arrive.
    float m_inverseSteps[MAX_COMPONENTS][DCTSIZE2] {};
    std::array<std::array<uint32_t, 256>, NUM_HUFF_TBLS> m_counts {};
    int m_components = 0;
    int m_imcuRow = 0;
    bool m_rateModel = false;
};

} // namespace imaging
