#pragma once
// The window's title names the screen the user looks at: "Pelorin — Compress 12 Photos". Sheets
// and covers present themselves here as they open and leave as they close; the latest one that
// is still open names the window, by its `title`. With none, the window is "Pelorin".

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class WindowTitle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    static WindowTitle *shared();
    static WindowTitle *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QString title() const { return m_title; }
    // The title for a screen's own title; the application's name alone for none.
    [[nodiscard]] static QString compose(const QString &screenTitle);

    // `screen` has a string property `title` (a sheet, a cover), which may change while open.
    Q_INVOKABLE void present(QObject *screen);
    Q_INVOKABLE void dismiss(QObject *screen);

Q_SIGNALS:
    void titleChanged();

private Q_SLOTS:
    void update();

private:
    explicit WindowTitle(QObject *parent);

    QList<QPointer<QObject>> m_screens;
    QString m_title;
};
