set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Definitions name only the fields that they set, so missing initializers are the rule here.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these inside the standard library's strings and variants, where nothing is wrong.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
else()
    # Clang raises this inside the stable sort of GCC 12's standard library.
    add_compile_options(-Wno-deprecated-declarations)
endif()
if(OSTWYN_WERROR)
    add_compile_options(-Werror)
endif()

if(OSTWYN_SANITIZE)
    add_compile_options(-fsanitize=${OSTWYN_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${OSTWYN_SANITIZE})
    if(OSTWYN_SANITIZE MATCHES thread AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC warns that the thread sanitizer cannot see fences. Asio's only ones wrap the handlers that its
        # scheduler already hands over under a mutex, which the sanitizer does see.
        add_compile_options(-Wno-tsan)
    endif()
endif()

# The game makes and frees many small objects on several threads at once, which the C library's allocator serves
# slowly: with this one, the busy world's steps take a fifth less time. The sanitizers bring allocators of their own.
if(NOT OSTWYN_SANITIZE)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(tcmalloc REQUIRED IMPORTED_TARGET libtcmalloc_minimal)
endif()
function(ostwyn_use_fast_allocator target)
    if(TARGET PkgConfig::tcmalloc)
        target_link_libraries(${target} PRIVATE PkgConfig::tcmalloc)
    endif()
endfunction()

find_program(CCACHE ccache)
if(CCACHE)
    # With relative paths, several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
