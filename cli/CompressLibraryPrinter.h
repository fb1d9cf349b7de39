#pragma once
// How the library mode of `pelorin compress` tells about each photo, the run, the save and the
// removal: lines like the file mode's, or one JSON object per line.

#include "core/compression/CompressionModel.h"

#include <QTextStream>

class CompressLibraryPrinter
{
public:
    CompressLibraryPrinter(QTextStream &out, bool json);

    void photo(const QString &identifier, const CompressionOutcome &outcome);
    void summary(const CompressionModel &model, const QString &runFolder);
    void saved(CompressionModel::Notice notice, int copies);
    // `error` says why nothing was removed; empty when it worked or was declined.
    void removed(int originals, int asked, const QString &error);
    // The run was ended by this signal; `skipped` names the step it left out ("save",
    // "removal"), empty when none was left.
    void interrupted(int signo, const QString &skipped);
    void noPhotos();
    // A copy saved by an earlier run, left out of a whole library or album.
    void skippedCopy(const QString &identifier);

private:
    void emitJson(const QJsonObject &object);

    QTextStream &m_out;
    bool m_json;
};
