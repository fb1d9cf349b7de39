// Bytes at equal score against plain cjpeg, for Pelorin (shipped; before it, the standard tables
// with our own rounding; and before that the table with optimised Huffman tables), cjpeg
// -optimize, cjpeg -progressive and the mozjpeg-based encoder of the npm sharp package.
//
// Each encoder is swept over qualities. Luma SSIM is scored on whole photos (each encoder
// starting from the photo's decoded pixels, or its file); butteraugli on a lossless 1024-pixel
// centre crop, which each encoder codes itself. For each photo the targets are cjpeg's scores
// at the target qualities; every encoder's bytes at each target are interpolated along its
// sweep (log bytes, linear in the score) and divided by cjpeg's. Geometric means per class
// (the photo's folder name: detailed, smooth), over all folders and per set (the folder's
// parent), at the four targets of the first version of this bench and at all eight; the spread
// between photos; and each encoder against the shipped one photo by photo (a paired ratio with
// its 95 % interval), which is what tells a lever of a few percent from noise.
// The tools' results (cjpeg, sharp) do not change between runs and are kept in --cache
// (default bench/out/rate-cache), keyed by the photo's path, size and time and the quality.
//
// Usage: bench_rate [--sharp SCRIPT] [--threads N] [--no-butteraugli] [--no-ssim] [--cache DIR | --no-cache]
//                   [--only shipped,rounded,table,optimize,progressive,sharp] [--variant NAME:q=N,cs=X,l=X,cl=X]... FOLDER...
//        bench_rate --times PHOTO [--pelorin BINARY] [--sharp SCRIPT] [--runs N]
//   --variant NAME:q=N,cs=X,l=X,cl=X: the shipped settings with luma quality N points over
//   the slider, the chroma steps times X, luma and chroma trellis lambdas X (repeatable).
//   SCRIPT: a node script `SCRIPT in out quality` writing the mozjpeg-based encoder's JPEG.
//   --times: whole processes at quality 80, one round of every tool per run (pin the bench to
//   a core or two with taskset), median wall and CPU milliseconds, at 100 % and 50 %.

#include "platform/imaging/ImageDecoder.h"
#include "platform/imaging/Recompressor.h"
#include "platform/imaging/SourceFile.h"
#include "platform/imaging/codec/JpegEncoder.h"

#include "ImageScores.h"
#include "RateTally.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QElapsedTimer>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace imaging;

namespace {

enum class Kind { Shipped, Rounded, Table, Cjpeg, CjpegOptimize, CjpegProgressive, Sharp, Variant };

// The shipped settings changed by --variant NAME:KEY=VALUE,...: q (luma quality points over the
// slider's), cs (chroma steps over the table's), l (luma lambda), cl (chroma lambda).
struct Variant {
    int lumaPoints = 0;
    std::optional<float> chromaScale;
    std::optional<float> lambda, chromaLambda;
};

struct Encoder {
    Kind kind;
    std::string name;
    std::string key;   // what --only names it
    Variant variant;
    int id = 0;        // its place in `encoders`
};
std::vector<Encoder> encoders = {
    {Kind::Cjpeg, "cjpeg", "cjpeg", {}},
    {Kind::Shipped, "Pelorin", "shipped", {}},
    {Kind::Rounded, "Pelorin before (standard tables, rounded)", "rounded", {}},
    {Kind::Table, "Pelorin before (table, optimised Huffman)", "table", {}},
    {Kind::CjpegOptimize, "cjpeg -optimize", "optimize", {}},
    {Kind::CjpegProgressive, "cjpeg -progressive", "progressive", {}},
    {Kind::Sharp, "mozjpeg-based (sharp)", "sharp", {}},
};

std::optional<Encoder> parseVariant(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return std::nullopt;
    Encoder e {Kind::Variant, text.left(colon).toStdString(), text.left(colon).toStdString(), {}};
    for (const QString &pair : text.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(QLatin1Char('='));
        bool ok = kv.size() == 2;
        const double v = ok ? kv[1].toDouble(&ok) : 0;
        if (!ok)
            return std::nullopt;
        if (kv[0] == QLatin1String("q"))
            e.variant.lumaPoints = int(v);
        else if (kv[0] == QLatin1String("cs"))
            e.variant.chromaScale = float(v);
        else if (kv[0] == QLatin1String("l"))
            e.variant.lambda = float(v);
        else if (kv[0] == QLatin1String("cl"))
            e.variant.chromaLambda = float(v);
        else
            return std::nullopt;
    }
    return e;
}

JpegSettings variantSettings(const Variant &v, int q)
{
    JpegSettings s = JpegSettings::shipped(q / 100.0);
    s.quality = std::clamp(s.quality + v.lumaPoints, 1, 100);
    if (v.chromaScale)
        s.chromaScale = *v.chromaScale;
    if (v.lambda)
        s.trellisLambda = *v.lambda;
    if (v.chromaLambda)
        s.chromaTrellisLambda = *v.chromaLambda;
    return s;
}
const std::vector<int> qualities = {40, 50, 60, 70, 75, 80, 85, 90, 95};
// cjpeg's qualities whose scores are the targets: the first four are the bench's first targets.
const std::vector<int> firstTargets = {60, 70, 80, 90};
const std::vector<int> targetQualities = {55, 60, 65, 70, 75, 80, 85, 90};

// cjpeg's sweep holds every target besides the others' qualities.
std::vector<int> sweepOf(Kind kind)
{
    if (kind != Kind::Cjpeg)
        return qualities;
    std::vector<int> q = qualities;
    q.insert(q.end(), targetQualities.begin(), targetQualities.end());
    std::sort(q.begin(), q.end());
    q.erase(std::unique(q.begin(), q.end()), q.end());
    return q;
}

bool isPelorin(Kind kind)
{
    return kind == Kind::Shipped || kind == Kind::Rounded || kind == Kind::Table || kind == Kind::Variant;
}

bool isTool(Kind kind)
{
    return kind == Kind::Cjpeg || kind == Kind::CjpegOptimize || kind == Kind::CjpegProgressive || kind == Kind::Sharp;
}

struct Inputs {
    QByteArray jpeg;   // the photo's file (full photos)
    QString file;      // its path
    QString ppm;       // the lossless pixels cjpeg reads
    QString png;       // the same for sharp and butteraugli (crops)
    QImage pixels;     // RGB888
    bool crop = false;
};

bool runsCleanly(QProcess &p, const QString &program, const QStringList &args)
{
    p.start(program, args);
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QByteArray runTool(const QString &program, const QStringList &args, const QString &outFile = {})
{
    QProcess p;
    if (!runsCleanly(p, program, args))
        return {};
    if (outFile.isEmpty())
        return p.readAllStandardOutput();
    QFile f(outFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray encode(const Encoder &e, int q, const Inputs &in, const QString &sharp, const QString &scratch)
{
    JpegSettings table = JpegSettings::plain(q / 100.0);
    table.optimizeCoding = true;
    switch (e.kind) {
    case Kind::Shipped:
    case Kind::Rounded:
    case Kind::Variant:
    case Kind::Table: {
        JpegSettings s = e.kind == Kind::Table ? table : JpegSettings::shipped(q / 100.0);
        if (e.kind == Kind::Rounded) {
            s.chromaScale = 1;
            s.trellisLambda = s.chromaTrellisLambda = 0;
        }
        if (e.kind == Kind::Variant)
            s = variantSettings(e.variant, q);
        const EncodedJpeg j = in.crop ? encodeImage(in.pixels, s) : recompress(in.jpeg, 1.0, s).jpeg;
        return QByteArray(j.bytes().data(), j.bytes().size());
    }
    case Kind::Cjpeg:
        return runTool(QStringLiteral("cjpeg"), {QStringLiteral("-quality"), QString::number(q), in.ppm});
    case Kind::CjpegOptimize:
        return runTool(QStringLiteral("cjpeg"), {QStringLiteral("-optimize"), QStringLiteral("-quality"), QString::number(q), in.ppm});
    case Kind::CjpegProgressive:
        return runTool(QStringLiteral("cjpeg"), {QStringLiteral("-progressive"), QStringLiteral("-quality"), QString::number(q), in.ppm});
    case Kind::Sharp:
        return runTool(QStringLiteral("node"), {sharp, in.crop ? in.png : in.file, scratch, QString::number(q)}, scratch);
    }
    return {};
}

struct Sample {
    double bytes = 0;
    double score = 0;
};

// A tool's sample of one photo at one quality, kept between runs.
class SampleCache {
public:
    explicit SampleCache(const QString &dir) : m_dir(dir)
    {
        if (!m_dir.isEmpty())
            QDir().mkpath(m_dir);
    }
    std::optional<Sample> get(const QString &key) const
    {
        QFile f(path(key));
        if (m_dir.isEmpty() || !f.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QList<QByteArray> parts = f.readAll().trimmed().split(' ');
        if (parts.size() != 2)
            return std::nullopt;
        return Sample {parts[0].toDouble(), parts[1].toDouble()};
    }
    void put(const QString &key, const Sample &s) const
    {
        if (m_dir.isEmpty() || s.bytes <= 0)
            return;
        QFile f(path(key) + QStringLiteral(".part"));
        if (f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(s.bytes, 'g', 17) + ' ' + QByteArray::number(s.score, 'g', 17) + '\n') > 0) {
            f.close();
            QFile::remove(path(key));
            f.rename(path(key));
        }
    }

private:
    QString path(const QString &key) const
    {
        return m_dir + QLatin1Char('/') + QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
    }
    QString m_dir;
};

// The best score each sweep reaches within its bytes (butteraugli's maximum does not fall
// steadily with the quality), lower scores better when `lowerIsBetter`.
std::vector<Sample> envelope(std::vector<Sample> sweep, bool lowerIsBetter)
{
    std::sort(sweep.begin(), sweep.end(), [](const Sample &a, const Sample &b) { return a.bytes < b.bytes; });
    for (size_t i = 1; i < sweep.size(); ++i)
        sweep[i].score = lowerIsBetter ? std::min(sweep[i].score, sweep[i - 1].score) : std::max(sweep[i].score, sweep[i - 1].score);
    return sweep;
}

// log bytes where the envelope first reaches `target`, linear between the two points around it.
std::optional<double> logBytesAt(const std::vector<Sample> &sweep, double target)
{
    for (size_t i = 1; i < sweep.size(); ++i) {
        const Sample &a = sweep[i - 1], &b = sweep[i];
        if ((a.score - target) * (b.score - target) <= 0 && a.score != b.score) {
            const double t = (target - a.score) / (b.score - a.score);
            return std::log(a.bytes) + t * (std::log(b.bytes) - std::log(a.bytes));
        }
    }
    return std::nullopt;
}

struct Tally {
    double logSum = 0;
    int count = 0;
    int missed = 0;
};

struct Photo {
    QString cls;   // its folder: detailed, smooth
    QString set;   // that folder's parent
    QString name;
};

double childCpuMs()
{
    rusage u {};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

int printTimes(const QString &photo, const QString &pelorin, const QString &sharp, int runs)
{
    QTemporaryDir out;
    struct Tool {
        QString name, program;
        QStringList args;
    };
    const QString o = out.filePath(QStringLiteral("o.jpg"));
    std::vector<Tool> tools = {
        {QStringLiteral("Pelorin 100 %"), pelorin, {QStringLiteral("compress"), QStringLiteral("--output"), out.filePath(QStringLiteral("p")), photo}},
        {QStringLiteral("vips copy [Q=80] 100 %"), QStringLiteral("vips"), {QStringLiteral("copy"), photo, o + QStringLiteral("[Q=80]")}},
        {QStringLiteral("Pelorin 50 %"), pelorin, {QStringLiteral("compress"), QStringLiteral("--resolution"), QStringLiteral("50%"), QStringLiteral("--output"), out.filePath(QStringLiteral("h")), photo}},
        {QStringLiteral("vips resize 0.5 [Q=80] 50 %"), QStringLiteral("vips"), {QStringLiteral("resize"), photo, o + QStringLiteral("[Q=80]"), QStringLiteral("0.5")}},
    };
    if (!sharp.isEmpty())
        tools.push_back({QStringLiteral("mozjpeg-based (sharp) 100 %"), QStringLiteral("node"), {sharp, photo, o, QStringLiteral("80")}});
    std::vector<std::vector<double>> wall(tools.size()), cpu(tools.size());
    for (int run = 0; run < runs; ++run) {
        for (size_t t = 0; t < tools.size(); ++t) {
            QDir(out.path()).removeRecursively();
            QDir().mkpath(out.path());
            const double cpuBefore = childCpuMs();
            QElapsedTimer timer;
            timer.start();
            QProcess p;
            if (!runsCleanly(p, tools[t].program, tools[t].args)) {
                std::fprintf(stderr, "%s failed\n", qPrintable(tools[t].name));
                return 1;
            }
            wall[t].push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu[t].push_back(childCpuMs() - cpuBefore);
        }
    }
    std::printf("%s, %d runs, medians\n", qPrintable(photo), runs);
    for (size_t t = 0; t < tools.size(); ++t)
        std::printf("  %-30s %8.1f ms wall %8.1f ms CPU\n", qPrintable(tools[t].name), median(wall[t]), median(cpu[t]));
    return 0;
}

using PerPhoto = std::map<QString, std::map<int, std::map<int, ratetally::PhotoRatios>>>;
// The sample at the slider's default quality: [metric][photo][encoder].
using AtSlider = std::map<QString, std::map<int, std::map<int, Sample>>>;
const int sliderQuality = 80;

// Each encoder's look at the default slider against the shipped encoder's, photo by photo: the
// photos it scores worse on by more than 0.1 % (butteraugli higher, SSIM's distance from 1
// larger) and its bytes there.
void printAtSlider(const AtSlider &atSlider, const std::vector<Photo> &photos)
{
    const auto shipped = std::find_if(encoders.begin(), encoders.end(), [](const Encoder &e) { return e.kind == Kind::Shipped; });
    if (shipped == encoders.end())
        return;
    std::printf("\nat quality %d against the shipped encoder: photos that look worse (by 0.1 %% or more), and bytes / shipped's (least-most)\n", sliderQuality);
    for (const auto &[metric, byPhoto] : atSlider) {
        const bool lowerIsBetter = metric == QLatin1String("butteraugli");
        for (const Encoder &e : encoders) {
            if (e.id == shipped->id || !isPelorin(e.kind))
                continue;
            int worse = 0, count = 0;
            double least = 1e9, most = 0;
            QStringList which;
            for (const auto &[photo, byEncoder] : byPhoto) {
                const auto base = byEncoder.find(shipped->id), mine = byEncoder.find(e.id);
                if (base == byEncoder.end() || mine == byEncoder.end() || base->second.bytes <= 0)
                    continue;
                ++count;
                const double a = mine->second.score, b = base->second.score;
                // Worse by more than a thousandth: the scores' own rounding is finer.
                if (lowerIsBetter ? a > b * 1.001 : 1 - a > (1 - b) * 1.001) {
                    ++worse;
                    which << QStringLiteral("%1 %2/%3").arg(photos[size_t(photo)].name).arg(a, 0, 'f', 4).arg(b, 0, 'f', 4);
                }
                least = std::min(least, mine->second.bytes / base->second.bytes);
                most = std::max(most, mine->second.bytes / base->second.bytes);
            }
            std::printf("  %-12s %-44s %d of %d worse, bytes %.3f-%.3f%s%s\n", qPrintable(metric), e.name.c_str(), worse, count,
                        least, most, which.isEmpty() ? "" : ": ", qPrintable(which.join(QStringLiteral(", "))));
        }
    }
}

// Per metric, class and set (and all sets together): each photo's mean over `targets` (all it
// reached when empty), their geometric mean with its 95 % interval, and the least and most.
void printSpreads(const PerPhoto &perPhoto, const std::vector<Photo> &photos, const std::vector<int> &targets, const QString &what)
{
    std::printf("\nper photo at %s (photos whose sweep missed one are left out): mean [95 %% interval] least-most\n", qPrintable(what));
    for (const auto &[metric, byPhoto] : perPhoto) {
        std::map<std::pair<QString, QString>, std::map<int, std::vector<double>>> logs;   // (class, set), encoder
        for (const auto &[photo, byEncoder] : byPhoto)
            for (const auto &[id, r] : byEncoder)
                if (const std::optional<double> m = ratetally::photoMean(r, targets)) {
                    logs[{photos[size_t(photo)].cls, photos[size_t(photo)].set}][id].push_back(*m);
                    logs[{photos[size_t(photo)].cls, QStringLiteral("all")}][id].push_back(*m);
                }
        for (const auto &[group, byEncoder] : logs)
            for (const Encoder &e : encoders)
                if (byEncoder.count(e.id)) {
                    const ratetally::Spread s = ratetally::spread(byEncoder.at(e.id));
                    std::printf("  %-12s %-9s %-10s %-44s %.3f [%.3f-%.3f] %.3f-%.3f (%d photos)\n", qPrintable(metric),
                                qPrintable(group.first), qPrintable(group.second), e.name.c_str(), s.mean, s.low, s.high,
                                s.least, s.most, s.photos);
                }
    }
}

// Every other encoder against the shipped one, photo by photo over the targets both reached.
void printPaired(const PerPhoto &perPhoto, const std::vector<Photo> &photos)
{
    const auto shipped = std::find_if(encoders.begin(), encoders.end(), [](const Encoder &e) { return e.kind == Kind::Shipped; });
    if (shipped == encoders.end())
        return;
    std::printf("\nagainst the shipped encoder, photo by photo: mean ratio [95 %% interval] least-most\n");
    for (const auto &[metric, byPhoto] : perPhoto) {
        std::map<QString, std::map<int, std::vector<double>>> logs;   // class, encoder
        for (const auto &[photo, byEncoder] : byPhoto) {
            const auto base = byEncoder.find(shipped->id);
            if (base == byEncoder.end())
                continue;
            for (const auto &[id, r] : byEncoder) {
                if (id == shipped->id)
                    continue;
                const std::vector<int> both = ratetally::common(r, base->second);
                if (both.empty())
                    continue;
                logs[photos[size_t(photo)].cls][id].push_back(*ratetally::photoMean(r, both) - *ratetally::photoMean(base->second, both));
            }
        }
        for (const auto &[cls, byEncoder] : logs)
            for (const Encoder &e : encoders)
                if (byEncoder.count(e.id)) {
                    const ratetally::Spread s = ratetally::spread(byEncoder.at(e.id));
                    std::printf("  %-12s %-9s %-44s %.3f [%.3f-%.3f] %.3f-%.3f (%d photos)\n", qPrintable(metric), qPrintable(cls),
                                e.name.c_str(), s.mean, s.low, s.high, s.least, s.most, s.photos);
                }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString sharp;
    int threads = 6;
    bool doSsim = true, doButteraugli = true;
    QStringList folders;
    QString timesOf, pelorin = QStringLiteral("build/pelorin");
    int runs = 5;
    QStringList only;   // the encoders kept besides cjpeg (the reference) and the variants
    QString cacheDir = QStringLiteral("bench/out/rate-cache");
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sharp") && i + 1 < args.size())
            sharp = args[++i];
        else if (args[i] == QLatin1String("--threads") && i + 1 < args.size())
            threads = args[++i].toInt();
        else if (args[i] == QLatin1String("--times") && i + 1 < args.size())
            timesOf = args[++i];
        else if (args[i] == QLatin1String("--pelorin") && i + 1 < args.size())
            pelorin = args[++i];
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt();
        else if (args[i] == QLatin1String("--variant") && i + 1 < args.size()) {
            const std::optional<Encoder> v = parseVariant(args[++i]);
            if (!v) {
                std::fprintf(stderr, "bad --variant %s\n", qPrintable(args[i]));
                return 2;
            }
            encoders.push_back(*v);
        } else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only = args[++i].split(QLatin1Char(','));
        else if (args[i] == QLatin1String("--cache") && i + 1 < args.size())
            cacheDir = args[++i];
        else if (args[i] == QLatin1String("--no-cache"))
            cacheDir.clear();
        else if (args[i] == QLatin1String("--no-ssim"))
            doSsim = false;
        else if (args[i] == QLatin1String("--no-butteraugli"))
            doButteraugli = false;
        else
            folders << args[i];
    }
    if (!only.isEmpty())
        encoders.erase(std::remove_if(encoders.begin() + 1, encoders.end(),
                                      [&](const Encoder &e) {
                                          return e.kind != Kind::Variant && !only.contains(QString::fromStdString(e.key));
                                      }),
                       encoders.end());
    for (size_t i = 0; i < encoders.size(); ++i)
        encoders[i].id = int(i);
    if (!timesOf.isEmpty())
        return printTimes(timesOf, pelorin, sharp, runs);
    if (folders.isEmpty())
        folders << QStringLiteral("bench/out/rate/detailed") << QStringLiteral("bench/out/rate/smooth");
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    QTemporaryDir scratch;
    const SampleCache cache(cacheDir);
    // ratios[metric][class][encoder] at the first four targets, as the bench first counted them
    std::map<QString, std::map<QString, std::map<int, Tally>>> ratios;
    // perPhoto[metric][photo][encoder]: the log ratios at every target reached
    std::map<QString, std::map<int, std::map<int, ratetally::PhotoRatios>>> perPhoto;
    std::vector<Photo> photos;
    AtSlider atSlider;
    int scratchCount = 0;

    for (const QString &folder : folders) {
        const QString cls = QFileInfo(folder).fileName();
        const QString set = QFileInfo(QFileInfo(folder).absolutePath()).fileName();
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
            const QString path = QDir(folder).filePath(name);
            const QFileInfo info(path);
            const QString photoKey = QStringLiteral("%1|%2|%3").arg(info.absoluteFilePath()).arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
            const int photoId = int(photos.size());
            photos.push_back({cls, set, name});
            const SourceFile src = SourceFile::read(path);
            const DecodedImage decoded = decodeCovering(src.bytes(), QSize());
            if (decoded.image.isNull())
                continue;
            const QImage rgb = decoded.image.convertToFormat(QImage::Format_RGB888);
            for (const bool crop : {false, true}) {
                if ((crop && !doButteraugli) || (!crop && !doSsim))
                    continue;
                const QString metric = crop ? QStringLiteral("butteraugli") : QStringLiteral("luma SSIM");
                Inputs in;
                in.crop = crop;
                in.file = path;
                in.jpeg = QByteArray(src.bytes().data(), src.bytes().size());
                const int side = std::min({1024, rgb.width(), rgb.height()});
                in.pixels = crop ? rgb.copy((rgb.width() - side) / 2, (rgb.height() - side) / 2, side, side) : rgb;
                in.ppm = scratch.filePath(name + (crop ? QStringLiteral(".crop.ppm") : QStringLiteral(".ppm")));
                in.png = scratch.filePath(name + QStringLiteral(".crop.png"));
                in.pixels.save(in.ppm, "PPM");
                if (crop)
                    in.pixels.save(in.png, "PNG");
                const std::vector<float> refLuma = crop ? std::vector<float>() : luma(in.pixels);

                std::map<int, std::map<int, QFuture<Sample>>> runs;   // encoder, quality
                for (const Encoder &e : encoders) {
                    if (e.kind == Kind::Sharp && sharp.isEmpty())
                        continue;
                    for (const int q : sweepOf(e.kind)) {
                        const QString out = scratch.filePath(QStringLiteral("out%1.jpg").arg(scratchCount++));
                        const QString key = QStringLiteral("%1|%2|%3|%4").arg(QString::fromStdString(e.key), photoKey, metric).arg(q);
                        runs[e.id][q] = QtConcurrent::run(&pool, [=, &in, &refLuma, &cache] {
                            if (isTool(e.kind))
                                if (const std::optional<Sample> kept = cache.get(key))
                                    return *kept;
                            const QByteArray jpeg = encode(e, q, in, sharp, out);
                            Sample s;
                            s.bytes = double(jpeg.size());
                            if (jpeg.isEmpty())
                                return s;
                            if (!crop) {
                                const DecodedImage d = decodeCovering(QByteArrayView(jpeg), QSize());
                                s.score = ssim(refLuma, luma(d.image), in.pixels.width(), in.pixels.height());
                            } else {
                                QFile f(out);
                                if (f.open(QIODevice::WriteOnly))
                                    f.write(jpeg);
                                f.close();
                                s.score = runTool(QStringLiteral("butteraugli"), {in.png, out}).trimmed().toDouble();
                            }
                            if (isTool(e.kind))
                                cache.put(key, s);
                            return s;
                        });
                    }
                }
                std::map<int, std::vector<Sample>> sweeps;   // in the order of each sweep's qualities
                std::map<int, Sample> referenceAt;           // cjpeg's, by quality
                for (auto &[kind, byQuality] : runs)
                    for (auto &[q, future] : byQuality) {
                        sweeps[kind].push_back(future.result());
                        if (kind == 0)
                            referenceAt[q] = sweeps[kind].back();
                    }
                std::printf("%s / %s, %s\n", qPrintable(cls), qPrintable(name), qPrintable(metric));
                for (const Encoder &e : encoders) {
                    if (!sweeps.count(e.id))
                        continue;
                    std::printf("  %-44s", e.name.c_str());
                    for (const Sample &s : sweeps[e.id])
                        std::printf(" %.0fk %.4f", s.bytes / 1000, s.score);
                    std::printf("\n");
                }
                for (const Encoder &e : encoders) {
                    const std::vector<int> q = sweepOf(e.kind);
                    const auto at = std::find(q.begin(), q.end(), sliderQuality);
                    if (sweeps.count(e.id) && at != q.end())
                        atSlider[metric][photoId][e.id] = sweeps[e.id][size_t(at - q.begin())];
                }
                const std::vector<Sample> referenceBest = envelope(sweeps[0], crop);
                for (const Encoder &e : encoders) {
                    if (!sweeps.count(e.id) || e.kind == Kind::Cjpeg)
                        continue;
                    Tally &t = ratios[metric][cls][e.id];
                    for (const int tq : targetQualities) {
                        const Sample &reference = referenceAt[tq];
                        // cjpeg's best score within its bytes at that quality.
                        double target = reference.score;
                        for (const Sample &r : referenceBest)
                            if (r.bytes <= reference.bytes)
                                target = r.score;
                        const bool first = std::find(firstTargets.begin(), firstTargets.end(), tq) != firstTargets.end();
                        const auto at = logBytesAt(envelope(sweeps[e.id], crop), target);
                        if (!at) {
                            t.missed += first;
                            continue;
                        }
                        const double ratio = *at - logBytesAt(referenceBest, target).value_or(std::log(reference.bytes));
                        perPhoto[metric][photoId][e.id][tq] = ratio;
                        if (first) {
                            t.logSum += ratio;
                            ++t.count;
                        }
                    }
                }
                std::fflush(stdout);
            }
        }
    }
    std::printf("\nbytes / cjpeg's bytes at equal score, geometric means over photos and cjpeg qualities");
    for (const int q : firstTargets)
        std::printf(" %d", q);
    std::printf(", every photo of every set\n");
    for (auto &[metric, byClass] : ratios)
        for (auto &[cls, byEncoder] : byClass)
            for (const Encoder &e : encoders)
                if (byEncoder.count(e.id)) {
                    const Tally &t = byEncoder[e.id];
                    std::printf("  %-12s %-9s %-44s %.3f (%d points%s)\n", qPrintable(metric), qPrintable(cls), e.name.c_str(),
                                t.count ? std::exp(t.logSum / t.count) : 0.0, t.count,
                                t.missed ? qPrintable(QStringLiteral(", %1 out of the sweep").arg(t.missed)) : "");
                }
    printSpreads(perPhoto, photos, firstTargets, QStringLiteral("the first four targets"));
    printSpreads(perPhoto, photos, {}, QStringLiteral("every target each photo reached"));
    printPaired(perPhoto, photos);
    printAtSlider(atSlider, photos);
    return 0;
}
