# Helpers that turn the project's folders into targets.
#
# Every folder of the layout is one target; its sources are found by glob so
# that a new class needs no edit here. A target whose folders hold no source
# yet is simply not created.

function(vkl_apply_flags target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(VKL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(VKL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

function(vkl_collect_sources out)
    set(files)
    foreach(dir IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h
             ${PROJECT_SOURCE_DIR}/${dir}/*.qrc)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

function(vkl_has_cpp out)
    set(result FALSE)
    foreach(f IN LISTS ARGN)
        if(f MATCHES "\\.cpp$")
            set(result TRUE)
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# The libraries of `ARGN` that exist: a layer whose folder has no source yet
# is left out of its users' links.
function(vkl_existing_targets out)
    set(found)
    foreach(l IN LISTS ARGN)
        if(TARGET ${l})
            list(APPEND found ${l})
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A static library; include paths are given from the repository root, so code
# includes "foundation/io/StreamIO.h".
function(vkl_add_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
    vkl_collect_sources(sources ${ARG_DIRS})
    vkl_has_cpp(has_cpp ${sources})
    if(NOT has_cpp)
        return()
    endif()
    vkl_existing_targets(links ${ARG_LINKS})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${links})
    target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS VKL_VERSION_STRING="${PROJECT_VERSION}")
    # Where the headers are checked (the test build), the sources are built
    # without precompiled headers as well, so that each must name what it
    # includes; the check costs little more than the headers' own units.
    # The fuzz build goes without them too: ccache does not reuse clang's
    # precompiled headers, and it rebuilds far more often than it starts fresh.
    if(NOT VKL_CHECK_HEADERS AND NOT VKL_FUZZ)
        target_precompile_headers(${name} PRIVATE <QtCore/QtCore> <QtGui/QtGui> <vector> <memory> <string>)
    endif()
    vkl_apply_flags(${name})
    vkl_check_headers(${name} ${sources})
endfunction()

# Every header of a target compiles on its own: one generated translation
# unit per header holds nothing but its include and is compiled with the
# target's include paths and definitions and without precompiled headers, so
# a header that leans on an include it does not make fails the build here,
# not on another compiler. The objects are never linked.
function(vkl_check_headers name)
    if(NOT VKL_CHECK_HEADERS)
        return()
    endif()
    set(units)
    foreach(header IN LISTS ARGN)
        if(NOT header MATCHES "\\.h$")
            continue()
        endif()
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${header}")
        set(unit "${CMAKE_BINARY_DIR}/header_check/${relative}.cpp")
        set(content "#include \"${relative}\"\n")
        if(EXISTS "${unit}")
            file(READ "${unit}" old)
        else()
            set(old "")
        endif()
        if(NOT old STREQUAL content)
            file(WRITE "${unit}" "${content}")
        endif()
        list(APPEND units "${unit}")
    endforeach()
    if(NOT units)
        return()
    endif()
    add_library(${name}_headers OBJECT ${units})
    target_link_libraries(${name}_headers PRIVATE ${name})
    set_target_properties(${name}_headers PROPERTIES AUTOMOC OFF AUTORCC OFF DISABLE_PRECOMPILE_HEADERS ON)
    vkl_apply_flags(${name}_headers)
    # Only whether it compiles counts: no optimisation, debug information or
    # sanitizer instrumentation for these objects.
    target_compile_options(${name}_headers PRIVATE -O0 -g0 -fno-sanitize=all)
endfunction()

function(vkl_add_program name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
    vkl_collect_sources(sources ${ARG_DIRS})
    vkl_has_cpp(has_cpp ${sources})
    if(NOT has_cpp)
        return()
    endif()
    vkl_existing_targets(links ${ARG_LINKS})
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${links})
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS VKL_VERSION_STRING="${PROJECT_VERSION}")
    vkl_apply_flags(${name})
endfunction()

# Walks the link closure of each target and stops the configuration when the
# forbidden library is reachable: the model layers must stay free of widgets,
# and the updater free of the drawing program.
function(vkl_link_closure target out)
    set(seen ${${out}})
    if(NOT TARGET ${target})
        set(${out} ${seen} PARENT_SCOPE)
        return()
    endif()
    get_target_property(libs ${target} LINK_LIBRARIES)
    get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS libs ilibs)
        if(l AND NOT l MATCHES "-NOTFOUND$" AND NOT l IN_LIST seen)
            list(APPEND seen ${l})
            vkl_link_closure(${l} seen)
        endif()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vkl_forbid_link forbidden)
    foreach(target IN LISTS ARGN)
        if(TARGET ${target})
            set(closure)
            vkl_link_closure(${target} closure)
            if(${forbidden} IN_LIST closure)
                message(FATAL_ERROR "${target} must not link ${forbidden}")
            endif()
        endif()
    endforeach()
endfunction()
