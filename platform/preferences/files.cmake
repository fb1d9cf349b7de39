# The per-user preferences store, the names under which it and the caches are kept, and keeping
# those files private.
target_sources(pelorin_engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppIdentity.h
    ${CMAKE_CURRENT_LIST_DIR}/AppIdentity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.h
    ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivateFiles.h
    ${CMAKE_CURRENT_LIST_DIR}/PrivateFiles.cpp)
