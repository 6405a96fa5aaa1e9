# Configures a made-up checkout of a few packages and a test, and holds what the build makes of them: a package of
# headers alone, a package inside a package, which the outer one leaves out, a link in a generator expression,
# and, once a package CALLS one that there is not and one by its target's name, a configuring that fails naming
# each, after which ctest says why it has no tests.
#
#     cmake -DROOT=<checkout> -DWORK=<folder> -P calls.cmake

function(fail what said)
    message(FATAL_ERROR "${what}, and said\n  ${said}")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(calls LANGUAGES CXX)
include(${ROOT}/cmake/targets.cmake)
include(${ROOT}/cmake/rooms.cmake)
include(GoogleTest)
enable_testing()
add_library(engine INTERFACE)
add_library(server INTERFACE)
add_library(GTest::gmock INTERFACE IMPORTED)
add_library(GTest::gtest_main INTERFACE IMPORTED)
add_subdirectory(mods/beds)
add_subdirectory(mods/beds/parts)
add_subdirectory(mods/bones)
add_subdirectory(mods/default)
ostwyn_test(beds SOURCES tests/beds LINKS mod_beds)
ostwyn_write_rooms(\${PROJECT_BINARY_DIR}/rooms.txt)
")
foreach(file mods/beds/beds.cpp mods/beds/parts/frame.cpp mods/bones/bones.cpp mods/default/default.h
        tests/beds/beds_test.cpp)
    file(WRITE ${WORK}/${file} "")
endforeach()
file(WRITE ${WORK}/mods/beds/CMakeLists.txt "ostwyn_package(beds CALLS default)\n")
file(WRITE ${WORK}/mods/beds/parts/CMakeLists.txt "ostwyn_package(parts)\n")
file(WRITE ${WORK}/mods/bones/CMakeLists.txt
    "ostwyn_package(bones)\ntarget_link_libraries(mod_bones PUBLIC $<BUILD_INTERFACE:server>)\n")
file(WRITE ${WORK}/mods/default/CMakeLists.txt "ostwyn_package(default)\n")

execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build -G Ninja RESULT_VARIABLE failed
    ERROR_VARIABLE said OUTPUT_QUIET)
if(failed)
    fail("configuring should pass" "${said}")
endif()
file(READ ${WORK}/build/rooms.txt table)
string(REPLACE "\n" ";" table "${table}")
foreach(row
        "target\tmod_beds;made\tmods/beds/CMakeLists.txt;folders\tmods/beds;sources\tmods/beds/beds.cpp;links\tengine"
        "target\tmod_parts;made\tmods/beds/parts/CMakeLists.txt;folders\tmods/beds/parts;sources\tmods/beds/parts/frame.cpp"
        "links\tengine;links\tserver;passes\tengine;passes\tserver;package\tbones"
        "target\tmod_default;made\tmods/default/CMakeLists.txt;folders\tmods/default;links\tengine"
        "target\ttest_beds;made\tCMakeLists.txt;program\tyes")
    string(FIND "${table}" "${row}" at)
    if(at EQUAL -1)
        string(REPLACE ";" "\n  " table "${table}")
        fail("the table of targets should hold\n  ${row}" "${table}")
    endif()
endforeach()

file(WRITE ${WORK}/mods/beds/CMakeLists.txt "ostwyn_package(beds CALLS default defualt mod_default)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build RESULT_VARIABLE failed ERROR_VARIABLE said
    OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${WORK}/build OUTPUT_VARIABLE tested ERROR_VARIABLE tested)
string(REGEX REPLACE "[ \n]+" " " said "${said}")
string(REGEX REPLACE "[ \n]+" " " tested "${tested}")
foreach(expected
        "mods/beds/CMakeLists.txt: beds CALLS defualt, but no package is named defualt: CALLS names packages by their ostwyn_package name, which is their folder's"
        "mods/beds/CMakeLists.txt: beds CALLS mod_default, but no package is named mod_default: CALLS takes the package's name without mod_: write CALLS default")
    string(FIND "${said}" "${expected}" at)
    if(NOT failed OR at EQUAL -1 OR said MATCHES "CALLS default,")
        fail("configuring should fail with\n  ${expected}" "${said}")
    endif()
    string(FIND "${tested}" "${expected}" at)
    if(at EQUAL -1 OR NOT tested MATCHES "Configuring the build failed, so it has no tests to run: mods/"
       OR tested MATCHES "recursion")
        fail("ctest should say\n  ${expected}" "${tested}")
    endif()
endforeach()
