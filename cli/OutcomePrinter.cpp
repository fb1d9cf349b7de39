/*
 * Reports compression results to a text stream, as sentences or as one JSON object per line, fixed
 * at construction. Each call to photo() prints one outcome and adds it to running totals, and
 * summary() prints those totals, so it belongs after the last photo. Byte totals cover compressed
 * photos only, which keeps the overall saving from being diluted by photos left as they were.
 */
#include "cli/OutcomePrinter.h"

#include "cli/PrintableText.h"
#include "core/assets/ByteCount.h"

#include <QJsonDocument>
#include <QJsonObject>

// The stream is held by reference and must outlive the printer.
OutcomePrinter::OutcomePrinter(QTextStream &out, bool json) : m_out(out), m_json(json) {}

// An empty text for None, as there is nothing to explain. The switch has no default, so a compiler
// can warn when a new failure is added without a text; the return after it covers values outside
// the enumeration.
QString OutcomePrinter::reasonText(CompressionFailure reason)
{
    switch (reason) {
    case CompressionFailure::None: return QString();
    case CompressionFailure::Unreadable: return QStringLiteral("the file cannot be read");
    case CompressionFailure::NotAnImage: return QStringLiteral("not an image");
    case CompressionFailure::Damaged: return QStringLiteral("the image is damaged or incomplete");
    case CompressionFailure::TooLarge: return QStringLiteral("the image is larger than any photo Pelorin handles");
    case CompressionFailure::Unsupported: return QStringLiteral("this kind of image is not supported");
    case CompressionFailure::ScaledToNothing: return QStringLiteral("at this resolution no pixels would be left");
    case CompressionFailure::EncodeFailed: return QStringLiteral("the JPEG could not be made");
    case CompressionFailure::WriteFailed: return QStringLiteral("the compressed file could not be written");
    case CompressionFailure::NotSmaller: return QStringLiteral("the compressed copy was not smaller");
    }
    return QString();
}

// The same cases as reasonText(), but as fixed keys that programs reading the JSON can compare
// against; rewording a sentence there leaves them untouched.
QString OutcomePrinter::reasonKey(CompressionFailure reason)
{
    switch (reason) {
    case CompressionFailure::None: return QString();
    case CompressionFailure::Unreadable: return QStringLiteral("unreadable");
    case CompressionFailure::NotAnImage: return QStringLiteral("notAnImage");
    case CompressionFailure::Damaged: return QStringLiteral("damaged");
    case CompressionFailure::TooLarge: return QStringLiteral("tooLarge");
    case CompressionFailure::Unsupported: return QStringLiteral("unsupported");
    case CompressionFailure::ScaledToNothing: return QStringLiteral("scaledToNothing");
    case CompressionFailure::EncodeFailed: return QStringLiteral("encodeFailed");
    case CompressionFailure::WriteFailed: return QStringLiteral("writeFailed");
    case CompressionFailure::NotSmaller: return QStringLiteral("notSmaller");
    }
    return QString();
}

// Must be called once per photo, since each call counts, whatever the result and the output form.
void OutcomePrinter::photo(const PhotoOutcome &o)
{
    const CompressionReport &r = o.report;
    ++m_photos;
    if (r.compressed) {
        ++m_compressed;
        m_originalBytes += r.originalBytes;
        m_compressedBytes += r.compressedBytes;
    }
    if (m_json) {
        QJsonObject obj;
        obj.insert(QStringLiteral("input"), o.input);
        // Null rather than an empty string when no file was written.
        obj.insert(QStringLiteral("output"), o.output.isEmpty() ? QJsonValue() : QJsonValue(o.output));
        obj.insert(QStringLiteral("compressed"), r.compressed);
        obj.insert(QStringLiteral("reason"), r.compressed ? QJsonValue() : QJsonValue(reasonKey(r.reason)));
        // Sizes are given for unchanged photos as well, although the totals skip them; adding up
        // these fields over all lines can therefore exceed the summary's numbers.
        obj.insert(QStringLiteral("originalBytes"), r.originalBytes);
        obj.insert(QStringLiteral("compressedBytes"), r.compressedBytes);
        obj.insert(QStringLiteral("width"), r.outputSize.isValid() ? QJsonValue(r.outputSize.width()) : QJsonValue());
        obj.insert(QStringLiteral("height"), r.outputSize.isValid() ? QJsonValue(r.outputSize.height()) : QJsonValue());
        m_out << QJsonDocument(obj).toJson(QJsonDocument::Compact) << '\n';
    } else if (r.compressed) {
        // From 4000000 to 1000000 bytes gives 75.0. The check avoids dividing by zero for an empty
        // original.
        const double saved = r.originalBytes > 0 ? 100.0 * double(r.originalBytes - r.compressedBytes) / double(r.originalBytes) : 0.0;
        m_out << PrintableText::of(o.input) << ": " << ByteCount::file(r.originalBytes) << " -> " << ByteCount::file(r.compressedBytes)
              << ", saved " << QString::number(saved, 'f', 1) << "% (" << r.originalBytes << " -> "
              << r.compressedBytes << " bytes, " << r.outputSize.width() << 'x' << r.outputSize.height() << ") -> "
              << PrintableText::of(o.output) << '\n';
    } else {
        m_out << PrintableText::of(o.input) << ": unchanged, " << reasonText(r.reason);
        if (!o.detail.isEmpty())
            m_out << " (" << PrintableText::of(o.detail) << ')';
        // Here a copy was made and then rejected, so both sizes are shown to explain why.
        if (r.reason == CompressionFailure::NotSmaller)
            m_out << " (" << r.originalBytes << " -> " << r.compressedBytes << " bytes)";
        m_out << '\n';
    }
    // Written out after each photo, so someone watching, or a program reading a pipe, sees results
    // while the run goes on.
    m_out.flush();
}

// Prints the totals without resetting them.
void OutcomePrinter::summary(const QString &runFolder)
{
    const qint64 saved = m_originalBytes - m_compressedBytes;
    if (m_json) {
        QJsonObject obj;
        // Lets a reader tell this object from the photos' objects, which have no such key.
        obj.insert(QStringLiteral("summary"), true);
        obj.insert(QStringLiteral("photos"), m_photos);
        obj.insert(QStringLiteral("compressed"), m_compressed);
        // Everything not compressed, failures included.
        obj.insert(QStringLiteral("unchanged"), m_photos - m_compressed);
        obj.insert(QStringLiteral("originalBytes"), m_originalBytes);
        obj.insert(QStringLiteral("compressedBytes"), m_compressedBytes);
        obj.insert(QStringLiteral("savedBytes"), saved);
        // With no folder the key is left out, unlike the per-photo fields, which are set to null.
        if (!runFolder.isEmpty())
            obj.insert(QStringLiteral("runFolder"), runFolder);
        m_out << QJsonDocument(obj).toJson(QJsonDocument::Compact) << '\n';
    } else {
        m_out << m_photos << (m_photos == 1 ? " photo: " : " photos: ") << m_compressed << " compressed, "
              << (m_photos - m_compressed) << " unchanged";
        // Without a compressed photo both totals are 0, so the sizes are left out.
        if (m_compressed > 0) {
            // The share of all bytes, not the mean of the photos' percentages: 1000 -> 500 and
            // 9000 -> 900 together save 86.0%, not 70%.
            const double pct = m_originalBytes > 0 ? 100.0 * double(saved) / double(m_originalBytes) : 0.0;
            m_out << "; " << ByteCount::file(m_originalBytes) << " -> " << ByteCount::file(m_compressedBytes) << ", saved "
                  << ByteCount::file(saved) << " (" << QString::number(pct, 'f', 1) << "%)";
        }
        m_out << '\n';
        if (!runFolder.isEmpty())
            m_out << "Output folder: " << PrintableText::of(runFolder) << '\n';
    }
    m_out.flush();
}
