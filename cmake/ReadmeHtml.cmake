# SPDX-License-Identifier: GPL-3.0-or-later
# README.html, the README as a web page for the About page's link: a browser shows it on every platform,
# where a .md file opens in nothing useful on Windows. Made from README.md by cmark (Debian's `cmark`);
# without cmark the build goes on and the link falls back to the Markdown text.
#
# Included from the top CMakeLists.txt it adds the rule; run with `cmake -P` it is that rule's step.
if(CMAKE_SCRIPT_MODE_FILE)
    execute_process(COMMAND ${HX_CMARK} ${HX_IN} OUTPUT_VARIABLE body RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cmark could not convert ${HX_IN}")
    endif()
    file(WRITE ${HX_OUT}.part
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Hangarix</title>\n"
        "<style>body{max-width:52em;margin:1em auto;padding:0 1em;font-family:sans-serif;line-height:1.45}"
        "pre,code{background:#f3f3f3}pre{padding:.5em;overflow-x:auto}</style>\n"
        "</head>\n<body>\n${body}</body>\n</html>\n")
    file(RENAME ${HX_OUT}.part ${HX_OUT})
    return()
endif()

find_program(HX_CMARK cmark)
set(HX_README_HTML "")
if(HX_CMARK)
    set(HX_README_HTML ${PROJECT_BINARY_DIR}/README.html)
    add_custom_command(
        OUTPUT ${HX_README_HTML}
        COMMAND ${CMAKE_COMMAND} -DHX_CMARK=${HX_CMARK} -DHX_IN=${PROJECT_SOURCE_DIR}/README.md
                -DHX_OUT=${HX_README_HTML} -P ${CMAKE_CURRENT_LIST_FILE}
        DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_FILE}
        COMMENT "Making README.html from README.md"
        VERBATIM)
    add_custom_target(hangarix_readme ALL DEPENDS ${HX_README_HTML})
else()
    message(STATUS "cmark not found: no README.html; the About page links to README.md")
endif()
