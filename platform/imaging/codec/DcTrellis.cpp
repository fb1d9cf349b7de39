/*
 * Picks the DC values of a row with a two-state shortest-path search. The forward pass keeps the
 * cheapest path ending at each block's lower and upper step, and the backward pass follows the
 * recorded choices to write the values. Costs come from Huffman code lengths tabulated beforehand,
 * and `previous` links one row to the next.
 */
#include "platform/imaging/codec/DcTrellis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace imaging {

namespace {

int sizeOf(int v)
{
    const unsigned a = unsigned(std::abs(v));
    return a == 0 ? 0 : 32 - __builtin_clz(a);
}

} // namespace

DcCosts DcCosts::fromTable(const JHUFF_TBL &table)
{
    DcCosts c;
    int length[256] = {};
    int next = 0, longest = 1;
    for (int l = 1; l <= 16; ++l)
        for (int i = 0; i < table.bits[l] && next < 256; ++i) {
            length[table.huffval[next++]] = l;
            longest = l;
        }
    for (int s = 0; s < 12; ++s)
        c.bits[s] = float((length[s] ? length[s] : longest) + s);
    return c;
}

void chooseDcRow(const int *raw, JBLOCK *blocks, JDIMENSION count, int divisor, const DcCosts &costs, float lambda,
                 int &previous)
{
    if (count == 0)
        return;
    const auto bitsOf = [&](int difference) {
        // Sizes above 11 are charged as 11, which keeps the index inside the 12 entries.
        return costs.bits[std::min(sizeOf(difference), 11)];
    };
    // Two states a block: the step below its value (low) and the one above.
    std::unique_ptr<uint8_t[]> from(new uint8_t[size_t(count) * 2]);
    std::unique_ptr<int[]> low(new int[count]);
    float cost[2];
    for (JDIMENSION b = 0; b < count; ++b) {
        const float x = float(raw[b]) / float(divisor);
        // Floor, unlike truncation, brackets negative values too: raw -20 with divisor 16 is
        // -1.25, giving steps -2 and -1.
        const int lo = int(std::floor(x));
        low[b] = lo;
        float next[2];
        for (int s = 0; s < 2; ++s) {
            const int v = lo + s;
            const float d = (x - float(v)) * (x - float(v));
            if (b == 0) {
                next[s] = d + lambda * bitsOf(v - previous);
                from[s] = 0;
                continue;
            }
            const float viaLow = cost[0] + lambda * bitsOf(v - low[b - 1]);
            const float viaHigh = cost[1] + lambda * bitsOf(v - low[b - 1] - 1);
            // On a tie the lower step of the block before wins.
            from[size_t(b) * 2 + size_t(s)] = viaHigh < viaLow;
            next[s] = d + std::min(viaLow, viaHigh);
        }
        cost[0] = next[0];
        cost[1] = next[1];
    }
    int state = cost[1] < cost[0];
    for (JDIMENSION b = count; b-- > 0;) {
        blocks[b][0] = JCOEF(low[b] + state);
        // Block b's entry names the state of block b - 1, so b's value is written first.
        state = from[size_t(b) * 2 + size_t(state)];
    }
    previous = blocks[count - 1][0];
}

} // namespace imaging
