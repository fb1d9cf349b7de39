/*
 * Puts a path through a fixed series of tests, where the first that fails decides the verdict, and
 * turns a verdict into a translated sentence for the user. The order matters: the root is ruled
 * out before the file's kind is looked at, and the folder is opened only once it is known to be a
 * real directory.
 */
#include "screens/access/LibraryFolderCheck.h"

#include "platform/photolibrary/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>

namespace LibraryFolderCheck {

Verdict check(const QString &path)
{
    // An empty path would otherwise become the current directory on the next line.
    if (path.isEmpty())
        return Verdict::Missing;
    // Cleaning also drops a trailing slash, which matters for the link test: POSIX resolves
    // "link/" to the directory behind the link.
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // However it is spelt ("/..", a link in a parent folder).
    if (clean == QDir::rootPath() || QDir(clean).canonicalPath() == QDir::rootPath())
        return Verdict::WholeFileSystem;
    // A path that does not exist has an empty canonical path, so it gets past the root test and is
    // caught here.
    const auto status = FileSystem::status(clean);
    if (!status)
        return Verdict::Missing;
    // A link that leads to the root has already been refused above as WholeFileSystem.
    if (status->kind == FileSystem::Status::Kind::Link)
        return Verdict::SymbolicLink;
    if (status->kind != FileSystem::Status::Kind::Directory)
        return Verdict::NotAFolder;
    // Listing it is the test that counts: permissions, ACLs and mounts all have their say.
    DIR *dir = ::opendir(QFile::encodeName(clean).constData());
    // A folder that may be entered but not listed fails here.
    if (!dir)
        return Verdict::Unreadable;
    ::closedir(dir);
    return Verdict::Usable;
}

QString explanation(Verdict verdict, const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (verdict) {
    case Verdict::Usable:
        return {};
    case Verdict::Missing:
        return QCoreApplication::translate("LibraryFolderCheck", "The folder “%1” does not exist.").arg(name);
    case Verdict::WholeFileSystem:
        return QCoreApplication::translate("LibraryFolderCheck",
                                           "Choose the folder that holds your photos, not the whole computer.");
    case Verdict::NotAFolder:
        return QCoreApplication::translate("LibraryFolderCheck",
                                           "“%1” is a file. Choose the folder that holds your photos.").arg(name);
    case Verdict::SymbolicLink:
        return QCoreApplication::translate("LibraryFolderCheck",
                                           "“%1” is a link to another place. Choose the folder it points to.")
            .arg(name);
    case Verdict::Unreadable:
        return QCoreApplication::translate("LibraryFolderCheck",
                                           "Pelorin is not allowed to read “%1”. Choose another folder.").arg(name);
    }
    return {};
}

} // namespace LibraryFolderCheck
