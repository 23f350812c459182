# Resources of the libraries reach every program that links them through one generated script per program.
#
# A resource object inside a static library would never be pulled into a program, so each program compiles
# the libraries' resource scripts itself. It compiles them as ONE script that includes them all: windres
# numbers the images of every cursor and icon from 1 in each compilation, and two resource objects holding
# the same image number crash the linker while it merges them. Within one compilation the images are
# numbered once and windres itself refuses a name given twice. Before each program links, a check reads
# all its resource objects and stops the build with the type and id any two of them share.

# hx_library_resources(library SCRIPT rc [FILES files...] [TARGETS targets...]) - the resource script of a
# library; FILES are what the script names (a program recompiles its script when they change), TARGETS
# make them.
function(hx_library_resources library)
    cmake_parse_arguments(ARG "" "SCRIPT" "FILES;TARGETS" ${ARGN})
    set_property(TARGET ${library} APPEND PROPERTY HX_RESOURCE_SCRIPTS ${ARG_SCRIPT})
    set_property(TARGET ${library} APPEND PROPERTY HX_RESOURCE_FILES ${ARG_SCRIPT} ${ARG_FILES})
    set_property(TARGET ${library} APPEND PROPERTY HX_RESOURCE_TARGETS ${ARG_TARGETS})
endfunction()

# Every target a target links, directly or through others, itself included, lowest last.
function(hx_linked_targets target result)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(direct ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS direct interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            if(TARGET "${item}")
                list(APPEND queue ${item})
            endif()
        endforeach()
    endwhile()
    set(${result} ${seen} PARENT_SCOPE)
endfunction()

# Gives a program the one script that includes the resource scripts of all the libraries it links.
function(hx_program_resources program)
    hx_linked_targets(${program} linked)
    set(scripts "")
    set(files "")
    foreach(library IN LISTS linked)
        get_target_property(library_scripts ${library} HX_RESOURCE_SCRIPTS)
        if(NOT library_scripts)
            continue()
        endif()
        get_target_property(library_files ${library} HX_RESOURCE_FILES)
        get_target_property(library_targets ${library} HX_RESOURCE_TARGETS)
        list(APPEND scripts ${library_scripts})
        list(APPEND files ${library_files})
        if(library_targets)
            add_dependencies(${program} ${library_targets})
        endif()
    endforeach()
    if(scripts)
        get_target_property(binary_dir ${program} BINARY_DIR)
        set(combined ${binary_dir}/${program}_libraries.rc)
        set(lines "")
        foreach(script IN LISTS scripts)
            string(APPEND lines "#include \"${script}\"\n")
        endforeach()
        file(CONFIGURE OUTPUT ${combined} CONTENT "${lines}")
        target_sources(${program} PRIVATE ${combined})
        set_source_files_properties(${combined} TARGET_DIRECTORY ${program} PROPERTIES
            OBJECT_DEPENDS "${files}" GENERATED TRUE)
    endif()
endfunction()

# Stops the program's link with a clear message when two of its resource objects hold the same resource.
# Called in the program's own folder (a link step can only be added there).
function(hx_check_program_resources program)
    add_custom_command(TARGET ${program} PRE_LINK
        COMMAND python3 ${PROJECT_SOURCE_DIR}/cmake/check_program_resources.py
                "$<TARGET_OBJECTS:${program}>"
        COMMAND_EXPAND_LISTS VERBATIM)
endfunction()
