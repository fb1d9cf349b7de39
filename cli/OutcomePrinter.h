#pragma once
// How `pelorin compress` tells about each photo and the run: plain lines or JSON objects.

#include "core/compression/CompressionManager.h"

#include <QString>
#include <QTextStream>

struct PhotoOutcome {
    QString input;            // as given or as the library names it
    QString output;           // the file written, empty when none was written
    CompressionReport report;
    QString detail;           // more about a failure: why the copy could not be written
};

class OutcomePrinter {
public:
    OutcomePrinter(QTextStream &out, bool json);

    void photo(const PhotoOutcome &outcome);
    // Totals over the photos printed so far; `runFolder` is named when one was made.
    void summary(const QString &runFolder = {});

    // The reason in plain words, and its JSON key.
    static QString reasonText(CompressionFailure reason);
    static QString reasonKey(CompressionFailure reason);

private:
    QTextStream &m_out;
    bool m_json;
    int m_photos = 0;
    int m_compressed = 0;
    qint64 m_originalBytes = 0;    // compressed photos only, as the results screen counts
    qint64 m_compressedBytes = 0;
};
