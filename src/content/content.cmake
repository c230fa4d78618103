file(GLOB _content_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER _content_sources EXCLUDE REGEX "_test\\.cpp$")
list(APPEND MORVANE_CORE_SOURCES ${_content_sources})

# The front end's output folder, packed into a compiled table. The packer runs when the front end
# was rebuilt (its stamp is newer) or the packer changed, and rewrites the table only when its content
# changed, so an unchanged table keeps its timestamp and compiles no further.
set(_packed_stamp ${MORVANE_GENERATED_DIR}/embedded_assets.stamp)
add_custom_command(
  OUTPUT ${_packed_stamp}
  BYPRODUCTS ${MORVANE_GENERATED_DIR}/embedded_assets.cpp
  COMMAND pack-assets ${MORVANE_WEB_OUT} ${MORVANE_GENERATED_DIR}/embedded_assets.cpp embeddedAssets
  COMMAND ${CMAKE_COMMAND} -E touch ${_packed_stamp}
  DEPENDS pack-assets ${MORVANE_WEB_STAMP}
  COMMENT "Packing the front end into the asset table"
  VERBATIM)
add_custom_target(embedded_assets DEPENDS ${_packed_stamp})
add_dependencies(embedded_assets web_build)
list(APPEND MORVANE_EMBEDDED_SOURCES ${MORVANE_GENERATED_DIR}/embedded_assets.cpp)
