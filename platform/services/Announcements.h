#pragma once
// Spoken accessibility announcements. Qt 6.4 has no announcement call, so the latest text is
// published here and the window mirrors it into an accessible alert element, which screen
// readers speak when its name changes.

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class Announcements : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString latest READ latest NOTIFY announced)

public:
    static Announcements *shared();
    static Announcements *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void announce(const QString &text);
    [[nodiscard]] QString latest() const { return m_latest; }

Q_SIGNALS:
    void announced(const QString &text);

private:
    // Private, so QML reaches the one shared instance through create().
    explicit Announcements(QObject *parent);
    QString m_latest;
};
