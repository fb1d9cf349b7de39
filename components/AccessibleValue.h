#pragma once
// A spoken value for a control that is not a slider: `AccessibleValue.text: "Holiday"` on a
// button makes assistive tools read "Albums, Holiday" (its name, then this value; over the
// desktop's accessibility bus, which has no text values for buttons, as the description). Qt Quick
// gives a value only to sliders and text fields, so an item carrying one is described by an
// accessible interface of its own: its role, name, description, state, place and press action
// come from its Accessible properties as usual, the value from here.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AccessibleValue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached only")
    QML_ATTACHED(AccessibleValue)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit AccessibleValue(QObject *parent);
    static AccessibleValue *qmlAttachedProperties(QObject *object);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};
