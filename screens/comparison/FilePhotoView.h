#pragma once
// An image file shown fitted into the item, decoded off the GUI thread with its longer side
// capped at maxPixelSize. A request for the same file at a cap no larger than the one shown
// does nothing; a larger cap keeps the current picture on screen until the sharper one
// replaces it; another file clears the picture first. A decode whose request has changed
// since, or whose item is gone, is dropped.

#include "screens/comparison/PhotoImageItem.h"

#include <QUrl>
#include <optional>

class FilePhotoView : public PhotoImageItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(int maxPixelSize READ maxPixelSize WRITE setMaxPixelSize NOTIFY maxPixelSizeChanged)
    // The cap of the picture shown (or of the failed attempt), 0 before the first decode ends.
    Q_PROPERTY(int loadedMaxPixelSize READ loadedMaxPixelSize NOTIFY loadedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    struct Request {
        QUrl url;
        int maxPixelSize = 0;
        friend bool operator==(const Request &, const Request &) = default;
    };
    enum class Step {
        Keep,      // what is shown is sharp enough: nothing to do
        Replace,   // another file: clear the picture, then decode
        Sharpen,   // the same file, larger: decode, keeping the picture meanwhile
    };
    [[nodiscard]] static Step stepFor(const std::optional<Request> &loaded, const Request &wanted);

    explicit FilePhotoView(QQuickItem *parent = nullptr);

    [[nodiscard]] QUrl url() const { return m_wanted.url; }
    void setUrl(const QUrl &url);
    [[nodiscard]] int maxPixelSize() const { return m_wanted.maxPixelSize; }
    void setMaxPixelSize(int size);
    [[nodiscard]] int loadedMaxPixelSize() const { return m_loaded ? m_loaded->maxPixelSize : 0; }
    [[nodiscard]] bool loading() const { return m_loading; }

    // Decodes started by every FilePhotoView of the process (for tests and benchmarks).
    [[nodiscard]] static int decodesStarted();

Q_SIGNALS:
    void urlChanged();
    void maxPixelSizeChanged();
    void loadedChanged();
    void loadingChanged();

protected:
    void componentComplete() override;
    void imageLost() override;

private:
    void requestChanged();
    void setLoading(bool loading);

    Request m_wanted;
    std::optional<Request> m_loaded;
    quint64 m_generation = 0;
    bool m_loading = false;
};
