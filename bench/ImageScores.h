/*
 * Turns pictures into brightness values and compares two such arrays window by window, giving one
 * similarity score where identical pictures reach 1. Both arrays must come from pictures of the
 * same width and height, stored row by row.
 */
#pragma once
// Scores of a decoded picture against its original, shared by the rate benchmarks.

#include <QImage>
#include <vector>

// Luma (JFIF weights) of a picture, one float a pixel.
inline std::vector<float> luma(const QImage &rgb)
{
    const QImage img = rgb.convertToFormat(QImage::Format_RGB888);
    std::vector<float> y(size_t(img.width()) * img.height());
    for (int r = 0; r < img.height(); ++r) {
        // Each row is fetched anew because QImage pads rows to four bytes: 5 pixels take 15 bytes
        // but occupy 16.
        const uint8_t *p = img.constScanLine(r);
        for (int x = 0; x < img.width(); ++x, p += 3)
            y[size_t(r) * img.width() + x] = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
    return y;
}

// Mean SSIM over 8 x 8 windows every 4 pixels.
inline double ssim(const std::vector<float> &a, const std::vector<float> &b, int w, int h)
{
    const double c1 = 6.5025, c2 = 58.5225;
    double sum = 0;
    long n = 0;
    // Only whole windows count: a width of 10 gives a single start at 0, leaving the last two
    // columns unscored.
    for (int y = 0; y + 8 <= h; y += 4) {
        for (int x = 0; x + 8 <= w; x += 4) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int j = 0; j < 8; ++j) {
                const float *pa = &a[size_t(y + j) * w + x];
                const float *pb = &b[size_t(y + j) * w + x];
                for (int i = 0; i < 8; ++i) {
                    sa += pa[i];
                    sb += pb[i];
                    saa += double(pa[i]) * pa[i];
                    sbb += double(pb[i]) * pb[i];
                    sab += double(pa[i]) * pb[i];
                }
            }
            const double ma = sa / 64, mb = sb / 64;
            const double va = saa / 64 - ma * ma, vb = sbb / 64 - mb * mb, cov = sab / 64 - ma * mb;
            sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++n;
        }
    }
    return sum / double(n);
}
