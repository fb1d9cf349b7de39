# Image coding. At the top: recognising a file, its limits, the decoder front and the recompressor.
# codec/: everything that knows libjpeg, libpng, libheif, libexif or Qt's image readers.
# pixels/: sample planes, orientation, resampling and the memory they live in; no codec library.
target_sources(pelorin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileDescriptor.h
    ${CMAKE_CURRENT_LIST_DIR}/FileDescriptor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileIdentity.h
    ${CMAKE_CURRENT_LIST_DIR}/FormatClaims.h
    ${CMAKE_CURRENT_LIST_DIR}/FormatClaims.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageFormat.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageFormat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageLimits.h
    ${CMAKE_CURRENT_LIST_DIR}/InstalledFile.h
    ${CMAKE_CURRENT_LIST_DIR}/InstalledFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrderedWork.h
    ${CMAKE_CURRENT_LIST_DIR}/OrderedWork.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MemoryBudget.h
    ${CMAKE_CURRENT_LIST_DIR}/MemoryBudget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecompressCost.h
    ${CMAKE_CURRENT_LIST_DIR}/RecompressCost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PixelCodecs.h
    ${CMAKE_CURRENT_LIST_DIR}/PixelCodecs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProcessMemory.h
    ${CMAKE_CURRENT_LIST_DIR}/ProcessMemory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Recompressor.h
    ${CMAKE_CURRENT_LIST_DIR}/Recompressor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SourceFile.h
    ${CMAKE_CURRENT_LIST_DIR}/SourceFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WorkThreads.h
    ${CMAKE_CURRENT_LIST_DIR}/WorkThreads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/AcScans.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/AcScans.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/BandStream.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/BandStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/CodecThreads.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/CodecThreads.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/ExifOrientation.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/ExifOrientation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/HeifDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/HeifDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegDecompressor.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegDecompressor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegEncoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegEncoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegLargeBlocks.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegLargeBlocks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/PackedCoefficients.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/PackedCoefficients.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/ScanChoice.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/ScanChoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/TrellisCoding.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/TrellisCoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/TurnedEncoding.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/TurnedEncoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/ZigZag.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/heif/HeifModule.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/heif/HeifModuleLoader.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/heif/HeifModuleLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/BufferPool.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/BufferPool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/LargeMapping.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/LargeMapping.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Orientation.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Orientation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Plane.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/Plane.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/TurnedRows.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/TurnedRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/YCbCrBand.h
    ${CMAKE_CURRENT_LIST_DIR}/pixels/YCbCrBand.cpp)
# The pictures library's share: whole pictures in QImages (see PixelCodecs.h).
target_sources(pelorin_pictures PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ImageDecoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PicturePixelCodecs.h
    ${CMAKE_CURRENT_LIST_DIR}/PicturePixelCodecs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/HeifImageDecoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegImageDecoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/JpegImageEncoding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngSamples.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/PngSamples.cpp
    ${CMAKE_CURRENT_LIST_DIR}/codec/QtFormatDecoder.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/QtFormatDecoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels/OrientedImage.cpp)

# The pictures library as `pelorin` opens it, the first time a photo needs its pixel codecs: with
# its own copy of the engine inside, of which only the entry is exported.
add_library(pelorin_pictures_module MODULE ${CMAKE_CURRENT_LIST_DIR}/PicturesModule.cpp)
set_target_properties(pelorin_pictures_module PROPERTIES
    PREFIX "" OUTPUT_NAME pelorin_pictures CXX_VISIBILITY_PRESET hidden)
target_compile_options(pelorin_pictures_module PRIVATE -Wall -Wextra)
target_link_libraries(pelorin_pictures_module PRIVATE pelorin_pictures)
target_link_options(pelorin_pictures_module PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined -Wl,--as-needed)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/PixelCodecs.cpp PROPERTIES
    COMPILE_DEFINITIONS "PELORIN_PICTURES_MODULE_FILE=\"$<TARGET_FILE_NAME:pelorin_pictures_module>\""
    SKIP_UNITY_BUILD_INCLUSION ON)
install(TARGETS pelorin_pictures_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/pelorin)

# libjpeg's large blocks come from codec/JpegLargeBlocks.cpp, which nothing calls by name: every
# program that links the engine keeps it.
target_link_options(pelorin_engine INTERFACE -Wl,--undefined=jpeg_get_large)

# libheif, with the four video codecs it links, is loaded only by a process that meets a HEIF file:
# it is linked into a module of its own, which the engine opens then (codec/heif/HeifModuleLoader.cpp),
# beside the program in a build folder and in the libexec folder when installed.
add_library(pelorin_heif MODULE
    ${CMAKE_CURRENT_LIST_DIR}/codec/heif/HeifModule.h
    ${CMAKE_CURRENT_LIST_DIR}/codec/heif/HeifModule.cpp)
set_target_properties(pelorin_heif PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
target_include_directories(pelorin_heif PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(pelorin_heif PRIVATE -Wall -Wextra)
target_link_options(pelorin_heif PRIVATE -Wl,--as-needed -Wl,--no-undefined)
target_link_libraries(pelorin_heif PRIVATE PkgConfig::HEIF)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/codec/heif/HeifModuleLoader.cpp PROPERTIES
    COMPILE_DEFINITIONS "PELORIN_HEIF_MODULE_FILE=\"$<TARGET_FILE_NAME:pelorin_heif>\""
    SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/InstalledFile.cpp PROPERTIES
    COMPILE_DEFINITIONS "PELORIN_BIN_TO_LIBEXEC=\"${PELORIN_BIN_TO_LIBEXEC}\""
    SKIP_UNITY_BUILD_INCLUSION ON)
# Every program of the engine may meet a HEIF file.
add_dependencies(pelorin_engine pelorin_heif)
install(TARGETS pelorin_heif LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/pelorin)
