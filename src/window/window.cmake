# Toolkit-free parts of the window room (scheme values); backends live in subfolders.
list(APPEND MORVANE_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/scheme.cpp)
