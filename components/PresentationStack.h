#pragma once
// Every sheet, cover and alert of a window, as items of one stack above the window's content,
// in the order they were presented (Qt routes input and accessibility through stacked modal
// popups badly). The top layer takes the pointer, the wheel and the keyboard. The window's
// content and every layer under the top are disabled and hidden, so that screen readers see
// only the top: they move into `lower`, which WindowPresentations.qml hides and draws through
// one live copy. Closing the top layer gives the keyboard back to the control that opened it.
//
// The layers are PresentedLayer items; the stack reads their `phase` ("opening", "open",
// "closing" or "") and `opaque`, and sets their `covered`, `opener` and `openerHadVisualFocus`.

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class PresentationStackAttached;

class PresentationStack : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(PresentationStackAttached)
    // The window's own content, under every layer; disabled and in `lower` while a layer is up.
    Q_PROPERTY(QQuickItem *base READ base WRITE setBase NOTIFY baseChanged)
    // Where the layers under the top one go.
    Q_PROPERTY(QQuickItem *lower READ lower WRITE setLower NOTIFY lowerChanged)
    // The layer that takes input: the last one open or opening, else null.
    Q_PROPERTY(QQuickItem *topLayer READ topLayer NOTIFY layersChanged)
    Q_PROPERTY(int depth READ depth NOTIFY layersChanged)
    Q_PROPERTY(bool covering READ covering NOTIFY layersChanged)
    // An opaque layer is in place over the content, or over everything under the top: what
    // it covers needs no drawing.
    Q_PROPERTY(bool baseHidden READ baseHidden NOTIFY layersChanged)
    Q_PROPERTY(bool lowerHidden READ lowerHidden NOTIFY layersChanged)

public:
    explicit PresentationStack(QQuickItem *parent = nullptr);

    // The stack of `item`'s window: the one its content holds, else one made for it (with the
    // engine that made `item`).
    static PresentationStack *of(QQuickItem *item);
    static PresentationStackAttached *qmlAttachedProperties(QObject *object);

    [[nodiscard]] QQuickItem *base() const { return m_base; }
    void setBase(QQuickItem *base);
    [[nodiscard]] QQuickItem *lower() const { return m_lower; }
    void setLower(QQuickItem *lower);
    [[nodiscard]] QQuickItem *topLayer() const;
    [[nodiscard]] int depth() const;
    [[nodiscard]] bool covering() const { return topLayer() != nullptr; }
    [[nodiscard]] bool baseHidden() const { return opaqueOpenFrom(0); }
    [[nodiscard]] bool lowerHidden() const;

    // A layer opens: it goes on top, remembering who had the keyboard.
    Q_INVOKABLE void present(QQuickItem *layer);
    // A layer starts closing: the one below takes the keyboard back.
    Q_INVOKABLE void leaving(QQuickItem *layer);
    // A layer has closed (or is going away).
    Q_INVOKABLE void remove(QQuickItem *layer);
    // A layer's phase changed.
    Q_INVOKABLE void arrange();
    // The keyboard into the top layer: its default control, else its first one.
    Q_INVOKABLE void focusTop();

Q_SIGNALS:
    void baseChanged();
    void lowerChanged();
    void layersChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    [[nodiscard]] bool opaqueOpenFrom(qsizetype index) const;
    void giveFocusBack(QQuickItem *layer);
    void followParentSize();

    QPointer<QQuickItem> m_base;
    QPointer<QQuickItem> m_baseParent;
    QPointer<QQuickItem> m_lower;
    QPointer<QQuickItem> m_followed;
    QList<QPointer<QQuickItem>> m_layers;   // bottom to top, closing ones until they have closed
    qreal m_nextZ = 1;
};

// `PresentationStack.stack()` in a layer: its window's stack.
class PresentationStackAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PresentationStackAttached(QObject *attachee);
    Q_INVOKABLE PresentationStack *stack() const;
};
