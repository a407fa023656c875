# Checks that every source of the program includes only its own layer and the
# layers below it. Run as a script:
#   cmake -DROOT=<source tree> -P cmake/CheckIncludeLayers.cmake
# It reads every quoted include of the program's folders, finds the layer of
# the including file and of the included one (the longest folder of the table
# that starts the path), and fails with one line per include that points
# upwards or sideways.
#
# The layers, lowest first; a folder may include its own layer, the folders
# of its group and every lower rank:
#   0 foundation (all its subfolders)
#   1 entities/core
#   2 entities/shapes
#   3 entities/annotation (texts, groups, compound polylines, dimension lines:
#     built on the shapes)
#   4 entities/construction (the symbols fill through compound polylines and
#     the crane holds a dimension line)
#   5 entities (the factory, the fillet of two entities), entities/lists
#   6 document
#   7 document/print, document/forms (one group)
#   8 commands/snap (object snap and its index)
#   9 commands/dialogs (the tools' dialogs)
#   10 commands/tools (the tool base, every tool, the tools' interface to
#     their window)
#   11 commands/window (the document window: scroll box, mapping, back
#     buffer, event routing, popup, undo)
#   12 library   13 properties   14 app
# The updater includes nothing of the program.

if(NOT DEFINED ROOT)
    message(FATAL_ERROR "CheckIncludeLayers: pass -DROOT=<source tree>")
endif()

# folder:rank:group
set(layers
    "foundation:0:foundation"
    "entities/core:1:core"
    "entities/shapes:2:shapes"
    "entities/annotation:3:annotation"
    "entities/construction:4:construction"
    "entities:5:entities"
    "entities/lists:5:entities"
    "document:6:document"
    "document/print:7:document-ui"
    "document/forms:7:document-ui"
    "commands/snap:8:snap"
    "commands/dialogs:9:dialogs"
    "commands/tools:10:tools"
    "commands/window:11:window"
    "library:12:library"
    "properties:13:properties"
    "app:14:app"
    "updater:100:updater")

# The layer of a path inside the tree: the longest folder of the table that
# starts it (foundation/... matches foundation). Sets <prefix>_RANK and
# <prefix>_GROUP, both empty when no folder matches.
function(layer_of path prefix)
    set(best_length 0)
    set(rank "")
    set(group "")
    foreach(row IN LISTS layers)
        string(REPLACE ":" ";" fields "${row}")
        list(GET fields 0 folder)
        list(GET fields 1 folder_rank)
        list(GET fields 2 folder_group)
        string(LENGTH "${folder}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${folder}/" AND length GREATER best_length)
            set(best_length ${length})
            set(rank ${folder_rank})
            set(group ${folder_group})
        endif()
    endforeach()
    set(${prefix}_RANK "${rank}" PARENT_SCOPE)
    set(${prefix}_GROUP "${group}" PARENT_SCOPE)
endfunction()

set(sources)
foreach(top IN ITEMS foundation entities document commands library properties app updater)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
    list(APPEND sources ${found})
endforeach()
list(SORT sources)

set(violations 0)
foreach(source IN LISTS sources)
    layer_of("${source}" from)
    if(from_RANK STREQUAL "")
        continue()
    endif()
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
        layer_of("${included}" to)
        if(to_RANK STREQUAL "")
            continue() # a header beside the file or outside the program's folders
        endif()
        if(from_GROUP STREQUAL "updater")
            set(allowed FALSE)
            if(to_GROUP STREQUAL "updater")
                set(allowed TRUE)
            endif()
        elseif(to_GROUP STREQUAL from_GROUP OR to_RANK LESS from_RANK)
            set(allowed TRUE)
        else()
            set(allowed FALSE)
        endif()
        if(NOT allowed)
            message("${source}: includes \"${included}\", which is not below its layer")
            math(EXPR violations "${violations} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH sources checked)
if(violations GREATER 0)
    message(FATAL_ERROR "${violations} include(s) point upwards or sideways among ${checked} sources")
endif()
message("Include layers: ${checked} sources, every include points down")
