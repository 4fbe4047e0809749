# Fails the build when a source under DIR includes a folder under PREFIX that
# is not in ALLOWED (folder names under PREFIX, separated by commas): each
# folder keeps to its role, and the window side stays out of the subsystems.
#   cmake -DDIR=<folder> -DPREFIX=navigator/ -DALLOWED=<a,b> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
file(GLOB_RECURSE sources ${DIR}/*.h ${DIR}/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^#include \"${PREFIX}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#include \"${PREFIX}([^/]+)/.*" "\\1" folder "${line}")
    if(NOT folder IN_LIST ALLOWED)
      string(APPEND faults "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${DIR} may include only ${ALLOWED} of ${PREFIX}:${faults}")
endif()
