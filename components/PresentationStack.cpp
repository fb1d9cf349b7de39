/*
 * Keeps a window's presented layers in a bottom-to-top list and works out the top one from the
 * phase each layer reports. present(), leaving() and remove() go through arrange(), which moves
 * items between this stack, `lower` and the content's former parent and then announces the result.
 * Focus is given back only after arrange(), since an opener that is still disabled or hidden is
 * refused. A layer therefore has to change its phase before it calls leaving() or arrange().
 */
#include "components/PresentationStack.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

bool isActiveLayer(const QQuickItem *layer)
{
    // A layer without a phase reads as an empty string and counts as inactive.
    const QString phase = layer->property("phase").toString();
    return phase == QLatin1String("opening") || phase == QLatin1String("open");
}

void setIfChanged(QQuickItem *layer, const char *name, bool value)
{
    if (layer->property(name).toBool() != value)
        layer->setProperty(name, value);
}

Qt::FocusReason focusReasonFor(const QQuickItem *layer)
{
    // A layer opened from the keyboard shows where the keyboard went; one opened by a click
    // draws no focus ring.
    return layer->property("openerHadVisualFocus").toBool() ? Qt::TabFocusReason : Qt::OtherFocusReason;
}

} // namespace

PresentationStack::PresentationStack(QQuickItem *parent)
    : QQuickItem(parent)
{
    setObjectName(QStringLiteral("presentationStack"));
    // Above everything else the window's content holds.
    setZ(1000000);
    // The base constructor sets the parent before this class's itemChange() can be reached, so the
    // first parent is followed from here.
    followParentSize();
}

PresentationStack *PresentationStack::of(QQuickItem *item)
{
    QQuickWindow *window = item ? item->window() : nullptr;
    if (!window)
        return nullptr;
    if (auto *existing = window->findChild<PresentationStack *>())
        return existing;
    QQmlEngine *engine = qmlEngine(item);
    if (!engine)
        return nullptr;
    // Made in the engine's own context: it outlives whatever screen opened the first layer.
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Pelorin/components/WindowPresentations.qml")));
    auto *stack = qobject_cast<PresentationStack *>(component.create());
    if (!stack) {
        qWarning() << "The window's presentation stack cannot be made:" << component.errorString();
        return nullptr;
    }
    // findChild() above walks QObject parents, not visual ones, so this parent is what lets the
    // next call find the stack. It also ties the stack's life to the window's content.
    stack->setParent(window->contentItem());
    stack->setParentItem(window->contentItem());
    return stack;
}

PresentationStackAttached *PresentationStack::qmlAttachedProperties(QObject *object)
{
    return new PresentationStackAttached(object);
}

void PresentationStack::setBase(QQuickItem *base)
{
    if (m_base == base)
        return;
    m_base = base;
    // Noted before arrange() moves the content away; it returns here once no layer is active.
    m_baseParent = base ? base->parentItem() : nullptr;
    Q_EMIT baseChanged();
    arrange();
}

void PresentationStack::setLower(QQuickItem *lower)
{
    if (m_lower == lower)
        return;
    m_lower = lower;
    Q_EMIT lowerChanged();
    arrange();
}

QQuickItem *PresentationStack::topLayer() const
{
    // Closing layers keep their place but are passed over: with phases open, open, closing the
    // answer is index 1.
    for (qsizetype i = m_layers.size() - 1; i >= 0; --i) {
        if (m_layers[i] && isActiveLayer(m_layers[i]))
            return m_layers[i];
    }
    return nullptr;
}

int PresentationStack::depth() const
{
    return int(std::count_if(m_layers.cbegin(), m_layers.cend(),
                             [](const QPointer<QQuickItem> &layer) { return layer && isActiveLayer(layer); }));
}

bool PresentationStack::lowerHidden() const
{
    const QQuickItem *top = topLayer();
    // Counted from the top layer itself: with an opaque layer open at 0 and a non-opaque one at 1,
    // baseHidden() is true and this is false.
    return top && opaqueOpenFrom(m_layers.indexOf(top));
}

bool PresentationStack::opaqueOpenFrom(qsizetype index) const
{
    for (qsizetype i = index; i < m_layers.size(); ++i) {
        const QQuickItem *layer = m_layers[i];
        if (layer && layer->property("opaque").toBool() && layer->property("phase").toString() == QLatin1String("open"))
            return true;
    }
    return false;
}

void PresentationStack::present(QQuickItem *layer)
{
    if (!layer)
        return;
    // Read before arrange(), which can disable the content and so take the focus from this item.
    QQuickItem *opener = window() ? window()->activeFocusItem() : nullptr;
    layer->setProperty("opener", QVariant::fromValue(opener));
    layer->setProperty("openerHadVisualFocus", opener && opener->property("visualFocus").toBool());
    // A layer presented again moves to the top instead of being listed twice.
    m_layers.removeAll(layer);
    m_layers.removeAll(nullptr);
    if (!m_layers.contains(layer))
        connect(layer, &QObject::destroyed, this, [this] {
            m_layers.removeAll(nullptr);
            arrange();
        });
    m_layers.append(layer);
    layer->setParentItem(this);
    layer->setZ(m_nextZ++);
    arrange();
}

void PresentationStack::leaving(QQuickItem *layer)
{
    const qsizetype index = m_layers.indexOf(layer);
    const QQuickItem *top = topLayer();
    arrange();
    // A layer still open would itself be the top and fail this test. One that closes beneath an
    // active layer leaves the keyboard alone.
    if (index >= 0 && (!top || index > m_layers.indexOf(top)))
        giveFocusBack(layer);
}

void PresentationStack::remove(QQuickItem *layer)
{
    const qsizetype index = m_layers.indexOf(layer);
    if (index < 0)
        return;
    // False after leaving(), so focus already given back is not moved a second time.
    const bool wasActive = isActiveLayer(layer);
    m_layers.removeAt(index);
    // arrange() no longer reaches a layer that has left the list.
    setIfChanged(layer, "covered", false);
    const QQuickItem *top = topLayer();
    arrange();
    // Of active layers 0, 1 and 2, removing 1 shifts the top to 1, and 1 > 1 keeps the focus
    // still; removing 2 leaves the top at 1, so focus moves.
    if (wasActive && (!top || index > m_layers.indexOf(top)))
        giveFocusBack(layer);
}

void PresentationStack::arrange()
{
    m_layers.removeAll(nullptr);
    const QQuickItem *top = topLayer();
    const qsizetype topIndex = top ? m_layers.indexOf(top) : -1;
    for (qsizetype i = 0; i < m_layers.size(); ++i) {
        QQuickItem *layer = m_layers[i];
        // Layers above the top are closing; they stay in this stack, uncovered. With no top the
        // index is -1 and nothing is covered.
        const bool covered = i < topIndex;
        setIfChanged(layer, "covered", covered);
        QQuickItem *holder = covered && m_lower ? m_lower.data() : this;
        if (layer->parentItem() != holder)
            layer->setParentItem(holder);
    }
    if (m_base) {
        // Under a layer the content goes into `lower` with the covered layers, hidden and
        // drawn through the same copy.
        if (!top && m_base->parentItem() != m_baseParent && m_baseParent)
            m_base->setParentItem(m_baseParent);
        else if (top && m_lower && m_base->parentItem() != m_lower)
            m_base->setParentItem(m_lower);
        m_base->setEnabled(top == nullptr);
    }
    Q_EMIT layersChanged();
}

void PresentationStack::giveFocusBack(QQuickItem *layer)
{
    auto *opener = layer->property("opener").value<QQuickItem *>();
    QQuickItem *owner = topLayer();
    if (!owner)
        owner = m_base ? m_base.data() : (window() ? window()->contentItem() : nullptr);
    // The opener must lie inside what is now uppermost, or the keyboard would land under a layer.
    if (opener && owner && owner->isAncestorOf(opener) && opener->isVisible() && opener->isEnabled()) {
        opener->forceActiveFocus(focusReasonFor(layer));
        return;
    }
    focusTop();
}

void PresentationStack::focusTop()
{
    QQuickItem *top = topLayer();
    if (!top)
        return;
    const Qt::FocusReason reason = focusReasonFor(top);
    // The layer takes focus first, so the keyboard is inside it even when no control can be found.
    top->forceActiveFocus(reason);
    if (auto *initial = top->property("initialFocusItem").value<QQuickItem *>()) {
        initial->forceActiveFocus(reason);
        return;
    }
    QQuickItem *first = top->nextItemInFocusChain(true);
    // The focus chain can lead out of the layer; such an item is refused.
    if (first && top->isAncestorOf(first))
        first->forceActiveFocus(reason);
}

void PresentationStack::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemParentHasChanged)
        followParentSize();
    QQuickItem::itemChange(change, value);
}

void PresentationStack::followParentSize()
{
    // Otherwise a former parent would go on resizing the stack.
    if (m_followed)
        disconnect(m_followed, nullptr, this, nullptr);
    QQuickItem *parent = parentItem();
    m_followed = parent;
    if (!parent)
        return;
    const auto fit = [this, parent] { setSize(parent->size()); };
    connect(parent, &QQuickItem::widthChanged, this, fit);
    connect(parent, &QQuickItem::heightChanged, this, fit);
    fit();
}

PresentationStackAttached::PresentationStackAttached(QObject *attachee)
    : QObject(attachee)
{
}

PresentationStack *PresentationStackAttached::stack() const
{
    // An attachee that is not an item casts to null, and of() then answers null.
    return PresentationStack::of(qobject_cast<QQuickItem *>(parent()));
}
