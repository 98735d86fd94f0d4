# The family's version, in one place: the DLLs' version resources and
# manifests, the entries list's product pages and the setup take it from here.
set(BRIVEL_VERSION 5.5.0.316)
set(BRIVEL_BUILD_NAME "OEM Release")

string(REPLACE "." ";" brivel_version_parts ${BRIVEL_VERSION})
list(GET brivel_version_parts 0 BRIVEL_VERSION_MAJOR)
list(GET brivel_version_parts 1 BRIVEL_VERSION_MINOR)
list(GET brivel_version_parts 2 BRIVEL_VERSION_PATCH)
list(GET brivel_version_parts 3 BRIVEL_VERSION_TWEAK)

# brivel_version.h for the sources, in DIR/generated, on every target's include path.
function(brivel_version_header DIR)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../resources/version.h.in ${DIR}/generated/brivel_version.h @ONLY)
  include_directories(${DIR}/generated)
endfunction()
