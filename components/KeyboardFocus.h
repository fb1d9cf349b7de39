#pragma once
// Whether focus rings show: after a key press, until the next mouse, touch or pen press. A
// control that takes focus from a click (a picture double-clicked, a divider dragged) draws no
// ring then; the first key pressed shows it. Controls of Qt Quick Controls know how they got
// focus (visualFocus); plain focusable items bind their ring to activeFocus && KeyboardFocus.shown.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class KeyboardFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    static KeyboardFocus *create(QQmlEngine *, QJSEngine *);
    [[nodiscard]] bool shown() const { return m_shown; }

Q_SIGNALS:
    void shownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardFocus(QObject *parent);
    void setShown(bool shown);

    bool m_shown = false;
};
