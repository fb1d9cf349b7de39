target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.h
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowCommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowProgram.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Commands.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressFiles.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutcomePrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/OutcomePrinter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAccessQuestion.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAccessQuestion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerminalQuestion.h
    ${CMAKE_CURRENT_LIST_DIR}/TerminalQuestion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryListing.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryListing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenshotCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenshotScreens.h
    ${CMAKE_CURRENT_LIST_DIR}/ScreenshotScreens.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PickerScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/PickerScreenshotFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComparisonScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/ComparisonScreenshotFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnboardingScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/OnboardingScreenshotFixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionScreenshotFixtures.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionScreenshotFixtures.cpp)
qt_target_qml_sources(pelorin_core QML_FILES
    cli/ScreenshotFrame.qml)
# The library mode of `pelorin compress`.
target_sources(pelorin_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibrary.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibraryArguments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibraryPrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibraryPrinter.cpp)
