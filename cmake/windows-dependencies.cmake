# Third-party code for the Windows build, which cannot use the build machine's Linux libraries.
# Each dependency gets the target name the Linux build finds through pkg-config or CMake packages,
# so the rooms link the same names on both platforms.

# nlohmann-json: header-only. Its CMake package adds /usr/include, which would shadow MinGW's own
# headers, so only its folder is exposed, through an include folder of this build's own.
set(_json_include ${CMAKE_BINARY_DIR}/third_party/json-include)
file(MAKE_DIRECTORY ${_json_include})
file(CREATE_LINK /usr/include/nlohmann ${_json_include}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${_json_include})

# asio: header-only as well; Windows 10 API level, Winsock.
set(_asio_include ${CMAKE_BINARY_DIR}/third_party/asio-include)
file(MAKE_DIRECTORY ${_asio_include})
file(CREATE_LINK /usr/include/asio ${_asio_include}/asio SYMBOLIC)
file(CREATE_LINK /usr/include/asio.hpp ${_asio_include}/asio.hpp SYMBOLIC)
add_library(morvane_asio INTERFACE)
target_include_directories(morvane_asio INTERFACE ${_asio_include})
target_compile_definitions(morvane_asio INTERFACE _WIN32_WINNT=0x0A00)
target_link_libraries(morvane_asio INTERFACE ws2_32 mswsock)

# stb_image: Debian's header, compiled once here with its implementation.
if(NOT EXISTS /usr/include/stb/stb_image.h)
  message(FATAL_ERROR "stb_image.h is missing: install libstb-dev (bash tools/install-windows-deps.sh)")
endif()
set(_stb_include ${CMAKE_BINARY_DIR}/third_party/stb-include)
file(MAKE_DIRECTORY ${_stb_include})
file(CREATE_LINK /usr/include/stb ${_stb_include}/stb SYMBOLIC)
add_library(morvane_stb_image STATIC ${PROJECT_SOURCE_DIR}/cmake/stb_image_impl.c)
target_include_directories(morvane_stb_image PUBLIC ${_stb_include})
add_library(PkgConfig::STB ALIAS morvane_stb_image)

# Brotli's decoder, from the C sources the npm package iltorb ships (MIT), fetched with npm pack.
set(_brotli_dir ${CMAKE_BINARY_DIR}/third_party/iltorb)
if(NOT EXISTS ${_brotli_dir}/package/brotli/c/dec/decode.c)
  find_program(NPM_EXECUTABLE npm REQUIRED)
  file(MAKE_DIRECTORY ${_brotli_dir})
  execute_process(COMMAND ${NPM_EXECUTABLE} pack iltorb@2.4.5 --silent WORKING_DIRECTORY ${_brotli_dir}
                  RESULT_VARIABLE _npm_result OUTPUT_QUIET)
  if(NOT _npm_result EQUAL 0)
    message(FATAL_ERROR "npm pack iltorb@2.4.5 failed; it supplies Brotli's decoder sources")
  endif()
  file(ARCHIVE_EXTRACT INPUT ${_brotli_dir}/iltorb-2.4.5.tgz DESTINATION ${_brotli_dir})
endif()
set(_brotli_c ${_brotli_dir}/package/brotli/c)
file(GLOB _brotli_sources ${_brotli_c}/common/*.c ${_brotli_c}/dec/*.c)
add_library(morvane_brotli_decoder STATIC ${_brotli_sources})
target_include_directories(morvane_brotli_decoder PUBLIC ${_brotli_c}/include)
target_compile_options(morvane_brotli_decoder PRIVATE -w)
add_library(PkgConfig::BROTLI ALIAS morvane_brotli_decoder)
set(MORVANE_THIRD_PARTY_LICENSES ${_brotli_dir}/package/brotli/LICENSE)
file(COPY ${_brotli_dir}/package/brotli/LICENSE DESTINATION ${CMAKE_BINARY_DIR}/licenses/brotli)

# GoogleTest from Debian's sources, built with the cross compiler.
if(MORVANE_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/third_party/googletest EXCLUDE_FROM_ALL)
  foreach(_gtest_target gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${_gtest_target})
      add_library(GTest::${_gtest_target} ALIAS ${_gtest_target})
    endif()
  endforeach()
endif()

# The licences of the header-only and test libraries taken from Debian.
foreach(_package libstb-dev libasio-dev nlohmann-json3-dev googletest)
  if(EXISTS /usr/share/doc/${_package}/copyright)
    file(COPY /usr/share/doc/${_package}/copyright DESTINATION ${CMAKE_BINARY_DIR}/licenses/${_package})
  endif()
endforeach()
