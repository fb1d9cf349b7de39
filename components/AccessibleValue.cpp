/*
 * Gives Qt Quick items a spoken value for assistive tools. Attaching an AccessibleValue makes it a
 * direct child of its item, and that child is the mark by which the factory picks items to
 * describe with its own interface. The interface reads name, description, role and press action
 * from QML's Accessible object and the value from the AccessibleValue each time it is asked, so it
 * keeps no copies. A changed text is announced through an accessibility event. The factories are
 * registered at application start, ahead of Qt Quick's.
 */
#include "components/AccessibleValue.h"

#include "components/AccessibleStates.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The item's Accessible attached object (a child of the item), where QML keeps its name,
// description and press action.
QObject *accessibleAttached(const QQuickItem *item)
{
    // Found by class name, which needs no private Qt Quick header. The result is null for an item
    // that does not use Accessible in QML.
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

// A tool may hold this interface after its item is destroyed, so each method that uses the item
// checks the guarded pointer first and returns an empty answer without it.
class ValueItemAccessible : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit ValueItemAccessible(QQuickItem *item) : QAccessibleObject(item), m_item(item) {}

    [[nodiscard]] bool isValid() const override { return !m_item.isNull(); }
    [[nodiscard]] QWindow *window() const override { return m_item ? m_item->window() : nullptr; }

    [[nodiscard]] QRect rect() const override
    {
        if (!m_item || !m_item->window())
            return {};
        // Assistive tools expect screen coordinates: the item's rectangle is mapped to the scene
        // first, then its corner to the screen.
        const QRectF scene = m_item->mapRectToScene(QRectF(0, 0, m_item->width(), m_item->height()));
        return QRect(m_item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

    [[nodiscard]] QAccessible::Role role() const override
    {
        const QObject *attached = m_item ? accessibleAttached(m_item) : nullptr;
        const QVariant role = attached ? attached->property("role") : QVariant();
        // An item that sets no role in QML is presented as a button.
        return role.isValid() && role.toInt() != QAccessible::NoRole ? QAccessible::Role(role.toInt()) : QAccessible::Button;
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (!m_item)
            return {};
        // Direct children only, so a value attached to some nested item is not mistaken for this
        // item's own.
        const auto *value = m_item->findChild<AccessibleValue *>(QString(), Qt::FindDirectChildrenOnly);
        const QString valueText = value ? value->text() : QString();
        if (kind == QAccessible::Value)
            return valueText;
        const QObject *attached = accessibleAttached(m_item);
        const QString own = attached ? attached->property(kind == QAccessible::Name ? "name" : "description").toString()
                                     : QString();
        if (kind == QAccessible::Name)
            return own;
        // Qt's bridge to the desktop's accessibility bus carries no text value for a button,
        // and screen readers there read the description after the name: without one of its
        // own, the value is said there.
        if (kind == QAccessible::Description)
            return own.isEmpty() ? valueText : own;
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_item)
            return state;
        state.focusable = m_item->activeFocusOnTab() || m_item->isFocusScope();
        state.focused = m_item->hasActiveFocus();
        state.disabled = !m_item->isEnabled();
        state.invisible = !m_item->isVisible();
        // An item without a `pressed` property yields an invalid variant, which reads as false.
        state.pressed = m_item->property("pressed").toBool();
        return state;
    }

    // The nearest enclosing item that is in the accessible tree, else the window.
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        if (!m_item)
            return nullptr;
        // The walk stops at the window's content item, so top-level items report the window itself
        // as their parent. Ancestors without an Accessible object are skipped.
        for (QQuickItem *up = m_item->parentItem(); up; up = up->parentItem()) {
            if (m_item->window() && up == m_item->window()->contentItem())
                break;
            if (accessibleAttached(up))
                return QAccessible::queryAccessibleInterface(up);
        }
        return m_item->window() ? QAccessible::queryAccessibleInterface(m_item->window()) : nullptr;
    }
    // The item is a leaf for assistive tools: whatever it contains is not exposed through this
    // interface.
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt discovers the actions below only through this cast.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString &action) override
    {
        if (!m_item)
            return;
        if (action == setFocusAction()) {
            m_item->forceActiveFocus(Qt::OtherFocusReason);
        } else if (action == pressAction()) {
            if (QObject *attached = accessibleAttached(m_item))
                QMetaObject::invokeMethod(attached, "pressAction");
        }
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QQuickItem> m_item;
};

// Returning null passes the object on to the next factory, so items without a value are described
// as they would be otherwise.
QAccessibleInterface *valueItemFactory(const QString &, QObject *object)
{
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !item->findChild<AccessibleValue *>(QString(), Qt::FindDirectChildrenOnly))
        return nullptr;
    return new ValueItemAccessible(item);
}

} // namespace

namespace {
// Both factories go in before any window (and so Qt Quick's own) exists, this one first, so
// that items with a value keep theirs. This file is linked wherever the QML module is.
void installFactories()
{
    QAccessible::installFactory(valueItemFactory);
    AccessibleStates::install();
}
} // namespace
// Runs as the application object is constructed, without any call from main().
Q_COREAPP_STARTUP_FUNCTION(installFactories)

AccessibleValue::AccessibleValue(QObject *parent)
    : QObject(parent)
{
}

AccessibleValue *AccessibleValue::qmlAttachedProperties(QObject *object)
{
    // The attached-to object becomes the parent. That ties the lifetimes together, and both the
    // child search above and setText() below depend on it.
    return new AccessibleValue(object);
}

void AccessibleValue::setText(const QString &text)
{
    // An unchanged text stops here, so bindings that evaluate to the same value again cause no
    // repeated announcement.
    if (m_text == text)
        return;
    // Stored before the signal and the event, because a listener may read the value back at once.
    m_text = text;
    Q_EMIT textChanged();
    // Only a Qt Quick item has an interface to announce for, and the event is built only while
    // accessibility is active; textChanged is emitted either way.
    if (auto *item = qobject_cast<QQuickItem *>(parent()); item && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(item, text);
        QAccessible::updateAccessibility(&event);
    }
}

#include "moc_AccessibleValue.cpp"
