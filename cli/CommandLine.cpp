/*
 * Decides from the first argument alone whether this process answers by itself or gives way to the
 * window program. run() prints the help or version, or calls the function that the command table
 * holds for that word. An empty optional means the window program must take over, which
 * startWindowProgram() does by replacing the process. No path to that answer changes argv, so the
 * arguments can be passed on as typed.
 */
#include "cli/CommandLine.h"

#include "cli/Commands.h"
#include "platform/imaging/InstalledFile.h"
#include "platform/preferences/AppIdentity.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct Command {
    const char *name;
    const char *summary;
    int (*run)(const QStringList &);   // null: the window program runs it
};

constexpr Command commands[] = {
    {"compress", "compress photo files or library photos into smaller JPEGs", &Commands::compress},
    {"library", "list the photos or albums of a photo library", &Commands::library},
    {"screenshot", "render one screen offscreen into a PNG file", nullptr},
};

// The text is tested before the disk, so a missing "photo.jpg" still counts as a file, while a
// bare "holiday" counts only if it exists in the current folder.
bool looksLikeFile(const char *argument)
{
    return std::strchr(argument, '/') || std::strchr(argument, '.') || ::access(argument, F_OK) == 0;
}

void printHelp(QTextStream &out)
{
    out << "Usage: pelorin [COMMAND] [OPTIONS]\n"
           "       pelorin [OPTIONS] FILE...\n\n"
           "Without a command, Pelorin opens its window; given photo files, it opens them on the\n"
           "window's compression screen (the copies are saved into the photo library).\n\nCommands:\n";
    // Padding to 12 columns aligns the summaries: "library" gets five spaces, "screenshot" two.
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

std::optional<int> CommandLine::run(int argc, char **argv)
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
    // Commands win over files: a photo folder named "library" has to be given as "./library".
    for (const auto &c : commands) {
        if (std::strcmp(first, c.name) != 0)
            continue;
        // Must come before the application object, which may take options out of argv.
        if (!c.run)
            return std::nullopt;
        QCoreApplication app(argc, argv);
        AppIdentity::apply();
        // Drops the program and command names: "pelorin library --album X" passes on "--album X".
        return c.run(QCoreApplication::arguments().mid(2));
    }
    // Let Qt's own window options (-platform, -style, …) through to the window, and photo files
    // for it to open: a name that is a file, or reads like one, is not a mistyped command.
    if (first[0] == '-' || looksLikeFile(first))
        return std::nullopt;
    QTextStream err(stderr);
    err << "pelorin: unknown command '" << first << "'\n\n";
    printHelp(err);
    return 2;
}

int CommandLine::startWindowProgram(char **argv)
{
    // Beside this program in a build folder; in the libexec folder when installed.
    const std::string path = imaging::installedFile("pelorin-window");
    // On success execv does not return, so reaching the message means the start failed.
    if (!path.empty())
        ::execv(path.c_str(), argv);
    std::fprintf(stderr, "pelorin: cannot start the window program %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}
