# Stamps a build of the web page with its name: the version and a hash of
# every file of the page.  Run as a script once the page's files are in
# place:
#
#   cmake -DPAGE=DIR -DVERSION=V -DINDEX=index.html -DWORKER=sw.js -P stamp.cmake
#
# PAGE holds veldoria.js, .wasm, .pictures, style.css, the manifest and the
# icons; INDEX and WORKER are the sources of index.html and of the service
# worker.  Writes PAGE/index.html (its requests carry ?build=NAME, so a page
# is always served its own build's files) and PAGE/sw.js (the name and each
# file's SHA-256, which the worker checks before it caches the build).  The
# name does not depend on itself: index.html is hashed before it is stamped.
cmake_minimum_required(VERSION 3.25)
foreach(var PAGE VERSION INDEX WORKER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "stamp.cmake: ${var} is not set")
  endif()
endforeach()

# The style sheet without its comments and indentation, which the browser
# would only download.
file(READ ${PAGE}/style.css css)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" css "${css}")
string(REGEX REPLACE "\n[ \n]+" "\n" css "${css}")
file(READ ${PAGE}/style.css old_css)
if(NOT old_css STREQUAL css)
  file(WRITE ${PAGE}/style.css "${css}")
endif()

set(names veldoria.js veldoria.wasm veldoria.pictures style.css manifest.webmanifest
  icon-192.png icon-512.png apple-touch-icon.png)
set(listing "")
set(present "")
foreach(name ${names})
  # The icons come from the icon tool, which a build may lack: a page
  # without them still works and is cached without them.
  if(EXISTS ${PAGE}/${name})
    file(SHA256 ${PAGE}/${name} hash)
    string(APPEND listing "${name} ${hash}\n")
    list(APPEND present ${name})
    set(hash_${name} ${hash})
  endif()
endforeach()
file(SHA256 ${INDEX} index_source)
string(APPEND listing "index.html ${index_source}\n")
string(SHA256 whole "${listing}")
string(SUBSTRING ${whole} 0 16 short)
set(VELDORIA_BUILD "${VERSION}-${short}")

file(READ ${INDEX} html)
string(REPLACE "@VELDORIA_BUILD@" "${VELDORIA_BUILD}" html "${html}")
# Without its comment lines and indentation.
string(REGEX REPLACE "\n *//[^\n]*" "" html "${html}")
string(REGEX REPLACE "<!--([^-]|-[^-])*-->\n?" "" html "${html}")
string(REGEX REPLACE "\n +" "\n" html "${html}")
set(index_out ${PAGE}/index.html)
set(old "")
if(EXISTS ${index_out})
  file(READ ${index_out} old)
endif()
if(NOT old STREQUAL html)
  file(WRITE ${index_out} "${html}")
endif()
file(SHA256 ${index_out} hash_index)

set(VELDORIA_FILES "{\n  \"index.html\": \"${hash_index}\"")
foreach(name ${present})
  string(APPEND VELDORIA_FILES ",\n  \"${name}\": \"${hash_${name}}\"")
endforeach()
string(APPEND VELDORIA_FILES "\n}")
# The worker without its comments (whole lines of them), which the browser
# would only download.
file(STRINGS ${WORKER} lines)
set(worker "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^ *//")
    string(REGEX REPLACE "^ +" "" line "${line}")
    string(APPEND worker "${line}\n")
  endif()
endforeach()
string(CONFIGURE "${worker}" worker @ONLY)
set(old "")
if(EXISTS ${PAGE}/sw.js)
  file(READ ${PAGE}/sw.js old)
endif()
if(NOT old STREQUAL worker)
  file(WRITE ${PAGE}/sw.js "${worker}")
endif()
