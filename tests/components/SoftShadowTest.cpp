// A rounded rectangle's shadow stretched from its corners is the shadow blurred whole.

#include "components/SoftBlur.h"
#include "components/SoftShadow.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Draws one shadow in two ways and compares them pixel by pixel: SoftShadow painting itself, and
// SoftBlur blurring the full rounded rectangle. Both start from the transparent premultiplied
// images that blank makes, and largestDifference reduces the pair to its worst channel difference.
// Each case paints the item at a larger size first, and only the second picture, at the case's own
// size, is compared.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The largest difference of one channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Only a's size bounds the loops, so b must be at least as wide and high, and both must
        // hold 32-bit pixels for the cast to QRgb.
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qAlpha(left[x]) - qAlpha(right[x])), std::abs(qRed(left[x]) - qRed(right[x])),
                                std::abs(qGreen(left[x]) - qGreen(right[x])), std::abs(qBlue(left[x]) - qBlue(right[x]))});
        }
    }
    return largest;
}

} // namespace

TEST(SoftShadow, StretchedFromItsCornersItIsTheShadowBlurredWhole)
{
    struct Case { QSize size; double radius, cornerRadius, offsetY; };
    for (const Case c : {Case{{400, 300}, 20, 20, 12}, Case{{260, 900}, 3, 9, 1}, Case{{1000, 760}, 20, 20, 12},
                         Case{{120, 80}, 2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " radius " << c.radius);
        SoftShadow shadow;
        shadow.setRadius(c.radius);
        shadow.setCornerRadius(c.cornerRadius);
        shadow.setOffsetY(c.offsetY);
        shadow.setColor(QColor(0, 0, 0, 115));
        QImage drawn = blank(c.size);
        // Painted twice at two sizes, as while an item shrinks: the second comes from the first's corners.
        for (const QSize size : {c.size + QSize(40, 30), c.size}) {
            shadow.setSize(size);
            // A fresh image for each size: after the loop drawn holds the second painting alone,
            // at c.size like whole.
            drawn = blank(size);
            QPainter painter(&drawn);
            shadow.paint(&painter);
        }

        QImage whole = blank(c.size);
        {
            QPainter painter(&whole);
            const double m = shadow.margin();
            // The shape is the item's box less the margin, moved down whole by the offset: at 400
            // × 300 with offset 12 its top is at m + 12 and its bottom at 312 - m, so its height
            // stays 300 - 2m.
            const QRectF shape = QRectF(QPointF(0, 0), QSizeF(c.size)).adjusted(m, m + c.offsetY, -m, -m + c.offsetY);
            SoftBlur::drawBlurred(painter, shape, c.radius / 2, [&](QPainter &p) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 115));
                p.drawRoundedRect(shape, c.cornerRadius, c.cornerRadius);
            });
        }
        EXPECT_LE(largestDifference(drawn, whole), 6);
    }
}
