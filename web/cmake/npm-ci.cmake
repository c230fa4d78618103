# Installs the front end's packages from the lockfile when they are missing or older than it.
#   cmake -DWEB_DIR=... -DNPM=... -P npm-ci.cmake
set(_installed ${WEB_DIR}/node_modules/.package-lock.json)
if(NOT EXISTS ${_installed} OR ${WEB_DIR}/package-lock.json IS_NEWER_THAN ${_installed})
  execute_process(
    COMMAND ${NPM} ci --no-audit --no-fund
    WORKING_DIRECTORY ${WEB_DIR}
    RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "npm ci failed (${_result})")
  endif()
endif()
