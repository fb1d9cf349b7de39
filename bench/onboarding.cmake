# The onboarding illustrations: CPU per frame while each one plays, and CPU while nothing
# should be animating (window hidden or minimised, illustration inactive).
add_executable(bench_onboarding_frames ${CMAKE_CURRENT_LIST_DIR}/onboarding/ShowcaseFrames.cpp)
target_link_libraries(bench_onboarding_frames PRIVATE pelorin_ui pelorin_uiplugin)
