#pragma once
// Photo files opened from outside the library: named on the command line (the file manager's
// "Open With" too), or dropped on the window. Each batch waits here, its pixel sizes read off
// the GUI thread, until the screen on top takes it as a selection for a compression screen of
// its own. A file that cannot be read is still one of the photos: it stays unchanged.

#include "screens/picker/CompressionSelection.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class QQmlEngine;
class QJSEngine;

class OpenedPhotos : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A batch is ready to be taken.
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)

public:
    static OpenedPhotos *shared();
    static OpenedPhotos *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool pending() const { return !m_ready.isEmpty(); }
    // Whether a drop of these would open anything: at least one local file.
    Q_INVOKABLE static bool acceptsDrop(const QList<QUrl> &urls);
    // Opens the local files among `urls` (anything else is skipped), in their order, as one
    // batch; answers whether there was any.
    Q_INVOKABLE bool open(const QList<QUrl> &urls);
    // The oldest ready batch as a selection over the shared library, which receives the
    // copies; null when none is ready. The taker discards it when its screen has closed.
    Q_INVOKABLE CompressionSelection *takeSelection();

Q_SIGNALS:
    void pendingChanged();

private:
    explicit OpenedPhotos(QObject *parent);
    QCoro::Task<> prepare(QList<QUrl> files);

    QList<QList<PhotoAssetPtr>> m_ready;
};
