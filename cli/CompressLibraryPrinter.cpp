/*
 * Writes each event of a library run to one text stream, either as a readable line or as a compact
 * JSON object, depending on a flag fixed at construction. The reporting methods share a pattern:
 * the JSON branch builds an object, hands it to a common writer and returns, and otherwise the
 * text is streamed directly. Both paths end in a flush. The object keeps no record of earlier
 * events, so the caller decides the order of the lines.
 */
#include "cli/CompressLibraryPrinter.h"

#include "cli/OutcomePrinter.h"
#include "cli/PrintableText.h"
#include "core/assets/ByteCount.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

namespace {

// Gives the machine-readable reason. Causes that arise outside the engine have their own keys
// here, and an engine failure takes its key from OutcomePrinter.
QString causeKey(const CompressionOutcome &outcome)
{
    switch (outcome.cause()) {
    case CompressionOutcome::Cause::None:
        return {};
    case CompressionOutcome::Cause::NotOnDevice:
        return QStringLiteral("notOnDevice");
    case CompressionOutcome::Cause::NoRunFolder:
        return QStringLiteral("noRunFolder");
    // Engine leaves the switch to reach the shared lookup below. With no default label, a compiler
    // can warn when a new cause is added and not handled here.
    case CompressionOutcome::Cause::Engine:
        break;
    }
    return OutcomePrinter::reasonKey(outcome.failure());
}

// The readable counterpart of causeKey(). A new cause needs a case in both, or it is reported as
// an engine failure.
QString causeText(const CompressionOutcome &outcome)
{
    switch (outcome.cause()) {
    case CompressionOutcome::Cause::None:
        return {};
    case CompressionOutcome::Cause::NotOnDevice:
        return QStringLiteral("not on this device (only in cloud storage, or gone from the library)");
    case CompressionOutcome::Cause::NoRunFolder:
        return QStringLiteral("the output folder could not be made");
    case CompressionOutcome::Cause::Engine:
        break;
    }
    return OutcomePrinter::reasonText(outcome.failure());
}

QString percentSaved(qint64 original, qint64 compressed)
{
    // The guard avoids dividing by zero and reports 0.0% for an empty original. For 4000000 ->
    // 1000000 bytes the result is 100 * 3000000 / 4000000, printed as 75.0%. A result larger than
    // its original would give a negative percentage.
    const double saved = original > 0 ? 100.0 * double(original - compressed) / double(original) : 0.0;
    return QString::number(saved, 'f', 1) + QLatin1Char('%');
}

} // namespace

// The stream is held by reference, so it must outlive the printer.
CompressLibraryPrinter::CompressLibraryPrinter(QTextStream &out, bool json)
    : m_out(out)
    , m_json(json)
{
}

void CompressLibraryPrinter::emitJson(const QJsonObject &object)
{
    // Compact form has no line breaks, and JSON escapes those inside strings, so an object always
    // takes exactly one line.
    m_out << QJsonDocument(object).toJson(QJsonDocument::Compact) << '\n';
    // Flushing after each object lets a program reading the output follow the run instead of
    // waiting for a full buffer.
    m_out.flush();
}

void CompressLibraryPrinter::photo(const QString &identifier, const CompressionOutcome &outcome)
{
    // The report is read for both results, but outcome.photo() is touched only after
    // isCompressed() has said yes.
    const CompressionReport &report = outcome.report();
    const QSize size = report.outputSize;
    if (m_json) {
        QJsonObject object;
        object.insert(QStringLiteral("identifier"), identifier);
        if (outcome.isCompressed()) {
            const CompressedPhoto &photo = outcome.photo();
            object.insert(QStringLiteral("input"), photo.originalURL.toLocalFile());
            object.insert(QStringLiteral("output"), photo.outputURL.toLocalFile());
            object.insert(QStringLiteral("compressed"), true);
            // An explicit null keeps the key present. Both branches write the same set of keys, so
            // a reader can rely on them whatever the result.
            object.insert(QStringLiteral("reason"), QJsonValue());
            object.insert(QStringLiteral("originalBytes"), photo.originalBytes);
            object.insert(QStringLiteral("compressedBytes"), photo.compressedBytes);
        } else {
            object.insert(QStringLiteral("input"), QJsonValue());
            object.insert(QStringLiteral("output"), QJsonValue());
            object.insert(QStringLiteral("compressed"), false);
            object.insert(QStringLiteral("reason"), causeKey(outcome));
            object.insert(QStringLiteral("originalBytes"), report.originalBytes);
            object.insert(QStringLiteral("compressedBytes"), report.compressedBytes);
        }
        // An invalid size, as a default QSize is, becomes null instead of -1.
        object.insert(QStringLiteral("width"), size.isValid() ? QJsonValue(size.width()) : QJsonValue());
        object.insert(QStringLiteral("height"), size.isValid() ? QJsonValue(size.height()) : QJsonValue());
        emitJson(object);
        return;
    }
    if (outcome.isCompressed()) {
        const CompressedPhoto &photo = outcome.photo();
        // Text mode passes names and paths through PrintableText before they reach the stream. The
        // JSON branch inserts them unchanged and leaves the escaping to QJsonDocument.
        m_out << PrintableText::of(identifier) << ": " << ByteCount::file(photo.originalBytes) << " -> "
              << ByteCount::file(photo.compressedBytes) << ", saved "
              << percentSaved(photo.originalBytes, photo.compressedBytes) << " (" << photo.originalBytes << " -> "
              << photo.compressedBytes << " bytes, " << size.width() << 'x' << size.height() << ") -> "
              << PrintableText::of(photo.outputURL.toLocalFile()) << '\n';
    } else {
        m_out << PrintableText::of(identifier) << ": unchanged, " << causeText(outcome);
        // Byte counts follow only this failure, where they explain the result, as in (1000 -> 1200
        // bytes). Other reasons stand alone.
        if (outcome.failure() == CompressionFailure::NotSmaller)
            m_out << " (" << report.originalBytes << " -> " << report.compressedBytes << " bytes)";
        m_out << '\n';
    }
    m_out.flush();
}

void CompressLibraryPrinter::summary(const CompressionModel &model, const QString &runFolder)
{
    const int photos = int(model.outcomes().size());
    // Compressed photos are counted by subtraction: 10 outcomes with 3 failures give 7.
    const int compressed = photos - model.failedCount();
    const qint64 original = model.totalOriginalBytes();
    const qint64 smaller = model.totalCompressedBytes();
    // Growth is reported as 0 bytes saved, never as a negative amount. The explicit template type
    // is needed because the literal 0 is an int and std::max wants both arguments alike.
    const qint64 saved = std::max<qint64>(original - smaller, 0);
    if (m_json) {
        QJsonObject object;
        object.insert(QStringLiteral("summary"), true);
        object.insert(QStringLiteral("photos"), photos);
        object.insert(QStringLiteral("compressed"), compressed);
        object.insert(QStringLiteral("unchanged"), model.failedCount());
        object.insert(QStringLiteral("originalBytes"), original);
        object.insert(QStringLiteral("compressedBytes"), smaller);
        object.insert(QStringLiteral("savedBytes"), saved);
        // Without a run folder the key is left out, not set to null.
        if (!runFolder.isEmpty())
            object.insert(QStringLiteral("runFolder"), runFolder);
        emitJson(object);
        return;
    }
    m_out << photos << (photos == 1 ? " photo: " : " photos: ") << compressed << " compressed, "
          << model.failedCount() << " unchanged";
    // With nothing compressed there are no sizes worth comparing, so the line ends after the
    // counts.
    if (compressed > 0) {
        m_out << "; " << ByteCount::file(original) << " -> " << ByteCount::file(smaller)
              << ", saved " << ByteCount::file(saved) << " (" << percentSaved(original, smaller) << ')';
    }
    m_out << '\n';
    if (!runFolder.isEmpty())
        m_out << "Output folder: " << PrintableText::of(runFolder) << '\n';
    m_out.flush();
}

void CompressLibraryPrinter::saved(CompressionModel::Notice notice, int copies)
{
    // Two notices count as success: a plain save, and a save that a removal is to follow. Any
    // other notice is reported as not saved.
    const bool ok = notice == CompressionModel::Notice::saved || notice == CompressionModel::Notice::savedBeforeRemoval;
    if (m_json) {
        QJsonObject object;
        object.insert(QStringLiteral("notice"), CompressionModel::rawValue(notice));
        object.insert(QStringLiteral("saved"), ok);
        // JSON carries the number of copies even for a failed save, while the text line adds it
        // only on success.
        object.insert(QStringLiteral("copies"), copies);
        emitJson(object);
        return;
    }
    m_out << CompressionModel::title(notice) << ": " << CompressionModel::message(notice);
    if (ok)
        m_out << " (" << copies << (copies == 1 ? " new photo)" : " new photos)");
    m_out << '\n';
    m_out.flush();
}

void CompressLibraryPrinter::removed(int originals, int asked, const QString &error)
{
    if (m_json) {
        QJsonObject object;
        // A declined removal has no key of its own: it shows as fewer originals than requested
        // with no error key.
        object.insert(QStringLiteral("removedOriginals"), originals);
        object.insert(QStringLiteral("requested"), asked);
        if (!error.isEmpty())
            object.insert(QStringLiteral("error"), error);
        emitJson(object);
        return;
    }
    // The order of these tests matters. Full success is checked first, then a partial move, and
    // only then, with nothing moved, does the error tell a failure from a refusal. With 3 of 5
    // moved, the second branch prints both counts and the error.
    if (originals == asked)
        m_out << "Moved " << originals << (originals == 1 ? " original" : " originals") << " to the Trash\n";
    else if (originals > 0)
        m_out << "Moved " << originals << " of " << asked << " originals to the Trash; " << PrintableText::of(error) << '\n';
    else if (!error.isEmpty())
        m_out << "Originals were not removed: " << PrintableText::of(error) << '\n';
    else
        m_out << "Originals were not removed (declined)\n";
    m_out.flush();
}

void CompressLibraryPrinter::interrupted(int signo, const QString &skipped)
{
    // Any signal other than SIGTERM is named SIGINT.
    const QString name = signo == SIGTERM ? QStringLiteral("SIGTERM") : QStringLiteral("SIGINT");
    if (m_json) {
        QJsonObject object;
        object.insert(QStringLiteral("interrupted"), name);
        if (!skipped.isEmpty())
            object.insert(QStringLiteral("skipped"), skipped);
        emitJson(object);
        return;
    }
    m_out << "Interrupted (" << name << ')';
    // Only these two step names add a phrase. Another value goes unmentioned in text, though JSON
    // passes it on as given.
    if (skipped == QLatin1String("save"))
        m_out << ": nothing was saved";
    else if (skipped == QLatin1String("removal"))
        m_out << ": the originals were not removed";
    m_out << '\n';
    m_out.flush();
}

void CompressLibraryPrinter::noPhotos()
{
    // JSON mode writes nothing here, so its output stays free of lines that are not objects.
    if (!m_json) {
        m_out << "No photos to compress\n";
        m_out.flush();
    }
}

void CompressLibraryPrinter::skippedCopy(const QString &identifier)
{
    if (m_json) {
        QJsonObject object;
        object.insert(QStringLiteral("identifier"), identifier);
        // This key tells the object apart from those of photo(), which also carry an identifier
        // and a reason but have no skipped key.
        object.insert(QStringLiteral("skipped"), true);
        object.insert(QStringLiteral("reason"), QStringLiteral("savedCopy"));
        emitJson(object);
        return;
    }
    m_out << PrintableText::of(identifier) << ": skipped, a copy Pelorin saved (name it or pass --include-copies to compress it)\n";
    m_out.flush();
}
