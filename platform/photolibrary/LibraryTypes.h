#pragma once
// The small value kinds shared by the photo library's operations. Their numbers are the ones
// callers compare with (media type 1 = image, status 3 = authorized, subtype 209 = the whole
// library, …), so they are fixed here once.

#include <QtGlobal>

enum class MediaType : int {
    Unknown = 0,
    Image = 1,
};

enum class AuthorizationStatus : int {
    NotDetermined = 0,
    Restricted = 1,   // the library's folder is missing or cannot be read
    Denied = 2,
    Authorized = 3,
    Limited = 4,      // never answered by the folder library; kept so callers can test for it
};

// Whether photos may be looked at: full or limited access.
[[nodiscard]] constexpr bool grantsAccess(AuthorizationStatus status)
{
    return status == AuthorizationStatus::Authorized || status == AuthorizationStatus::Limited;
}

enum class AccessLevel : int {
    AddOnly = 1,
    ReadWrite = 2,
};

enum class AssetCollectionType : int {
    Album = 1,        // a folder below the root that directly holds photos
    SmartAlbum = 2,   // derived from the photos themselves
};

enum class AssetCollectionSubtype : int {
    AlbumRegular = 2,
    SmartAlbumPanoramas = 201,
    SmartAlbumAllHidden = 205,     // never produced: hidden files are not photos here
    SmartAlbumRecentlyAdded = 206,
    SmartAlbumUserLibrary = 209,   // every photo of the library
    SmartAlbumScreenshots = 211,
    Any = 0x7FFFFFFF,
};

enum class ContentMode : int {
    AspectFit = 0,
    AspectFill = 1,
};

enum class ImageDeliveryMode : int {
    Opportunistic = 0,   // possibly a quick image first, then the final one
    HighQualityFormat = 1,
    FastFormat = 2,      // one image, the quickest at hand
};

enum class ImageResizeMode : int {
    None = 0,    // the decoder's natural size that covers the target
    Fast = 1,    // about the target size
    Exact = 2,   // exactly the target size (aspect fill: cropped to it)
};

enum class ImageRequestVersion : int {
    Current = 0,
    Original = 2,   // the same file here: the library keeps no edits
};

// Numbers a request by; 0 is never a valid request.
using RequestID = qint32;
inline constexpr RequestID InvalidRequestID = 0;

// A new request number, unique in the process.
RequestID nextRequestID();
