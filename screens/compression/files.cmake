# The compression screen, the results screen with its staged reveal, and the confetti.
target_sources(pelorin_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CompressionLayout.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompressionSession.h
    ${CMAKE_CURRENT_LIST_DIR}/CompressionSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConfettiView.h
    ${CMAKE_CURRENT_LIST_DIR}/ConfettiView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultFigures.h
    ${CMAKE_CURRENT_LIST_DIR}/ResultFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultsReveal.h
    ${CMAKE_CURRENT_LIST_DIR}/ResultsReveal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowCompressionHooks.h
    ${CMAKE_CURRENT_LIST_DIR}/WindowCompressionHooks.cpp)
qt_target_qml_sources(pelorin_ui QML_FILES
    screens/compression/CompressionCover.qml
    screens/compression/CompressionView.qml
    screens/compression/PercentageSlider.qml
    screens/compression/CompressionResultsView.qml
    screens/compression/ResultTile.qml
    screens/compression/SavingsBar.qml
    screens/compression/SaveButton.qml
    screens/compression/ResultsSummaryCard.qml
    screens/compression/KeepDateSwitch.qml
    screens/compression/ConfettiPreview.qml)
