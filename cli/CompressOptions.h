#pragma once
// The arguments of `pelorin compress`, parsed the way the window's sliders hold their values.

#include "core/compression/CompressionManager.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

struct CompressOptions {
    float quality = 0.8f;        // as the quality slider holds it
    float resolution = 1.0f;     // as the resolution slider holds it
    std::optional<QString> outputDir;
    std::optional<QString> libraryDir;
    bool json = false;
    bool help = false;
    EncoderProfile encoder = EncoderProfile::Shipped;
    int jobs = 0;                // photos in flight; 0: the usable cores
    QStringList files;

    // The resolution truncated to whole percent in single precision, as the compression
    // model hands it to the engine.
    [[nodiscard]] float resizeFactor() const;
};

struct CompressParse {
    std::optional<CompressOptions> options;   // none on a usage error
    QString error;
};

namespace CompressArguments {
CompressParse parse(const QStringList &args);
// The steps of parse(), for a mode that adds options of its own (`compress --library`): the
// options of both modes and `extra` parsed from args, an error message on a usage error; then
// the common options read from the parser.
std::optional<QString> parseInto(QCommandLineParser &parser, const QList<QCommandLineOption> &extra, const QStringList &args);
CompressParse read(const QCommandLineParser &parser);
// A fraction ("0.8") or a percentage ("80%") as a single-precision value in 0…1.
std::optional<float> parseFraction(const QString &text);
QString usage();
}
