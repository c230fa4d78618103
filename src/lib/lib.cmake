file(GLOB _lib_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _lib_sources EXCLUDE REGEX "_test\\.cpp$")
list(APPEND MORVANE_CORE_SOURCES ${_lib_sources})
