file(GLOB _content_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _content_sources EXCLUDE REGEX "_test\\.cpp$")
list(APPEND MORVANE_CORE_SOURCES ${_content_sources})

# The front end's output folder, packed into a compiled table. The folder is written by another
# directory's build step, so the packer runs on every build and rewrites the table only when its
# content changed (an unchanged table keeps its timestamp and compiles no further).
add_custom_target(embedded_assets
  COMMAND pack-assets ${MORVANE_WEB_OUT} ${MORVANE_GENERATED_DIR}/embedded_assets.cpp embeddedAssets
  BYPRODUCTS ${MORVANE_GENERATED_DIR}/embedded_assets.cpp
  DEPENDS pack-assets
  COMMENT "Packing the front end into the asset table"
  VERBATIM)
add_dependencies(embedded_assets web_build)
list(APPEND MORVANE_EMBEDDED_SOURCES ${MORVANE_GENERATED_DIR}/embedded_assets.cpp)
