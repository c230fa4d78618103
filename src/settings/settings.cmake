file(GLOB _settings_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _settings_sources EXCLUDE REGEX "_test\\.cpp$")
list(APPEND MORVANE_CORE_SOURCES ${_settings_sources})

# The settings file, checked and compiled into a constant record.
set(MORVANE_SETTINGS_FILE ${PROJECT_SOURCE_DIR}/app-settings.json)

# The application identifier, for tests that look for the folders it names.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MORVANE_SETTINGS_FILE})
file(READ ${MORVANE_SETTINGS_FILE} _settings_text)
string(JSON MORVANE_IDENTIFIER ERROR_VARIABLE _identifier_error GET ${_settings_text} identifier)
if(_identifier_error)
  set(MORVANE_IDENTIFIER "")  # compile-settings reports what is wrong with the file
endif()
set(MORVANE_IDENTIFIER ${MORVANE_IDENTIFIER} PARENT_SCOPE)
add_custom_command(
  OUTPUT ${MORVANE_GENERATED_DIR}/embedded_settings.cpp
  COMMAND compile-settings ${MORVANE_SETTINGS_FILE} ${MORVANE_GENERATED_DIR}/embedded_settings.cpp
  DEPENDS compile-settings ${MORVANE_SETTINGS_FILE}
  COMMENT "Compiling the settings file"
  VERBATIM)
list(APPEND MORVANE_EMBEDDED_SOURCES ${MORVANE_GENERATED_DIR}/embedded_settings.cpp)

# The default window icon: the pixels of the icon file's 256x256 image, decoded at build time.
set(MORVANE_ICON_FILE ${PROJECT_SOURCE_DIR}/icons/icon.ico)
add_custom_command(
  OUTPUT ${MORVANE_GENERATED_DIR}/window_icon.cpp
  COMMAND decode-icon ${MORVANE_ICON_FILE} ${MORVANE_GENERATED_DIR}/window_icon.cpp
  DEPENDS decode-icon ${MORVANE_ICON_FILE}
  COMMENT "Decoding the window icon"
  VERBATIM)
list(APPEND MORVANE_EMBEDDED_SOURCES ${MORVANE_GENERATED_DIR}/window_icon.cpp)

if(MORVANE_BUILD_TESTS)
  # A settings file that sets every field, compiled the same way: a test compares the generated record
  # with the file read at test time, so a field the generator forgets shows up.
  set(_every_field_file ${PROJECT_SOURCE_DIR}/tests/fixtures/settings/every_field.json)
  add_custom_command(
    OUTPUT ${MORVANE_GENERATED_DIR}/every_field_settings.cpp
    COMMAND compile-settings ${_every_field_file} ${MORVANE_GENERATED_DIR}/every_field_settings.cpp everyFieldSettings
    DEPENDS compile-settings ${_every_field_file}
    COMMENT "Compiling the every-field settings fixture"
    VERBATIM)
  add_library(morvane_settings_fixture STATIC ${MORVANE_GENERATED_DIR}/every_field_settings.cpp)
  target_link_libraries(morvane_settings_fixture PUBLIC morvane_core)
endif()
