file(GLOB_RECURSE _bridge_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _bridge_sources EXCLUDE REGEX "_test\\.cpp$")

pkg_check_modules(URIPARSER REQUIRED IMPORTED_TARGET liburiparser)
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
find_package(Threads REQUIRED)

# The page scripts, compiled in as text.
file(GLOB _page_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page_scripts/*.js)
add_custom_command(
  OUTPUT ${MORVANE_GENERATED_DIR}/page_script_sources.cpp
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${MORVANE_GENERATED_DIR}/page_script_sources.cpp
          -DSCRIPTS_DIR=${CMAKE_CURRENT_LIST_DIR}/page_scripts -P ${CMAKE_CURRENT_LIST_DIR}/embed_page_scripts.cmake
  DEPENDS ${_page_scripts} ${CMAKE_CURRENT_LIST_DIR}/embed_page_scripts.cmake
  COMMENT "Embedding the page scripts"
  VERBATIM)
list(APPEND _bridge_sources ${MORVANE_GENERATED_DIR}/page_script_sources.cpp)

list(APPEND MORVANE_CORE_SOURCES ${_bridge_sources})
list(APPEND MORVANE_CORE_LIBS PkgConfig::URIPARSER PkgConfig::SPNG OpenSSL::Crypto Threads::Threads)

# The capability grants, resolved from the capability files and the permission catalogue.
file(GLOB _grant_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/capabilities/*.json ${PROJECT_SOURCE_DIR}/permissions/*.json)
add_custom_command(
  OUTPUT ${MORVANE_GENERATED_DIR}/embedded_grants.cpp
  COMMAND resolve-grants ${PROJECT_SOURCE_DIR}/capabilities ${PROJECT_SOURCE_DIR}/permissions
          ${MORVANE_GENERATED_DIR}/embedded_grants.cpp
  DEPENDS resolve-grants ${_grant_inputs}
  COMMENT "Resolving the capability grants"
  VERBATIM)
list(APPEND MORVANE_EMBEDDED_SOURCES ${MORVANE_GENERATED_DIR}/embedded_grants.cpp)

# The host runtime's own version, which the app group reports beside the application's.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/groups/app_group.cpp PROPERTIES
  COMPILE_DEFINITIONS "MORVANE_RUNTIME_VERSION=\"${PROJECT_VERSION}\"")
