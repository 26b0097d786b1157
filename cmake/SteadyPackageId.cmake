# Run after the web page is linked: Emscripten's file packager stamps the
# pictures' package in veldoria.js with a random id (used only by a preload
# cache the page does not use), so two builds of one commit would differ.
# The id becomes one worked out from the package's bytes.
#
#   cmake -DSCRIPT=web/veldoria.js -DDATA=web/veldoria.data -P SteadyPackageId.cmake
file(READ "${SCRIPT}" text)
file(SHA256 "${DATA}" digest)
string(REGEX REPLACE "^(........)(....)(....)(....)(............).*$" "\\1-\\2-\\3-\\4-\\5"
  id "${digest}")
string(REGEX REPLACE "\"package_uuid\":\"[0-9a-f-]+\"" "\"package_uuid\":\"${id}\"" steady
  "${text}")
if(NOT steady STREQUAL text)
  file(WRITE "${SCRIPT}.steady" "${steady}")
  file(RENAME "${SCRIPT}.steady" "${SCRIPT}")
endif()
