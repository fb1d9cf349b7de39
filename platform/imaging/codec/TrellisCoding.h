#pragma once
// The shipped encoder's own coefficients. The forward DCT runs here as the bands arrive and
// keeps every block unquantised (in libjpeg's scale, eight times the orthonormal transform) in
// libjpeg's own coefficient arrays; once the picture is complete each block is quantised, and
// libjpeg codes the result with its optimised Huffman tables (jpeg_write_coefficients).
//
// Quantising rounds to the nearest step, halfway values to the smaller magnitude. With a lambda,
// each block's AC coefficients are chosen by rate and distortion instead: the image's symbol
// statistics give each run/size symbol its cost in bits, and a dynamic programme over the
// block's run-lengths (joint thresholding and quantiser selection, Ramchandran and Vetterli;
// Crouse and Ramchandran) picks the values that minimise distortion + lambda x bits.
//
// Every block is quantised from its own samples and the whole image's statistics only, so any
// path that hands over the same samples writes the same file.

#include <array>
#include <cstdint>

#include <jpeglib.h>

namespace imaging {

class TrellisCoder {
public:
    // After the compressor's sizes, sampling and tables are set, before jpeg_write_coefficients.
    // Requests the coefficient arrays from libjpeg (which may longjmp on failure). Without
    // `rateModel` the coefficients will only be rounded.
    void prepare(j_compress_ptr info, bool rateModel);
    // One row of MCUs: max_v_samp_factor x 8 luma rows and the matching rows of each component,
    // at least as wide as the component's blocks.
    void writeBand(j_compress_ptr info, JSAMPIMAGE bands);
    // Replaces the transform by the chosen quantised values. The lambdas (luma, chroma) are in
    // squared quantiser steps per bit; 0 (or no rate model) rounds as the table alone does.
    void quantise(j_compress_ptr info, float lumaLambda, float chromaLambda);
    [[nodiscard]] jvirt_barray_ptr *arrays() { return m_arrays; }

private:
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
