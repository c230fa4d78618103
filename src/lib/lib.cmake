file(GLOB _lib_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _lib_sources EXCLUDE REGEX "_test\\.cpp$")
# The application manager and its start-up drive a window backend: they link with it, not into the core.
set(MORVANE_APP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/application.cpp ${CMAKE_CURRENT_LIST_DIR}/run_application.cpp)
list(REMOVE_ITEM _lib_sources ${MORVANE_APP_SOURCES})
list(APPEND MORVANE_CORE_SOURCES ${_lib_sources})
