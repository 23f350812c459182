# hx_form_resources(target FORMS ...) - compiles text form descriptions into the binary property stream
# at build time (tools/formc) and, in the Windows tree, links each as an RCDATA resource into the target
# (a program) or into every program that links the target (a library), named after the root's class, which the description's first line names ("object Name: TClass").
# The native tree compiles the descriptions too, so a broken one fails both builds.

if(HX_WINDOWS)
    enable_language(RC)
    # The cross build runs a native formc and skinpack built as a project of their own (tools/formc/host).
    set(HX_FORMC_HOST_DIR ${CMAKE_BINARY_DIR}/tools/formc/host)
    set(HX_FORMC ${HX_FORMC_HOST_DIR}/formc)
    set(HX_FORMC_TARGET formc_host)
else()
    set(HX_FORMC $<TARGET_FILE:formc>)
    set(HX_FORMC_TARGET formc)
endif()

# The class name on a description's first object line.
function(hx_form_class_name form out_var)
    file(STRINGS ${form} header REGEX "(object|inherited|inline)[ \t]+[A-Za-z_]" LIMIT_COUNT 1)
    string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)[ \t]*(\\[[^]]*\\])?[ \t]*$" match "${header}")
    if(NOT CMAKE_MATCH_1)
        message(FATAL_ERROR "${form}: no 'object Name: TClass' line")
    endif()
    set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(hx_form_resources target)
    cmake_parse_arguments(ARG "" "" "FORMS" ${ARGN})
    set(binaries "")
    set(rc_lines "")
    foreach(form ${ARG_FORMS})
        get_filename_component(form ${form} ABSOLUTE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${form})
        hx_form_class_name(${form} class)
        set(binary ${CMAKE_CURRENT_BINARY_DIR}/forms/${class}.bin)
        add_custom_command(OUTPUT ${binary}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/forms
            COMMAND ${HX_FORMC} ${form} ${binary} ${binary}.d
            DEPENDS ${form} ${HX_FORMC} ${HX_FORMC_TARGET}
            DEPFILE ${binary}.d
            COMMENT "Compiling form ${class}" VERBATIM)
        list(APPEND binaries ${binary})
        string(APPEND rc_lines "${class} RCDATA \"${binary}\"\n")
    endforeach()
    add_custom_target(${target}_forms DEPENDS ${binaries})
    add_dependencies(${target} ${target}_forms)
    if(HX_WINDOWS)
        set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_forms.rc)
        file(CONFIGURE OUTPUT ${rc} CONTENT "${rc_lines}")
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            target_sources(${target} PRIVATE ${rc})
            set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${binaries}")
        else()
            hx_library_resources(${target} SCRIPT ${rc} FILES ${binaries} TARGETS ${target}_forms)
        endif()
    endif()
endfunction()
