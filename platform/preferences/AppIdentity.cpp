/*
 * Sets the names by which a default-constructed QSettings finds its store, so call it before
 * preferences are read.
 */
#include "platform/preferences/AppIdentity.h"

#include <QCoreApplication>

void AppIdentity::apply()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Pelorin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelorin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PELORIN_VERSION));
}
