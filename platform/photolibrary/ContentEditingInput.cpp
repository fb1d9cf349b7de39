/*
 * Asks the disk at each call, so a file deleted since the request counts as 0.
 */
#include "platform/photolibrary/ContentEditingInput.h"

#include <QFileInfo>

qint64 originalFileSize(const std::optional<ContentEditingInput> &input)
{
    if (!input || !input->fullSizeImageURL)
        return 0;
    const QFileInfo info(input->fullSizeImageURL->toLocalFile());
    return info.isFile() ? info.size() : 0;
}
