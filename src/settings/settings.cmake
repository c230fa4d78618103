file(GLOB _settings_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _settings_sources EXCLUDE REGEX "_test\\.cpp$")
list(APPEND MORVANE_CORE_SOURCES ${_settings_sources})
# Stand-in until the settings compiler lands.
list(APPEND MORVANE_EMBEDDED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/placeholder/embedded_settings.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/placeholder/window_icon.cpp)
