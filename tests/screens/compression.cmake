pelorin_add_gtest(NAME test_compression_screens LABELS gui SOURCES
    screens/compression/ScreenHarness.h
    screens/compression/PhotoCellsTest.cpp
    screens/compression/CompressionScreensTest.cpp
    screens/compression/ResultsRevealTest.cpp
    screens/compression/WindowDeletionPromptTest.cpp)
pelorin_add_gtest(NAME test_compression_figures LABELS core SOURCES
    screens/compression/ResultFiguresTest.cpp
    screens/compression/ConfettiTest.cpp)
