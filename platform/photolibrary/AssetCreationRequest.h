#pragma once
// One new photo asked for inside a change transaction: made from an image file.

#include <QDateTime>
#include <QUrl>
#include <optional>

class AssetCreationRequest
{
public:
    explicit AssetCreationRequest(QUrl fileURL);

    [[nodiscard]] QUrl fileURL() const { return m_fileURL; }

    // Recorded in the new photo (EXIF DateTimeOriginal of a JPEG, and the file's modification
    // time) so it survives outside Pelorin. Unset: the time of the transaction.
    void setCreationDate(const QDateTime &date) { m_creationDate = date; }
    [[nodiscard]] QDateTime creationDate() const { return m_creationDate; }

    // The new file's permission bits (a copy is never more open than its original). Unset: what
    // the umask leaves of read and write for everyone.
    void setMode(quint32 mode) { m_mode = mode; }
    [[nodiscard]] std::optional<quint32> mode() const { return m_mode; }

private:
    QUrl m_fileURL;
    QDateTime m_creationDate;
    std::optional<quint32> m_mode;
};
