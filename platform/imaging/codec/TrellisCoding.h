#pragma once
// The shipped encoder's own coefficients. The forward DCT runs here as the bands arrive; each
// block is quantised at once and kept packed (PackedCoefficients.h) with the symbol statistics
// that choose its scans (ScanChoice.h). libjpeg then codes them with the Huffman tables those
// statistics give (jpeg_write_coefficients), all but the AC scans of a progressive file, which
// are coded by AcScans.h.
//
// Quantising rounds to the nearest step, halfway values to the smaller magnitude. With a lambda,
// each block's AC coefficients are chosen by rate and distortion instead: each run/size symbol
// costs the bits the symbols chosen so far in the picture give it (libjpeg's standard table's
// code lengths weighing in until there are enough of them), and a dynamic programme over the
// block's run-lengths (joint thresholding and quantiser selection, Ramchandran and Vetterli;
// Crouse and Ramchandran) picks the values that minimise distortion + lambda x bits.
//
// Every block is quantised from its own samples and the statistics of the block rows above it
// only, so any path that hands over the same samples in the same order writes the same file.

#include "platform/imaging/codec/PackedCoefficients.h"
#include "platform/imaging/codec/ScanChoice.h"

#include <QFuture>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include <cstddef>   // jpeglib.h needs size_t and FILE declared before it
#include <cstdio>

#include <jpeglib.h>

namespace imaging {

class TrellisCoder {
public:
    TrellisCoder();
    TrellisCoder(const TrellisCoder &) = delete;
    TrellisCoder &operator=(const TrellisCoder &) = delete;
    ~TrellisCoder();

    // After the compressor's sizes, sampling, tables and standard Huffman tables are set. The
    // lambdas (luma, chroma) are in squared quantiser steps per bit; 0 rounds.
    void prepare(j_compress_ptr info, float lumaLambda, float chromaLambda);
    // One row of MCUs: max_v_samp_factor x 8 luma rows and the matching rows of each component,
    // at least as wide as the component's blocks. False when memory runs out.
    bool writeBand(j_compress_ptr info, JSAMPIMAGE bands);
    // Once the picture is complete: the scan choice's statistics are final. False when rows
    // are missing.
    bool finish(j_compress_ptr info);
    [[nodiscard]] const PackedCoefficients &packed() const { return m_packed; }
    [[nodiscard]] const ScanChoice &scans() const { return m_scans; }

    struct RunCosts;

private:
    void updateCosts(int table);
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
    // Per component, the band's rows of blocks on their way to the packed store.
    std::unique_ptr<JBLOCK[]> m_band[MAX_COMPONENTS];
    JDIMENSION m_widthInBlocks[MAX_COMPONENTS] {};
    JDIMENSION m_heightInBlocks[MAX_COMPONENTS] {};
    float m_lambdas[MAX_COMPONENTS] {};
    // Per AC Huffman table: the symbols chosen so far, the standard table's code lengths, and
    // the costs the two give (times the lambda of the components coded with it).
    std::array<uint32_t, 256> m_counts[NUM_HUFF_TBLS] {};
    std::array<uint8_t, 256> m_standardLengths[NUM_HUFF_TBLS] {};
    std::unique_ptr<RunCosts> m_costs[NUM_HUFF_TBLS];
    float m_tableLambdas[NUM_HUFF_TBLS] {};
    int m_components = 0;
    int m_imcuRow = 0;
};

} // namespace imaging
