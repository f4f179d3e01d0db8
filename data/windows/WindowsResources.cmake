# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows resources of a program (icon, version information, manifest): hangarix.rc, compiled by the
# resource compiler of the toolchain with a resource-info.h of the program's own.
set(HX_WINDOWS_DATA ${CMAKE_CURRENT_LIST_DIR})

function(hx_windows_resources target description)
    set(HX_RC_NAME ${target})
    set(HX_RC_DESCRIPTION "${description}")
    set(HX_RC_PATCH ${PROJECT_VERSION_PATCH})
    if(HX_RC_PATCH STREQUAL "")
        set(HX_RC_PATCH 0)
    endif()
    set(info ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    configure_file(${HX_WINDOWS_DATA}/resource-info.h.in ${info}/resource-info.h @ONLY)
    target_sources(${target} PRIVATE ${HX_WINDOWS_DATA}/hangarix.rc)
    # The resource compiler finds resource-info.h, the icon and the manifest through these folders.
    target_include_directories(${target} PRIVATE ${info} ${HX_WINDOWS_DATA})
    set_property(SOURCE ${HX_WINDOWS_DATA}/hangarix.rc APPEND PROPERTY OBJECT_DEPENDS
                 ${HX_WINDOWS_DATA}/hangarix.ico ${HX_WINDOWS_DATA}/hangarix.manifest ${info}/resource-info.h)
endfunction()
