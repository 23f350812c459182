# The outside libraries: zlib, SQLite, libjpeg, libpng, and gettext's msgfmt for the catalogues.
# Native tree: Debian's -dev packages. Windows tree: zlib from Debian's MinGW package, the others
# cross-built by tools/setup.sh into HX_DEPS_PREFIX (see cmake/mingw-w64.cmake).

if(HX_WINDOWS)
    set(ZLIB_USE_STATIC_LIBS ON)  # the program must start on a PC without zlib1.dll
endif()
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_program(HX_MSGFMT msgfmt REQUIRED)

# msgfmt(target PO_FILES ... DOMAIN name) - compiles .po catalogues into
# <build>/locale/<language>/LC_MESSAGES/<domain>.mo beside the programs; the language is the .po's name.
function(hx_message_catalogues target)
    cmake_parse_arguments(ARG "" "DOMAIN" "PO_FILES" ${ARGN})
    set(outputs "")
    foreach(po ${ARG_PO_FILES})
        get_filename_component(language ${po} NAME_WE)
        set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/${ARG_DOMAIN}.mo)
        add_custom_command(OUTPUT ${mo}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
            COMMAND ${HX_MSGFMT} --check -o ${mo} ${po}
            DEPENDS ${po} VERBATIM)
        list(APPEND outputs ${mo})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
