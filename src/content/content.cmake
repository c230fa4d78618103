file(GLOB _content_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _content_sources EXCLUDE REGEX "_test\\.cpp$")
list(APPEND MORVANE_CORE_SOURCES ${_content_sources})

# The front end's output folder, packed into a compiled table.
file(GLOB_RECURSE _web_files CONFIGURE_DEPENDS ${MORVANE_WEB_OUT}/*)
add_custom_command(
  OUTPUT ${MORVANE_GENERATED_DIR}/embedded_assets.cpp
  COMMAND pack-assets ${MORVANE_WEB_OUT} ${MORVANE_GENERATED_DIR}/embedded_assets.cpp embeddedAssets
  DEPENDS pack-assets ${MORVANE_WEB_STAMP} ${_web_files}
  COMMENT "Packing the front end into the asset table"
  VERBATIM)
add_custom_target(embedded_assets DEPENDS ${MORVANE_GENERATED_DIR}/embedded_assets.cpp)
add_dependencies(embedded_assets web_build)
list(APPEND MORVANE_EMBEDDED_SOURCES ${MORVANE_GENERATED_DIR}/embedded_assets.cpp)
