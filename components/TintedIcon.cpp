/*
 * Resolves an asset or symbol name to a single source (an SVG, a theme icon or a drawn path) and
 * paints it fitted and centred in the item. The name setters go through reload(), which picks the
 * source; the other setters only ask for a repaint. paint() renders the source in device pixels,
 * tints and masks it, and keeps the result in a cache shared by all items. drawImage() then puts
 * it on screen, blurring it on each paint when asked to.
 */
#include "components/TintedIcon.h"

#include "components/SoftBlur.h"

#include "components/SymbolTable.h"

#include <QCache>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The icon theme is chosen once at start, and a screen of tiles asks for the same few names again
// and again: each answer is looked up once.
bool hasThemeIconCached(const QString &name)
{
    // Negative answers are kept too. No lock guards this table: its one caller, reload(), runs
    // from the property setters and not from paint().
    static QHash<QString, bool> known;
    const auto found = known.constFind(name);
    if (found != known.constEnd())
        return *found;
    const bool has = QIcon::hasThemeIcon(name);
    known.insert(name, has);
    return has;
}

// Finished pictures by what they show: a screen of tiles draws the same badge dozens of times, and
// drawing it (the theme's file, the tint, the mask) cost a millisecond or more each. Render
// threads of several windows may paint at once.
QMutex paintedIconsMutex;
// Each picture is inserted at the default cost of 1, so the limit is 256 pictures whatever their
// size. The cache owns them and deletes the least recently used.
QCache<QString, QImage> paintedIcons(256);

} // namespace

TintedIcon::TintedIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QString TintedIcon::assetPath(const QString &asset)
{
    // A name with a slash, dot or hyphen gives an empty path, which reload() treats as nothing to
    // draw.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plainName.match(asset).hasMatch())
        return {};
    return QStringLiteral(":/qt/qml/Pelorin/components/images/") + asset + QStringLiteral(".svg");
}

void TintedIcon::setAsset(const QString &asset)
{
    if (m_asset == asset)
        return;
    m_asset = asset;
    // The source is replaced before the signal, so handlers already see the new valid().
    reload();
    Q_EMIT assetChanged();
}

void TintedIcon::setSymbol(const QString &symbol)
{
    if (m_symbol == symbol)
        return;
    m_symbol = symbol;
    reload();
    Q_EMIT symbolChanged();
}

void TintedIcon::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void TintedIcon::setCornerRadius(qreal radius)
{
    // The tolerance is relative: compared with 0, only an exact 0 counts as unchanged.
    if (qFuzzyCompare(m_cornerRadius, radius))
        return;
    m_cornerRadius = radius;
    update();
    Q_EMIT cornerRadiusChanged();
}

void TintedIcon::setBlur(qreal blur)
{
    if (qFuzzyCompare(m_blur, blur))
        return;
    m_blur = blur;
    update();
    Q_EMIT blurChanged();
}

void TintedIcon::setBlurRoom(qreal room)
{
    if (qFuzzyCompare(m_blurRoom, room))
        return;
    m_blurRoom = room;
    update();
    Q_EMIT blurChanged();
}

bool TintedIcon::valid() const
{
    return (m_svg && m_svg->isValid()) || !m_themeName.isEmpty() || !m_drawing.isEmpty();
}

void TintedIcon::reload()
{
    // Taken before the old source is dropped: validChanged is for a real flip, while a swap of one
    // valid icon for another only repaints.
    const bool before = valid();
    m_svg.reset();
    m_themeName.clear();
    m_drawing.clear();
    if (!m_asset.isEmpty()) {
        const QString path = assetPath(m_asset);
        if (!path.isEmpty()) {
            auto svg = std::make_unique<QSvgRenderer>(path);
            if (svg->isValid())
                m_svg = std::move(svg);
        }
    } else if (!m_symbol.isEmpty()) {
        // Reached only without an asset: an asset that fails to load does not fall back to the
        // symbol. "xmark" has no theme name and gets its drawing; "lock" has no drawing, so
        // without its theme icon the item is invalid.
        const QString name = SymbolTable::themeName(m_symbol);
        if (!name.isEmpty() && hasThemeIconCached(name))
            m_themeName = name;
        else
            m_drawing = SymbolTable::drawing(m_symbol);
    }
    if (valid() != before)
        Q_EMIT validChanged();
    update();
}

void TintedIcon::paint(QPainter *painter)
{
    if (!valid() || width() <= 0 || height() <= 0)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;

    // Aspect fit, centred.
    QSizeF natural = m_svg ? QSizeF(m_svg->defaultSize()) : QSizeF(1, 1);   // drawings are square too
    if (natural.isEmpty())
        natural = QSizeF(1, 1);
    const QSizeF room = (size() - QSizeF(2 * m_blurRoom, 2 * m_blurRoom)).expandedTo(QSizeF(1, 1));
    // Artwork of 48 × 24 in a 40 × 40 item with a blurRoom of 4 has 32 × 32 to fill, becomes 32 ×
    // 16 and lands at (4, 12).
    const QSizeF fitted = natural.scaled(room, Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2,
                        fitted.width(), fitted.height());

    const QSize pixels = (fitted * dpr).toSize().expandedTo(QSize(1, 1));
    // Blur is left out of the key because drawImage() applies it afterwards, so an animated blur
    // reuses one picture. An opaque black "xmark" of 48 × 48 pixels gives
    // "drawn:xmark|48x48|4278190080|0".
    const QString key = QStringLiteral("%1:%2|%3x%4|%5|%6")
                            .arg(m_svg ? QStringLiteral("asset") : m_drawing.isEmpty() ? QStringLiteral("theme") : QStringLiteral("drawn"),
                                 m_svg ? m_asset : m_drawing.isEmpty() ? m_themeName : m_symbol)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(m_color.isValid() ? m_color.rgba() : 0u)
                            .arg(m_cornerRadius * dpr);
    {
        // Held while drawing as well: the pointer belongs to the cache, and an insert from another
        // thread could delete the picture.
        const QMutexLocker lock(&paintedIconsMutex);
        if (const QImage *painted = paintedIcons.object(key)) {
            drawImage(painter, target, *painted);
            return;
        }
    }
    // Rendered without the lock, so two threads may make the same picture; the later insert
    // replaces the earlier.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (m_svg) {
            m_svg->render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
        } else if (!m_drawing.isEmpty()) {
            p.scale(pixels.width() / 24.0, pixels.height() / 24.0);
            p.fillPath(m_drawing, Qt::black);
            // The tint and the mask below work in pixels, not in the drawing's 24 units.
            p.resetTransform();
        } else {
            // The icon may come back smaller than asked for, so it is stretched over the whole
            // picture.
            p.drawPixmap(QRect(QPoint(0, 0), pixels), QIcon::fromTheme(m_themeName).pixmap(pixels));
        }
        if (m_color.isValid()) {
            // Template drawing: the artwork's shape in one colour, its alpha kept.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            // The colour's own alpha counts too: half-transparent artwork in a half-transparent
            // colour ends at a quarter.
            p.fillRect(image.rect(), m_color);
        }
        if (m_cornerRadius > 0) {
            // A mask rather than a clip path: clip paths are not antialiased.
            QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
            mask.fill(Qt::transparent);
            QPainter m(&mask);
            m.setRenderHint(QPainter::Antialiasing);
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(mask.rect()), m_cornerRadius * dpr, m_cornerRadius * dpr);
            m.fillPath(rounded, Qt::black);
            m.end();
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, mask);
        }
    }
    // Set only now, since a painter on an image with a ratio would scale the pixel coordinates
    // used above.
    image.setDevicePixelRatio(dpr);
    {
        const QMutexLocker lock(&paintedIconsMutex);
        paintedIcons.insert(key, new QImage(image));
    }
    drawImage(painter, target, image);
}

void TintedIcon::drawImage(QPainter *painter, const QRectF &target, const QImage &image) const
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_blur <= 0) {
        painter->drawImage(target, image);
        return;
    }
    const qreal dpr = image.devicePixelRatio();
    // Room for the blur to fade out. A blur of 2 at a ratio of 2 gives 12 pixels, just what three
    // passes of radius 4 reach.
    const int margin = int(std::ceil(3 * m_blur * dpr));
    QImage padded(image.size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    {
        QImage source = image;
        // On a copy, so the cached picture keeps its ratio; at 1 it is drawn pixel for pixel.
        source.setDevicePixelRatio(1);
        QPainter p(&padded);
        p.drawImage(margin, margin, source);
    }
    // Three box passes of radius r soften about like a Gaussian of r + 0.5.
    SoftBlur::boxBlur(padded, std::max(1, int(std::lround(m_blur * dpr - 0.5))));
    // The target grows by the same margin in points, so the picture keeps its size and place while
    // the blur spreads past it.
    const qreal grow = margin / dpr;
    painter->drawImage(target.adjusted(-grow, -grow, grow, grow), padded);
}

#include "moc_TintedIcon.cpp"
