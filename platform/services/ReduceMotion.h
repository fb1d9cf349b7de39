#pragma once
// Whether decorative movement is replaced by fades or still frames: the desktop's
// "animations off" setting, or PELORIN_REDUCE_MOTION, or a test that switches it.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class ReduceMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    static ReduceMotion *shared();
    static ReduceMotion *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool enabled() const { return m_enabled; }
    // A value set here (or by the environment variable) wins over later desktop changes.
    void setEnabled(bool enabled);

Q_SIGNALS:
    void enabledChanged();

private:
    explicit ReduceMotion(QObject *parent);
    void apply(bool enabled);

    bool m_enabled = false;
    bool m_fixed = false;
};
