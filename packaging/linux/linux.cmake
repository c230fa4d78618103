# Installation layout and the Debian package (cpack -G DEB; tools/package-deb.sh runs it).
include(GNUInstallDirs)

set(_id com.morvanestudios.cloud)
set(_here ${CMAKE_CURRENT_LIST_DIR})
set(_out ${CMAKE_BINARY_DIR}/packaging)
file(READ ${PROJECT_SOURCE_DIR}/app-settings.json _settings_text)
string(JSON MORVANE_VERSION GET ${_settings_text} version)
string(TIMESTAMP MORVANE_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(${_here}/${_id}.metainfo.xml.in ${_out}/${_id}.metainfo.xml @ONLY)

# Theme icons at the usual sizes, scaled from the largest icon file; and the copyright file.
set(_icon_source ${PROJECT_SOURCE_DIR}/icons/128x128@2x.png)
set(_icon_sizes 16 24 32 48 64 128 256)
set(_package_files ${_out}/copyright)
add_custom_command(
  OUTPUT ${_out}/copyright
  COMMAND bash ${_here}/write-copyright.sh ${PROJECT_SOURCE_DIR}/web ${_out}/copyright
  DEPENDS ${_here}/write-copyright.sh ${PROJECT_SOURCE_DIR}/web/package-lock.json
  VERBATIM)
foreach(_size ${_icon_sizes})
  set(_icon ${_out}/icons/${_size}x${_size}/${_id}.png)
  add_custom_command(
    OUTPUT ${_icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}/icons/${_size}x${_size}
    COMMAND convert ${_icon_source} -resize ${_size}x${_size} -strip -define png:exclude-chunks=all PNG32:${_icon}
    DEPENDS ${_icon_source}
    VERBATIM)
  list(APPEND _package_files ${_icon})
  install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
add_custom_target(package_files DEPENDS ${_package_files})

install(TARGETS morvane-studios-cloud RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_here}/${_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane-studios-cloud)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane-studios-cloud)
set(CPACK_PACKAGE_VERSION ${MORVANE_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvane Studios")
set(CPACK_PACKAGE_CONTACT "Morvane Studios <cloud@morvanestudios.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dashboard of a personal cloud-storage space")
set(CPACK_PACKAGE_DESCRIPTION "Morvane Studios Cloud shows the dashboard of a personal cloud space
in one window: categories and folders with their file counts, recent files,
the storage use and the shared folders.")
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}_${MORVANE_VERSION}_amd64)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The package file, for the test that installs it.
set(MORVANE_DEB_FILE ${CPACK_OUTPUT_FILE_PREFIX}/${CPACK_PACKAGE_FILE_NAME}.deb)
include(CPack)
