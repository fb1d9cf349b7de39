#include "components/AccessibleStates.h"

#include "components/AccessibleValue.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace {

class EnabledAwareItem : public QAccessibleQuickItem
{
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        // isEnabled() is already false under a disabled ancestor.
        if (!item()->isEnabled())
            state.disabled = true;
        return state;
    }
};

QAccessibleInterface *enabledAwareFactory(const QString &, QObject *object)
{
    if (!object || !object->isQuickItemType())
        return nullptr;
    auto *item = static_cast<QQuickItem *>(object);
    // Only the items Qt Quick itself would describe; those with a spoken value have their own.
    if (!QQuickItemPrivate::get(item)->isAccessible
        || item->findChild<AccessibleValue *>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    return new EnabledAwareItem(item);
}

} // namespace

void AccessibleStates::install()
{
    QAccessible::installFactory(enabledAwareFactory);
}
