#include "platform/imaging/codec/DcTrellis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

using namespace imaging;

namespace {

// Costs as libjpeg's standard luma DC table gives them.
DcCosts standardCosts()
{
    jpeg_compress_struct info {};
    jpeg_error_mgr err {};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    info.in_color_space = JCS_GRAYSCALE;
    info.input_components = 1;
    jpeg_set_defaults(&info);
    const DcCosts costs = DcCosts::fromTable(*info.dc_huff_tbl_ptrs[0]);
    jpeg_destroy_compress(&info);
    return costs;
}

// The row's DC values, in steps, as chosen.
std::vector<int> choose(const std::vector<double> &steps, float lambda, int &previous)
{
    const int divisor = 48;
    std::vector<int> raw;
    for (double s : steps)
        raw.push_back(int(std::lround(s * divisor)));
    std::vector<JBLOCK> blocks(steps.size());
    chooseDcRow(raw.data(), blocks.data(), JDIMENSION(steps.size()), divisor, standardCosts(), lambda, previous);
    std::vector<int> out;
    for (const JBLOCK &b : blocks)
        out.push_back(b[0]);
    return out;
}

} // namespace

TEST(DcTrellisTest, ChoosesStepsByRateWithinOneStep)
{
    struct Case {
        const char *name;
        std::vector<double> steps;   // each block's DC in quantiser steps
        int previous;
        float lambda;
        std::vector<int> expected;   // empty: only each value's own two steps are checked
    } cases[] = {
        // Values on their steps stay there: moving costs a whole step squared.
        {"on the steps", {3, 5, -2, 0, 7}, 0, 0.1f, {3, 5, -2, 0, 7}},
        // Without a lambda each value goes to its nearest step.
        {"no lambda", {3.4, 3.6, -2.4, -2.6, 0.2}, 0, 0.0f, {3, 4, -2, -3, 0}},
        // Values either side of a half: rounding alternates 3, 4, 3, 4 (a difference coded at
        // every block); one level costs nothing but the small error.
        {"around a half", {3.45, 3.55, 3.45, 3.55, 3.45, 3.55}, 3, 0.1f, {3, 3, 3, 3, 3, 3}},
        // The block before the row counts: its value pulls the first one.
        {"after the row before", {4.45, 4.42, 4.47}, 5, 0.3f, {5, 5, 5}},
        // A ramp: every choice within a step of its value, whatever it saves.
        {"ramp", {0.3, 0.9, 1.6, 2.2, 2.9, 3.5, 4.1, 4.8, 5.4, 6.0}, 0, 0.3f, {}},
    };
    for (const Case &c : cases) {
        int previous = c.previous;
        const std::vector<int> got = choose(c.steps, c.lambda, previous);
        ASSERT_EQ(got.size(), c.steps.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_LT(std::abs(got[i] - c.steps[i]), 1.0) << c.name << " block " << i;
        if (!c.expected.empty())
            EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(previous, got.back()) << c.name;
    }
}
