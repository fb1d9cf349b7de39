#include "cli/CommandLine.h"

#include "app/AppIdentity.h"
#include "cli/Commands.h"
#include "cli/CompressLibrary.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstring>

namespace {

struct Command {
    const char *name;
    const char *summary;
    int (*run)(const QStringList &);   // null: the window program runs it
    bool (*forWindowProgram)(const QStringList &) = nullptr;   // arguments it must run
};

// Library photos go through the window's own compression model, which lives with the window.
constexpr Command commands[] = {
    {"compress", "compress photo files or library photos into smaller JPEGs", &Commands::compress,
     &CompressLibrary::isRequested},
    {"library", "list the photos or albums of a photo library", &Commands::library},
    {"screenshot", "render one screen offscreen into a PNG file", nullptr},
};

void printHelp(QTextStream &out)
{
    out << "Usage: pelorin [COMMAND] [OPTIONS]\n\n"
           "Without a command, Pelorin opens its window.\n\nCommands:\n";
    for (const auto &c : commands)
        out << "  " << QString::fromLatin1(c.name).leftJustified(12) << c.summary << '\n';
    out << "\nOptions:\n"
           "  --help         show this help\n"
           "  --version      show the version\n"
           "  --library DIR  the window's photo library folder (default: the folder chosen in the\n"
           "                 window, else Pictures)\n"
           "  --cloud DIR    the photo library's cloud-storage folder (its photos are not on this\n"
           "                 device until downloaded)\n\n"
           "Run 'pelorin COMMAND --help' for a command's options.\n";
}

} // namespace

std::optional<int> CommandLine::runLight(int argc, char **argv)
{
    if (argc < 2)
        return std::nullopt;
    const char *first = argv[1];
    QTextStream out(stdout);
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 || std::strcmp(first, "help") == 0) {
        printHelp(out);
        return 0;
    }
    if (std::strcmp(first, "--version") == 0) {
        out << "pelorin " << PELORIN_VERSION << '\n';
        return 0;
    }
    for (const auto &c : commands) {
        if (std::strcmp(first, c.name) != 0)
            continue;
        if (!c.run)
            return std::nullopt;
        QCoreApplication app(argc, argv);
        const QStringList args = QCoreApplication::arguments().mid(2);
        if (c.forWindowProgram && c.forWindowProgram(args))
            return std::nullopt;
        AppIdentity::apply();
        return c.run(args);
    }
    // Let Qt's own window options (-platform, -style, …) through to the window.
    if (first[0] == '-')
        return std::nullopt;
    QTextStream err(stderr);
    err << "pelorin: unknown command '" << first << "'\n\n";
    printHelp(err);
    return 2;
}
