file(GLOB _bridge_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _bridge_sources EXCLUDE REGEX "_test\\.cpp$")
list(APPEND MORVANE_CORE_SOURCES ${_bridge_sources})
list(APPEND MORVANE_EMBEDDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/placeholder/embedded_grants.cpp)
