# Image coding. At the top: recognising a file, its limits, the decoder front and the recompressor.
# codec/: everything that knows libjpeg, libpng, libheif, libexif or Qt's image readers.
# pixels/: sample planes, orientation, resampling and the memory they live in.
target_sources(pelorin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FormatClaims.h
    ${CMAKE_CURRENT_LIST_DIR}/FormatClaims.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageLimits.h
    ${CMAKE_CURRENT_LIST_DIR}/Recompressor.h
    ${CMAKE_CURRENT_LIST_DIR}/Recompressor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SourceFile.h
    ${CMAKE_CURRENT_LIST_DIR}/SourceFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/BandStream.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/BandStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/ExifOrientation.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/ExifOrientation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/HeifDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/HeifDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/HeifLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegDecompressor.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegDecompressor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegEncoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegEncoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngSamples.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngSamples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/QtFormatDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/QtFormatDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/TurnedEncoding.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/TurnedEncoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/BufferPool.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/BufferPool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/LargeMapping.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/LargeMapping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Orientation.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Orientation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Plane.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Plane.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/TurnedRows.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/TurnedRows.cpp)
