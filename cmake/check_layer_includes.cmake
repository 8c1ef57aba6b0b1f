cmake_policy(SET CMP0057 NEW)
# Fails when a file of a layer above includes a core header that core keeps to itself.
# -DSOURCES=<files;...> -DCORE=<core folder> -DEXPORTED=<headers;...> -DSTAMP=<file>
file(GLOB_RECURSE core_headers RELATIVE ${CORE} ${CORE}/*.h)
set(bad "")
foreach(source IN LISTS SOURCES)
  file(STRINGS ${source} includes REGEX "^#include \"[a-z_]+/[a-z_0-9]+\\.h\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    if(header IN_LIST core_headers AND NOT header IN_LIST EXPORTED)
      string(APPEND bad "\n  ${source}: ${header}")
    endif()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "These files include core headers that core does not export:${bad}\n"
                      "Use what the header's component offers, or export it in src/CMakeLists.txt.")
endif()
file(TOUCH ${STAMP})
