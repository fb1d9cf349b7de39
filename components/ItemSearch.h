#pragma once
// Finding an item of a window by object name through the visual tree: a screen or delegate that
// a Loader or a view makes is a child item, not a QObject child, of the items around it.

#include <QString>

class QQuickItem;

QQuickItem *findItemNamed(QQuickItem *root, const QString &name);
