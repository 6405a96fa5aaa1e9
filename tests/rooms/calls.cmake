# Configures a made-up checkout of two packages, one that calls a package that there is not and one that calls
# the other, which is added after it: the first fails configuring, naming what it calls, and the second does not.
#
#     cmake -DROOT=<checkout> -DWORK=<folder> -P calls.cmake

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(calls LANGUAGES NONE)
include(${ROOT}/cmake/targets.cmake)
add_library(engine INTERFACE)
add_subdirectory(mods/beds)
add_subdirectory(mods/default)
")
file(WRITE ${WORK}/mods/beds/CMakeLists.txt "ostwyn_package(beds CALLS default defualt)\n")
file(WRITE ${WORK}/mods/default/CMakeLists.txt "ostwyn_package(default)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build RESULT_VARIABLE failed ERROR_VARIABLE said
    OUTPUT_QUIET)
string(REGEX REPLACE "[ \n]+" " " said "${said}")
set(expected "mods/beds/CMakeLists.txt: beds CALLS defualt, but no package is named defualt: CALLS names packages by their ostwyn_package name, which is their folder's")
string(FIND "${said}" "${expected}" at)
if(NOT failed OR at EQUAL -1 OR said MATCHES "CALLS default,")
    message(FATAL_ERROR "configuring should fail with\n  ${expected}\nand said\n  ${said}")
endif()
