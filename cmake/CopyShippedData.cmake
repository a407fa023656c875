# Puts the data that ships with the program (the starter symbol and
# fill-style libraries) beside the built program. Run as a script:
#   cmake -DFROM=<resources folder> -DTO=<program folder> -P cmake/CopyShippedData.cmake
# Only files that are missing are copied: blocks and libraries a user has
# added or changed in the program folder are never overwritten.

if(NOT DEFINED FROM OR NOT DEFINED TO)
    message(FATAL_ERROR "CopyShippedData: pass -DFROM=<resources folder> -DTO=<program folder>")
endif()

foreach(entry "平面图库" "填充图库")
    file(GLOB_RECURSE files RELATIVE "${FROM}/${entry}" "${FROM}/${entry}/*")
    foreach(file IN LISTS files)
        set(target "${TO}/${entry}/${file}")
        if(NOT EXISTS "${target}")
            get_filename_component(folder "${target}" DIRECTORY)
            file(MAKE_DIRECTORY "${folder}")
            file(COPY_FILE "${FROM}/${entry}/${file}" "${target}")
        endif()
    endforeach()
endforeach()
