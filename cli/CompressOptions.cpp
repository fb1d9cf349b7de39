#include "cli/CompressOptions.h"

#include <cmath>

float CompressOptions::resizeFactor() const
{
    return CompressArguments::resizeFactor(resolution);
}

namespace CompressArguments {

float resizeFactor(float resolution)
{
    const float percent = resolution * 100.0f;
    return float(int(std::trunc(percent))) / 100.0f;
}

std::optional<float> parseFraction(const QString &text)
{
    QString t = text.trimmed();
    bool percent = false;
    if (t.endsWith(QLatin1Char('%'))) {
        percent = true;
        t.chop(1);
    }
    bool ok = false;
    const float value = t.toFloat(&ok);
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
        "Usage: pelorin compress [--quality Q] [--resolution R] [--output DIR] [--json] FILE...\n"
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
        "  --help            show this help\n"
        "\n"
        "Exit status: 0 when the run completed (unchanged photos included), 2 on a usage error,\n"
        "1 when the output folder or the run folder cannot be made (the private temporary\n"
        "folder must be this user's own and closed to others).\n");
}

CompressParse parse(const QStringList &args)
{
    CompressParse result;
    CompressOptions o;
    auto fail = [&](const QString &message) {
        result.error = message;
        return result;
    };
    bool onlyFiles = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (onlyFiles || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            o.files.append(a);
            continue;
        }
        if (a == QLatin1String("--")) {
            onlyFiles = true;
            continue;
        }
        // Options take their value as the next argument or after '='.
        QString name = a;
        std::optional<QString> value;
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        if (eq > 0) {
            name = a.left(eq);
            value = a.mid(eq + 1);
        }
        auto takeValue = [&]() -> std::optional<QString> {
            if (value)
                return value;
            if (i + 1 < args.size())
                return args.at(++i);
            return std::nullopt;
        };
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = true;
        } else if (name == QLatin1String("--json")) {
            o.json = true;
        } else if (name == QLatin1String("--quality") || name == QLatin1String("--resolution")) {
            const auto text = takeValue();
            if (!text)
                return fail(QStringLiteral("%1 needs a value").arg(name));
            const auto fraction = parseFraction(*text);
            if (!fraction)
                return fail(QStringLiteral("%1: '%2' is not a fraction from 0 to 1 or a percentage from 0% to 100%")
                                .arg(name, *text));
            if (name == QLatin1String("--quality")) {
                o.quality = *fraction;
            } else {
                if (resizeFactor(*fraction) <= 0.0f)
                    return fail(QStringLiteral("--resolution: '%1' is below 1%").arg(*text));
                o.resolution = *fraction;
            }
        } else if (name == QLatin1String("--output")) {
            const auto dir = takeValue();
            if (!dir || dir->isEmpty())
                return fail(QStringLiteral("--output needs a folder"));
            o.outputDir = *dir;
        } else if (name == QLatin1String("--library")) {
            const auto dir = takeValue();
            if (!dir || dir->isEmpty())
                return fail(QStringLiteral("--library needs a folder"));
            o.libraryDir = *dir;
        } else if (name == QLatin1String("--encoder")) {
            const auto which = takeValue();
            if (which == QLatin1String("shipped"))
                o.encoder = EncoderProfile::Shipped;
            else if (which == QLatin1String("plain"))
                o.encoder = EncoderProfile::Plain;
            else
                return fail(QStringLiteral("--encoder must be 'shipped' or 'plain'"));
        } else {
            return fail(QStringLiteral("unknown option '%1'").arg(a));
        }
    }
    if (!o.help && !o.libraryDir && o.files.isEmpty())
        return fail(QStringLiteral("no photo files given"));
    result.options = o;
    return result;
}

} // namespace CompressArguments
