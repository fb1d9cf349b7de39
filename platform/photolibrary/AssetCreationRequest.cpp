/*
 * Takes over the file's URL; the file isn't opened here.
 */
#include "platform/photolibrary/AssetCreationRequest.h"

AssetCreationRequest::AssetCreationRequest(QUrl fileURL)
    : m_fileURL(std::move(fileURL))
{
}
