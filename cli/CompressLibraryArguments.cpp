/*
 * Tells a library request apart from plain file compression by scanning the raw argument strings,
 * with no option parser involved, and supplies the library mode's help as one fixed text. The scan
 * only answers yes or no and does not look at the folder given. The two functions share no state,
 * so either can be called at any time.
 */
#include "cli/CompressLibrary.h"

// The library mode's arguments: how `compress` tells it apart from the file mode, and its help.

bool CompressLibrary::isRequested(const QStringList &args)
{
    // The order of arguments decides the answer. `a.jpg --library D` is a library request, while
    // `-- --library` is not, because the scan stops at the separator and what follows it is a
    // plain name.
    for (const QString &arg : args) {
        if (arg == QLatin1String("--"))
            return false;
        // Both spellings count: `--library DIR` as two arguments and `--library=DIR` as one. The
        // equals sign in the prefix keeps a longer option name that merely begins with `--library`
        // from matching.
        if (arg == QLatin1String("--library") || arg.startsWith(QLatin1String("--library=")))
            return true;
    }
    // An empty list ends here too, so no arguments means no library request.
    return false;
}

QString CompressLibrary::usage()
{
    // The compiler joins these pieces with nothing between them, so each line has to carry its own
    // \n. The defaults quoted are plain text: changing one in the code does not change it here.
    // The percent signs print as they stand because no arg() is applied to the result.
    return QStringLiteral(
        "Usage: pelorin compress --library DIR [--cloud DIR] [--album TITLE] [--quality Q]\n"
        "                        [--resolution R] [--save] [--keep-date | --no-keep-date]\n"
        "                        [--remove-originals] [--yes] [--jobs N] [--json] [IDENTIFIER...]\n"
        "\n"
        "Compresses photos of a photo library, as the window does: the given photos in the order\n"
        "given (an identifier as 'pelorin library' lists it, or the photo's path), else every photo\n"
        "of the album, else every photo of the library, newest first. Photos that would not get\n"
        "smaller, and photos only in cloud storage, stay unchanged.\n"
        "\n"
        "Options:\n"
        "  --library DIR       the library's folder\n"
        "  --cloud DIR         the library's cloud-storage folder (its photos are not on this device)\n"
        "  --album TITLE       the photos of this album\n"
        "  --quality Q         JPEG quality, a fraction (0.8) or a percentage (80%); default 80%\n"
        "  --resolution R      size of the copy in whole percent of the original; default 100%\n"
        "  --save              add the smaller copies to the library as new photos\n"
        "  --keep-date         date the copies with their originals' dates (this run only)\n"
        "  --no-keep-date      date the copies with the time of saving (this run only); without\n"
        "                      either, the window's \"Keep Original Creation Date\" setting holds\n"
        "  --remove-originals  after a successful save, move to the Trash the originals whose\n"
        "                      copies were added (never any other photo), each with its\n"
        "                      cloud-folder copy; if any file cannot be moved, none is\n"
        "                      and the reason is shown\n"
        "  --include-copies    compress the copies Pelorin saved too when compressing a whole\n"
        "                      library or album (they are skipped otherwise; named ones never are)\n"
        "  --yes               answer yes to the access and deletion questions\n"
        "  --jobs N            compress up to N photos side by side; default: one per usable core\n"
        "  --json              one JSON object per line\n"
        "  --help              show this help\n"
        "\n"
        "Exit status: 0 when the run (and the save, if asked for) completed, 1 without access to\n"
        "the library, when a photo or album named is not in it, when a compressed copy could not\n"
        "be written, when the library refused the save or when not every original could be\n"
        "moved to the Trash, 2 on a usage error.\n"
        "\n"
        "Interrupted (Ctrl-C) while compressing, a run starts no further photo, reports the ones\n"
        "in flight and saves nothing. Interrupted while saving or moving originals to the Trash,\n"
        "it lets that step end, whole, and starts no later one: no removal after an interrupted\n"
        "save. A second Ctrl-C ends a run at once while it compresses, but not once it has begun\n"
        "to save. Either way the status is 130 (143 when terminated).\n");
}
