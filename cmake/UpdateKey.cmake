# The check of the release key an update package must be signed with: empty
# (the build refuses every package) or exactly 64 hex digits (the 32 bytes of
# an Ed25519 public key). CMake's regular expressions know no {n} repetition,
# so the length is checked on its own.
#
# Included by the top CMakeLists.txt; also runs as a script, for its tests:
#   cmake -DKEY=<value> -P cmake/UpdateKey.cmake
function(vkl_check_update_key key)
    if(key STREQUAL "")
        return()
    endif()
    string(LENGTH "${key}" length)
    if(NOT length EQUAL 64 OR NOT key MATCHES "^[0-9a-fA-F]+$")
        message(FATAL_ERROR "VKL_UPDATE_PUBLIC_KEY must be 64 hex digits (given ${length} characters)")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    vkl_check_update_key("${KEY}")
endif()
