#pragma once
// The window program's own options: which folders the photo library uses, and the photo files
// to open. Qt's window options (-platform, -style, …) are taken out by the application object
// before these are read.

#include "platform/photolibrary/LibraryConfiguration.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <variant>

namespace WindowOptions {

struct Options
{
    LibraryConfiguration library;
    // Photo files to compress at once, in the order given (the file manager's "Open With").
    QList<QUrl> files;
    // --library or --cloud was given: this start wants a window over those folders.
    bool namesFolders = false;
};

// "--library DIR" and "--cloud DIR" (or "--library=DIR"); the library folder defaults to the
// saved choice, else the Pictures folder. Every other argument is a photo file, as a path or a
// file URL. Answers the options or what is wrong.
std::variant<Options, QString> parse(const QStringList &arguments);

} // namespace WindowOptions
