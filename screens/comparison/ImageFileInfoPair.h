#pragma once
// The infos of a photo's two files, read in parallel off the GUI thread. Both are published
// together once both reads are done, the original's first; a file that cannot be read stays
// undefined. Results that arrive after the object is gone are dropped.

#include "screens/comparison/ImageFileInfo.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ImageFileInfoPair : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl originalUrl READ originalUrl WRITE setOriginalUrl NOTIFY originalUrlChanged)
    // May stay empty when only the original is wanted.
    Q_PROPERTY(QUrl outputUrl READ outputUrl WRITE setOutputUrl NOTIFY outputUrlChanged)
    Q_PROPERTY(QVariant original READ original NOTIFY originalChanged)
    Q_PROPERTY(QVariant compressed READ compressed NOTIFY compressedChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)

public:
    explicit ImageFileInfoPair(QObject *parent = nullptr);

    [[nodiscard]] QUrl originalUrl() const { return m_originalUrl; }
    void setOriginalUrl(const QUrl &url);
    [[nodiscard]] QUrl outputUrl() const { return m_outputUrl; }
    void setOutputUrl(const QUrl &url);
    [[nodiscard]] QVariant original() const;
    [[nodiscard]] QVariant compressed() const;
    [[nodiscard]] bool finished() const { return m_finished; }

    // Reads both files; a second call while reading or after does nothing.
    Q_INVOKABLE void load();

Q_SIGNALS:
    void originalUrlChanged();
    void outputUrlChanged();
    void originalChanged();
    void compressedChanged();
    void finishedChanged();

private:
    QUrl m_originalUrl;
    QUrl m_outputUrl;
    std::optional<ImageFileInfo> m_original;
    std::optional<ImageFileInfo> m_compressed;
    bool m_started = false;
    bool m_finished = false;
};
