// Bytes at equal SSIM: for each photo, the reference is libjpeg-turbo's default encoder at
// quality 80 (standard tables, no Huffman optimisation, from decoded RGB, as cjpeg writes it).
// Each candidate encoder setting is swept over qualities; its bytes at the reference's SSIM are
// interpolated. SSIM is computed on luma, 8 x 8 windows every 4 pixels.
// Usage: bench_settings [photo.jpg ...]   (defaults to bench/out/photos/*.jpg)

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/Recompressor.h"
#include "platform/imaging/SourceFile.h"
#include "platform/imaging/codec/JpegEncoder.h"

#include "ImageScores.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace imaging;

namespace {

// One encode of a photo: the quality asked for, its score against the decoded original, and its
// size. A run of these in rising quality makes the curve that the sweep interpolates on.
struct Point {
    int quality;
    double ssim;
    double bytes;
};

// Decodes the JPEG again and scores its luma against ref, which must be the luma of orig. Only
// orig's width and height are passed for both planes, so the decoded JPEG has to have the same
// dimensions.
Point measure(const std::vector<float> &ref, const QImage &orig, const EncodedJpeg &jpeg, int q)
{
    const QByteArray bytes(jpeg.bytes().data(), jpeg.bytes().size());
    const DecodedImage d = decodeCovering(QByteArrayView(bytes), QSize());
    return {q, ssim(ref, luma(d.image), orig.width(), orig.height()), double(jpeg.size)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList files;
    for (int i = 1; i < argc; ++i)
        files << QString::fromLocal8Bit(argv[i]);
    if (files.isEmpty()) {
        // A relative path, so the default set is found only when the working directory is the one
        // that holds bench.
        QDir dir(QStringLiteral("bench/out/photos"));
        for (const QString &f : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
            files << dir.filePath(f);
    }
    struct Candidate {
        const char *name;
        bool optimize, progressive;
    };
    const Candidate candidates[] = {
        {"baseline, standard", false, false},
        {"optimised Huffman", true, false},
        {"progressive", true, true},
    };
    std::vector<double> total(std::size(candidates), 0.0);
    double refTotal = 0;
    for (const QString &file : files) {
        const SourceFile src = SourceFile::read(file);
        const DecodedImage orig = decodeCovering(src.bytes(), QSize());
        // Skipped before refTotal or total is touched, so an undecodable file counts on neither
        // side.
        if (orig.image.isNull())
            continue;
        // The reference and the candidates are all scored against this one plane, the decoded
        // original, and not against each other.
        const std::vector<float> ref = luma(orig.image);
        JpegSettings refSettings = JpegSettings::plain(0.8);
        const Point refPoint = measure(ref, orig.image, encodeImage(orig.image.convertToFormat(QImage::Format_RGB888), refSettings), 80);
        refTotal += refPoint.bytes;
        std::printf("%s: reference q80 %.0f bytes, SSIM %.5f\n", qPrintable(QFileInfo(file).fileName()), refPoint.bytes, refPoint.ssim);
        for (size_t c = 0; c < std::size(candidates); ++c) {
            std::vector<Point> curve;
            // Seven points, 74 to 86, with three on either side of the reference's 80.
            for (int q = 74; q <= 86; q += 2) {
                JpegSettings s = JpegSettings::plain(q / 100.0);
                s.optimizeCoding = candidates[c].optimize;
                s.progressive = candidates[c].progressive;
                RecompressResult r = recompress(src.bytes(), 1.0, s);
                curve.push_back(measure(ref, orig.image, r.jpeg, q));
            }
            // Bytes where the curve crosses the reference SSIM, linear between sweep points.
            double at = -1;
            for (size_t i = 1; i < curve.size(); ++i) {
                // Takes the first rising segment that brackets the reference's SSIM, so the lowest
                // quality wins if the curve crosses more than once.
                if (curve[i - 1].ssim <= refPoint.ssim && curve[i].ssim >= refPoint.ssim) {
                    // With SSIM 0.950 at 100000 bytes and 0.960 at 110000, a reference of 0.954
                    // gives t = 0.4 and 104000 bytes. The floor avoids 0 / 0 on a flat segment,
                    // where t becomes 0 and the lower point's bytes are used.
                    const double t = (refPoint.ssim - curve[i - 1].ssim) / std::max(1e-12, curve[i].ssim - curve[i - 1].ssim);
                    at = curve[i - 1].bytes + t * (curve[i].bytes - curve[i - 1].bytes);
                    break;
                }
            }
            total[c] += at;
            // Index 3 is quality 80 because 74 + 3 * 2 = 80; a change to the sweep's start or step
            // must change it too.
            const Point &q80 = curve[3];
            std::printf("  %-22s at equal SSIM %9.0f bytes (%+.1f%%); at q80 %9.0f bytes SSIM %.5f\n", candidates[c].name, at,
                        100.0 * (at - refPoint.bytes) / refPoint.bytes, q80.bytes, q80.ssim);
        }
    }
    std::printf("over the set (reference %.0f bytes):\n", refTotal);
    // Compares summed bytes, so large photos weigh more: references of 100 and 900 against 90 and
    // 900 give -1 %, not the -5 % mean of the two photos.
    for (size_t c = 0; c < std::size(candidates); ++c)
        std::printf("  %-22s %+.2f%%\n", candidates[c].name, 100.0 * (total[c] - refTotal) / refTotal);
    return 0;
}
