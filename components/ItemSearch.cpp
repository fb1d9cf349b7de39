/*
 * Searches depth first, checking a parent before its children, and returns the first match, or
 * null when none exists.
 */
#include "components/ItemSearch.h"

#include <QQuickItem>

QQuickItem *findItemNamed(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItemNamed(child, name))
            return found;
    }
    return nullptr;
}
