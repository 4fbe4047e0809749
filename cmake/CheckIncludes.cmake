# Fails the build when a source of DIR includes a navigator folder that is not
# in ALLOWED (folder names under navigator/, separated by commas): each folder keeps
# to its role, and the window side stays out of the subsystems.
#   cmake -DDIR=<folder> -DALLOWED=<a,b> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB sources ${DIR}/*.h ${DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^#include \"navigator/")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#include \"navigator/([^/]+)/.*" "\\1" folder "${line}")
    if(NOT folder IN_LIST ALLOWED)
      string(APPEND faults "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "navigator folders may include only ${ALLOWED}:${faults}")
endif()
