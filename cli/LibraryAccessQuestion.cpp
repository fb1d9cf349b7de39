/*
 * Settles access by the cheapest means first, from the stored status over `yes` to a question, and
 * lets the caller go on only when access is granted.
 */
#include "cli/LibraryAccessQuestion.h"

#include "cli/TerminalQuestion.h"
#include "platform/photolibrary/PhotoLibrary.h"

#include <QTextStream>

bool LibraryAccessQuestion::obtain(PhotoLibrary &library, bool yes, const QString &command)
{
    QTextStream err(stderr);
    AuthorizationStatus status = library.authorizationStatus();
    if (status == AuthorizationStatus::Restricted) {
        err << command << ": " << library.rootPath() << " does not exist or cannot be read\n";
        return false;
    }
    // Comes after the Restricted test, since permission cannot help with an unreadable folder. An
    // earlier refusal is overruled here.
    if (yes && status != AuthorizationStatus::Authorized) {
        library.setAuthorization(true);
        return true;
    }
    if (status == AuthorizationStatus::NotDetermined) {
        const auto answer = TerminalQuestion::yesOrNo(QStringLiteral("Allow access to the photos in %1?").arg(library.rootPath()));
        if (!answer) {
            err << command << ": no answer, access stays undecided\n";
            return false;
        }
        library.setAuthorization(*answer);
        // Read again, because the final test must see the new answer, not the old status.
        status = library.authorizationStatus();
    }
    if (!grantsAccess(status)) {
        err << command << ": access to the photos in " << library.rootPath()
            << " is not allowed (run with --yes to allow it)\n";
        return false;
    }
    return true;
}
