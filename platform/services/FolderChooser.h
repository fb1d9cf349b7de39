#pragma once
// The desktop's own folder chooser: the freedesktop portal's FileChooser over D-Bus, which every
// desktop answers with its own dialog (and which reaches outside a sandbox). Where no portal
// answers, portalUnavailable() tells the caller to show Qt's dialog instead.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QDBusServiceWatcher;
class QJSEngine;
class QQmlEngine;
class QWindow;

class FolderChooser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A portal dialog is up (or being asked for): a second choice waits for it.
    Q_PROPERTY(bool choosing READ choosing NOTIFY choosingChanged)

public:
    static FolderChooser *shared();
    static FolderChooser *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool choosing() const { return !m_requestPath.isEmpty() || m_calling; }

    // Asks the portal for a folder, its dialog over `window` (may be null), starting in
    // `startFolder`. Answers once: chosen(), cancelled() (also when the portal leaves the bus
    // with its dialog up) or portalUnavailable().
    Q_INVOKABLE void choose(QObject *window, const QString &title, const QString &startFolder);
    // Qt's own folder dialog, where there is no portal, drawn inside the window: its fixed size
    // would be cut off by a narrow window and lost in a large one. Sizes the open one to the
    // window; false when none is open.
    Q_INVOKABLE bool fitQtDialog(QObject *window);

Q_SIGNALS:
    void chosen(const QUrl &folder);
    void cancelled();
    void portalUnavailable();
    void choosingChanged();

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap &results);

private:
    explicit FolderChooser(QObject *parent);
    void listenOn(const QString &requestPath);
    void stopListening();
    void onPortalOwnerChanged(const QString &oldOwner);

    QString m_requestPath;
    bool m_calling = false;
    // The portal leaving the bus (stopped, crashed) takes its dialog with it: no answer comes.
    QDBusServiceWatcher *m_portalWatcher = nullptr;
};
