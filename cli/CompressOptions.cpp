/*
 * Turns the arguments of `compress` into checked options or a single error message. Parsing runs
 * in two stages over one QCommandLineParser: the first registers the options and settles syntax,
 * the second reads the values and checks their ranges. The second stage depends on the first
 * having succeeded on the same parser. A caller with options of its own can run the stages itself,
 * adding them in the first and reading them from the parser afterwards.
 */
#include "cli/CompressOptions.h"

#include <cmath>

float CompressOptions::resizeFactor() const
{
    // read() tests --resolution with this same function, so a value it accepted gives a factor
    // above zero here.
    return CompressionManager::resizeFactor(resolution);
}

namespace CompressArguments {

// Accepts 0 to 1, or 0% to 100%, both ends included. "80%" becomes 80 / 100 = 0.8, while "80"
// without the sign is above 1 and is refused. The empty optional means the text was unusable,
// which differs from a valid 0.
std::optional<float> parseFraction(const QString &text)
{
    QString t = text.trimmed();
    bool percent = false;
    if (t.endsWith(QLatin1Char('%'))) {
        percent = true;
        // Only one sign is removed, so "80%%" leaves "80%", which then fails as a number.
        t.chop(1);
    }
    bool ok = false;
    const float value = t.toFloat(&ok);
    // toFloat() can accept "nan" and "inf". The finite check is needed because NaN compares false
    // with everything and would pass the range test below.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const float fraction = percent ? value / 100.0f : value;
    if (fraction < 0.0f || fraction > 1.0f)
        return std::nullopt;
    return fraction;
}

QString usage()
{
    return QStringLiteral(
        "Usage: pelorin compress [--quality Q] [--resolution R] [--output DIR] [--jobs N] [--json] FILE...\n"
        "\n"
        "Compresses each photo file into a smaller JPEG. Photos that would not get smaller are\n"
        "left as they are and reported as unchanged.\n"
        "\n"
        "Options:\n"
        "  --quality Q       JPEG quality, a fraction (0.8) or a percentage (80%); default 80%\n"
        "  --resolution R    size of the copy, a fraction or a percentage of the original, in\n"
        "                    whole percent (87.9% counts as 87%); default 100%\n"
        "  --output DIR      write IMG_0001.HEIC as DIR/IMG_0001.jpg, never replacing a file;\n"
        "                    only copies that got smaller are written there. Without it, a new\n"
        "                    run folder in Pelorin's private temporary folder (in the cache\n"
        "                    folder) is used; run folders nothing uses go after a day\n"
        "  --json            one JSON object per photo, then a summary object\n"
        "  --encoder NAME    'shipped' (default) or 'plain': baseline JPEG with standard tables,\n"
        "                    as libjpeg's cjpeg writes it, for comparisons\n"
        "  --jobs N          compress up to N photos side by side; default: one per usable\n"
        "                    core. The output is the same whatever N; lines keep the input order\n"
        "  --help            show this help\n"
        "\n"
        "Exit status: 0 when the run completed (unchanged photos included), 2 on a usage error,\n"
        "1 when the output folder or the run folder cannot be made (the private temporary\n"
        "folder must be this user's own and closed to others) or a compressed copy could not\n"
        "be written. Interrupted (Ctrl-C), a run starts no further photo, reports the ones that\n"
        "were in flight once their files are whole, and ends with 130 (143 when terminated).\n");
}

namespace {
// These names serve both to register the options and to look them up, so the two cannot drift
// apart.
const QString qualityName = QStringLiteral("quality");
const QString resolutionName = QStringLiteral("resolution");
const QString outputName = QStringLiteral("output");
const QString libraryName = QStringLiteral("library");
const QString encoderName = QStringLiteral("encoder");
const QString jsonName = QStringLiteral("json");
const QString jobsName = QStringLiteral("jobs");
const QString helpName = QStringLiteral("help");

// What a value option without its value is told; the parser only knows it is missing.
QString missingValue(const QString &name)
{
    if (name == encoderName)
        return QStringLiteral("--encoder must be 'shipped' or 'plain'");
    if (name == qualityName || name == resolutionName || name == jobsName)
        return QStringLiteral("--%1 needs a value").arg(name);
    if (name == QLatin1String("album"))
        return QStringLiteral("--album needs a title");
    // Every name not handled above is taken to want a folder. An added option whose value is
    // something else needs its own branch, as album has.
    return QStringLiteral("--%1 needs a folder").arg(name);
}
}

// An empty result means success, and a string is the error to show. On success the parser holds
// the values for read(), along with those of the options in `extra`.
std::optional<QString> parseInto(QCommandLineParser &parser, const QList<QCommandLineOption> &extra, const QStringList &args)
{
    // The help text is ours (usage()); the parser only recognises the options.
    QList<QCommandLineOption> options{
        QCommandLineOption(QStringList{QStringLiteral("h"), helpName}),
        QCommandLineOption(qualityName, QString(), QStringLiteral("Q")),
        QCommandLineOption(resolutionName, QString(), QStringLiteral("R")),
        QCommandLineOption(outputName, QString(), QStringLiteral("DIR")),
        QCommandLineOption(libraryName, QString(), QStringLiteral("DIR")),
        QCommandLineOption(encoderName, QString(), QStringLiteral("NAME")),
        QCommandLineOption(jobsName, QString(), QStringLiteral("N")),
        QCommandLineOption(jsonName),
    };
    options += extra;
    parser.addOptions(options);
    // QCommandLineParser takes the first entry as the program name and skips it. Without this
    // prefix the first real argument would be lost.
    if (parser.parse(QStringList{QStringLiteral("pelorin compress")} + args))
        return std::nullopt;
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().constFirst();
        // One-letter names get a single dash, so -x and --foo are quoted as typed. Passing both
        // strings to one arg() call keeps a "%1" inside the name from being replaced.
        return QStringLiteral("unknown option '%1%2'").arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    // A value can only be missing after the last argument: an option takes whatever follows it.
    const QString last = args.isEmpty() ? QString() : args.constLast();
    for (const QCommandLineOption &option : options) {
        // Options without a value name are flags and cannot lack a value. With `--quality` as the
        // last argument this matches and yields "--quality needs a value".
        if (!option.valueName().isEmpty() && last == QLatin1String("--") + option.names().constFirst())
            return missingValue(option.names().constFirst());
    }
    // What remains is left to Qt's own wording, such as a value attached to a flag in `--json=1`.
    return parser.errorText();
}

CompressParse read(const QCommandLineParser &parser)
{
    CompressParse result;
    CompressOptions o;
    // The returned copy carries the message and no options, because result.options is set only
    // once all checks have passed.
    auto fail = [&](const QString &message) {
        result.error = message;
        return result;
    };
    // Help does not end the checks: `--help --quality 7` still fails on the quality. It only lifts
    // the need for files further down.
    o.help = parser.isSet(helpName);
    o.json = parser.isSet(jsonName);
    // Every value given is checked, the last one counts.
    for (const QString &text : parser.values(qualityName)) {
        const auto fraction = parseFraction(text);
        if (!fraction)
            return fail(QStringLiteral("--quality: '%1' is not a fraction from 0 to 1 or a percentage from 0% to 100%").arg(text));
        o.quality = *fraction;
    }
    for (const QString &text : parser.values(resolutionName)) {
        const auto fraction = parseFraction(text);
        if (!fraction)
            return fail(QStringLiteral("--resolution: '%1' is not a fraction from 0 to 1 or a percentage from 0% to 100%").arg(text));
        // parseFraction() allows 0, which is a usable quality but not a usable size, so the factor
        // is tested as well.
        if (CompressionManager::resizeFactor(*fraction) <= 0.0f)
            return fail(QStringLiteral("--resolution: '%1' is below 1%").arg(text));
        o.resolution = *fraction;
    }
    for (const QString &name : {outputName, libraryName}) {
        if (!parser.isSet(name))
            continue;
        // `--output=` counts as set but has an empty value, which is refused here. An option not
        // given at all was skipped above and leaves its field unset.
        if (parser.value(name).isEmpty())
            return fail(QStringLiteral("--%1 needs a folder").arg(name));
        (name == outputName ? o.outputDir : o.libraryDir) = parser.value(name);
    }
    for (const QString &which : parser.values(encoderName)) {
        if (which == QLatin1String("shipped"))
            o.encoder = EncoderProfile::Shipped;
        else if (which == QLatin1String("plain"))
            o.encoder = EncoderProfile::Plain;
        else
            return fail(QStringLiteral("--encoder must be 'shipped' or 'plain'"));
    }
    for (const QString &text : parser.values(jobsName)) {
        bool ok = false;
        const int jobs = text.trimmed().toInt(&ok);
        // toInt() reports failure for fractions, for other text and for numbers too large for an
        // int, so "4.5" is refused like "0". No upper limit is applied here.
        if (!ok || jobs < 1)
            return fail(QStringLiteral("--jobs: '%1' is not a whole number of at least 1").arg(text));
        o.jobs = jobs;
    }
    o.files = parser.positionalArguments();
    // A library run may name no photos, and help needs none. Only the file mode insists on at
    // least one.
    if (!o.help && !o.libraryDir && o.files.isEmpty())
        return fail(QStringLiteral("no photo files given"));
    result.options = o;
    return result;
}

CompressParse parse(const QStringList &args)
{
    QCommandLineParser parser;
    // Syntax errors return before any value is read. No extra options are passed, so one known
    // only to another caller is reported as unknown here.
    if (const auto error = parseInto(parser, {}, args))
        return CompressParse{std::nullopt, *error};
    return read(parser);
}

} // namespace CompressArguments
