# The commands of `pelorin`: compress (photo files, or library photos with --library) and
# library, with their options, printing and questions on the terminal.
target_sources(pelorin_commands PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.h
    ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Commands.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressFiles.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibrary.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibraryArguments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibraryPrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressLibraryPrinter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressOptions.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressOptions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Interruption.h
    ${CMAKE_CURRENT_LIST_DIR}/Interruption.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAccessQuestion.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryAccessQuestion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LibraryListing.h
    ${CMAKE_CURRENT_LIST_DIR}/LibraryListing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OutcomePrinter.h
    ${CMAKE_CURRENT_LIST_DIR}/OutcomePrinter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintableText.h
    ${CMAKE_CURRENT_LIST_DIR}/PrintableText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgressBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerminalQuestion.h
    ${CMAKE_CURRENT_LIST_DIR}/TerminalQuestion.cpp)
