#pragma once
// What the share sheet offers for one file: open it with the desktop's default application,
// show it in the file manager, copy it to the clipboard (as a file and as a picture), or save
// a copy somewhere else. Files are only ever handed to programs on this computer.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

class QQmlEngine;
class QJSEngine;

class FileSharing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class SaveResult { Saved, Exists, Failed };
    Q_ENUM(SaveResult)

    static FileSharing *shared();
    static FileSharing *create(QQmlEngine *, QJSEngine *);

    // The file manager is asked on this bus (the session bus unless a test sets another).
    void setBus(const QDBusConnection &bus);

    // False when no application took the file.
    Q_INVOKABLE bool openWithDefaultApplication(const QUrl &file);
    // The file selected in the file manager (org.freedesktop.FileManager1), or else its folder
    // opened with the default application. True when either worked.
    QCoro::Task<bool> showInFileManager(QUrl file);
    // The file on the clipboard as a file (URI list, and the form GNOME's file manager pastes)
    // and as a picture. The picture is decoded off the GUI thread; false when it cannot be.
    QCoro::Task<bool> copyToClipboard(QUrl file);
    // A copy of `source` at `target`. Without `replace` an existing target is left untouched
    // and Exists is answered, so the caller can ask first. The copy appears whole or not at all.
    QCoro::Task<SaveResult> saveCopy(QUrl source, QUrl target, bool replace);
    // The same, for QML (then() receives a bool, a bool and a SaveResult).
    Q_INVOKABLE QCoro::QmlTask showInFileManagerTask(const QUrl &file);
    Q_INVOKABLE QCoro::QmlTask copyToClipboardTask(const QUrl &file);
    Q_INVOKABLE QCoro::QmlTask saveCopyTask(const QUrl &source, const QUrl &target, bool replace);
    // Where the save dialog starts: the Pictures folder and the file's own name.
    Q_INVOKABLE [[nodiscard]] QUrl suggestedCopyLocation(const QUrl &file) const;

    // The copy on the calling thread.
    [[nodiscard]] static SaveResult copyFile(const QString &source, const QString &target, bool replace);

private:
    explicit FileSharing(QObject *parent);
    std::optional<QDBusConnection> m_bus;
};
