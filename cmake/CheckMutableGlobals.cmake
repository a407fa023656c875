# Checks that the model folders (foundation, entities, document) hold no
# mutable state at namespace scope and no mutable function-local or class
# statics, other than the installed services named in the allow-list below.
# Run as a script:
#   cmake -DROOT=<source tree> [-DCHECK_ALLOWED=ON] -P cmake/CheckMutableGlobals.cmake
# It reads every header and source of those folders line by line, as
# clang-format lays them out (namespaces are not indented):
#   - a declaration that starts in the first column and ends the line (`;`, or
#     an initializer that opens `{` or `=`) is a namespace-scope variable,
#     unless it is a constant (`const`, `constexpr`), a declaration of a
#     function (a parenthesis before any initializer) or a type, alias,
#     template, namespace or `extern` declaration;
#   - an indented `static` or `thread_local` declaration without a parenthesis before its
#     initializer is a function-local or class static, unless it is constant.
# Each one not in the allow-list is reported as `path:line: name`, and the
# check fails.

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
    message(FATAL_ERROR "CheckMutableGlobals: pass -DROOT=<source tree>")
endif()

# The state the model may keep, as path:name, each with why it may. Nothing
# else: state that follows a view or a window travels in the drawing context
# or belongs to an object the application owns and hands down.
set(allowed
    # The installed services: a lower layer's interface that the application
    # installs at start-up and the tests replace with a double.
    "foundation/base/Prompt.cpp:g_service"                # the prompt service
    "foundation/base/Prompt.cpp:service"                  # its fallback (writes to stderr)
    "entities/EntityFactory.cpp:creators"                 # the factory's creators (RegisterEntityCreator)
    "entities/EntityFactory.cpp:classes"                  # the class of each registered creator
    "document/forms/PenStyleChooser.cpp:chooser"          # the pen style chooser (SetPenStyleChooser)
    "foundation/base/ApplicationTitle.cpp:title"          # the application title (SetApplicationTitle)
    "foundation/base/ScreenCursors.cpp:table"             # the screen cursors (SetScreenCursor)
    "foundation/net/HttpDownload.cpp:g_bodyLimit"         # the HTTP limits (SetHttpBodyLimit)
    "foundation/net/HttpDownload.cpp:g_connectTimeoutMs"  # (SetHttpTimeouts)
    "foundation/net/HttpDownload.cpp:g_readTimeoutMs"
    "foundation/net/HttpDownload.cpp:g_totalTimeoutMs"
    # The screen measured at start-up (StartDrawingLayer) for the code that
    # measures text and images without a drawing context.
    "foundation/draw/CVklDrawMode.cpp:ScreenDpiX"
    "foundation/draw/CVklDrawMode.cpp:DrawModeScreenCanvas"
    "foundation/draw/DrawingLayer.cpp:canvas"
    # Process-wide facts that no caller sees as state.
    "foundation/net/HttpDownload.cpp:once"                # libcurl's one global initialisation
    "entities/core/EntityListIO.cpp:NestingGuard::depth_" # the nesting depth of the list being read, per thread
    "entities/core/EntityListIO.cpp:depth_"
    "foundation/draw/GdiHelpers.cpp:g_operationDepth"     # one null-device message per drawing operation
    "foundation/draw/GdiHelpers.cpp:g_operationReported"
    "foundation/draw/HatchPatterns.cpp:last"              # the last hatch tile made, per thread (a pure function's memo)
    "foundation/image/DecodedImageCache.cpp:cache"        # decoded images by content (a pure function's memo)
    "foundation/text/GdiText.cpp:cache"                   # text measures by font and text, per thread (a memo)
    "foundation/base/Numbers.cpp:generator"               # the random numbers' generator, per thread
    "foundation/io/FileStream.cpp:files"                  # the files a test makes unreadable (ScopedUnreadableFile)
)

set(keywords_not_variables
    "const" "constexpr" "consteval" "constinit" "using" "typedef" "namespace" "class" "struct" "union" "enum"
    "friend" "template" "return" "extern" "static_assert" "public:" "private:" "protected:" "inline" "explicit"
    "virtual" "operator" "Q_DECLARE_METATYPE" "Q_OBJECT" "case" "default:")

# The declared name of a declaration line: the last (qualified) identifier
# before its initializer or its end.
function(declared_name line out)
    string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_:]*)[ \t]*(\\[[^]]*\\])?[ \t]*(=|\\{|;)" found "${line}")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# True in <out> when a line is a constant, a function or not a variable at all.
function(is_not_variable line out)
    string(REGEX REPLACE "^[ \t]+" "" stripped "${line}")
    # static, thread_local and inline only qualify what follows.
    string(REGEX REPLACE "^((static|thread_local|inline)[ \t]+)+" "" rest "${stripped}")
    set(result FALSE)
    foreach(word IN LISTS keywords_not_variables)
        string(LENGTH "${word}" length)
        string(SUBSTRING "${rest}" 0 ${length} head)
        if(head STREQUAL word)
            string(SUBSTRING "${rest}" ${length} 1 next)
            if(next STREQUAL "" OR next MATCHES "[ \t<(:*&]" OR word MATCHES ":$")
                set(result TRUE)
            endif()
        endif()
    endforeach()
    # A parenthesis before the initializer: a function, or an object built
    # by a call (read as a function: such a global is still caught where it
    # is given with = or {}).
    if(rest MATCHES "operator[^A-Za-z0-9_]")
        set(result TRUE)
    endif()
    string(REGEX REPLACE "[=\\{].*$" "" head "${rest}")
    if(head MATCHES "\\(")
        set(result TRUE)
    endif()
    # A type, qualified, then `const` before the name (`char* const p`).
    if(head MATCHES "[ \t*&]const[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(\\[[^]]*\\])?[ \t]*$")
        set(result TRUE)
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

set(sources)
foreach(top IN ITEMS foundation entities document)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/${top}/*.h" "${ROOT}/${top}/*.cpp")
    list(APPEND sources ${found})
endforeach()
list(SORT sources)

set(found_count 0)
set(seen)
foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" lines)
    set(number 0)
    set(in_comment FALSE)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        # Block comments and line comments are not code.
        if(in_comment)
            if(line MATCHES "\\*/")
                set(in_comment FALSE)
            endif()
            continue()
        endif()
        if(line MATCHES "^[ \t]*/\\*" AND NOT line MATCHES "\\*/")
            set(in_comment TRUE)
            continue()
        endif()
        string(REGEX REPLACE "[ \t]*//.*$" "" code "${line}")
        set(kind "")
        if(code MATCHES "^[A-Za-z_]" AND code MATCHES "(;|\\{|=)[ \t]*$")
            set(kind "namespace-scope variable")
        elseif(code MATCHES "^[ \t]+(static|thread_local)[ \t]" AND code MATCHES "(;|\\{|=)[ \t]*$")
            set(kind "static variable")
        endif()
        if(kind STREQUAL "")
            continue()
        endif()
        is_not_variable("${code}" skip)
        if(skip)
            continue()
        endif()
        declared_name("${code}" name)
        if(name STREQUAL "")
            continue()
        endif()
        if("${source}:${name}" IN_LIST allowed)
            list(APPEND seen "${source}:${name}")
            continue()
        endif()
        message("${source}:${number}: mutable ${kind} '${name}'")
        math(EXPR found_count "${found_count} + 1")
    endforeach()
endforeach()

# On the program's own tree (-DCHECK_ALLOWED=ON) every entry of the list
# must still be found, so that the list shrinks with the state it allows.
if(CHECK_ALLOWED)
    foreach(entry IN LISTS allowed)
        if(NOT entry IN_LIST seen)
            message("${entry}: allowed but no longer found; remove it from the list")
            math(EXPR found_count "${found_count} + 1")
        endif()
    endforeach()
endif()

list(LENGTH sources checked)
if(found_count GREATER 0)
    message(FATAL_ERROR "${found_count} mutable variable(s) outside the installed services among ${checked} sources")
endif()
message("Mutable globals: ${checked} sources, none outside the installed services")
