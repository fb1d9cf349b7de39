# The per-user preferences store, and the names under which it and the caches are kept.
target_sources(pelorin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppIdentity.h
    ${CMAKE_CURRENT_LIST_DIR}/AppIdentity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.h
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp)
