# Reads build-settings.json once for the whole CMake tree. Each setting the
# interface build also knows can be overridden with a cache variable of the
# same name as its environment override (-DWIRASTA_API_ORIGIN=...), so the
# host and the interface always agree on one value.
set(WIRASTA_SETTINGS_FILE "${WIRASTA_ROOT}/build-settings.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${WIRASTA_SETTINGS_FILE}")
file(READ "${WIRASTA_SETTINGS_FILE}" _wirasta_settings_json)

# key in the JSON file -> variable (also the environment variable Vite reads)
set(_wirasta_overridable
  apiOrigin=WIRASTA_API_ORIGIN
  targetPlatform=WIRASTA_TARGET_PLATFORM
  version=WIRASTA_VERSION
  updateEndpoint=WIRASTA_UPDATE_ENDPOINT
  updatePublicKey=WIRASTA_UPDATE_PUBLIC_KEY
  mode=WIRASTA_MODE)
set(_wirasta_fixed
  productName=WIRASTA_PRODUCT_NAME
  description=WIRASTA_DESCRIPTION
  appId=WIRASTA_APP_ID
  updateInstallMode=WIRASTA_UPDATE_INSTALL_MODE)

set(WIRASTA_SETTING_OVERRIDES "")
foreach(pair IN LISTS _wirasta_overridable)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 var)
  set(${var} "" CACHE STRING "Overrides '${key}' of build-settings.json (empty: use the file)")
  if(NOT ${var} STREQUAL "")
    list(APPEND WIRASTA_SETTING_OVERRIDES "${var}=${${var}}")
    set(WIRASTA_SETTING_${var} "${${var}}")
  else()
    string(JSON WIRASTA_SETTING_${var} GET "${_wirasta_settings_json}" "${key}")
  endif()
endforeach()
foreach(pair IN LISTS _wirasta_fixed)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 key)
  list(GET pair 1 var)
  string(JSON WIRASTA_SETTING_${var} GET "${_wirasta_settings_json}" "${key}")
endforeach()

# Development builds take the interface from the Vite server; tell the
# interface build so too.
if(WIRASTA_DEV_SERVER)
  set(WIRASTA_SETTING_WIRASTA_MODE development)
  list(APPEND WIRASTA_SETTING_OVERRIDES "WIRASTA_MODE=development")
endif()

# Turns a CMake string into the body of a C++ string literal.
function(wirasta_cxx_escape out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
