# The folder layers (HX_LAYERS, lowest first) and the build step that keeps them: a library links only
# libraries of its own or a lower layer, and a source file includes only headers of the libraries its
# target links (tools/layers/check_layers.py says how headers are matched to targets).

# hx_layer_target(name) - makes a target of the project known to the check.
function(hx_layer_target name)
    set_property(GLOBAL APPEND PROPERTY HX_LAYER_TARGETS ${name})
endfunction()

function(hx_relative_sources target out_var)
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(relative "")
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()  # object files of another target
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder} NORMALIZE)
        # Generated sources (in the build tree) belong to no folder.
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} NORMALIZE in_sources)
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${source} NORMALIZE in_build)
        if(in_sources AND NOT in_build)
            cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
            list(APPEND relative ${source})
        endif()
    endforeach()
    set(${out_var} "${relative}" PARENT_SCOPE)
endfunction()

# hx_check_layers() - after every folder is added: writes the target model and adds the check to the build.
function(hx_check_layers)
    get_property(targets GLOBAL PROPERTY HX_LAYER_TARGETS)
    set(model "layers\t${HX_LAYERS}\n")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(folder ${target} SOURCE_DIR)
        cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        get_target_property(links ${target} LINK_LIBRARIES)
        set(project_links "")
        foreach(link IN LISTS links)
            if(link IN_LIST targets)
                list(APPEND project_links ${link})
            endif()
        endforeach()
        hx_relative_sources(${target} sources)
        string(APPEND model "target\t${target}\t${type}\t${folder}\t${project_links}\t${sources}\n")
    endforeach()
    set(model_file ${CMAKE_BINARY_DIR}/layers/targets.txt)
    file(CONFIGURE OUTPUT ${model_file} CONTENT "${model}" @ONLY)

    set(stamp ${CMAKE_BINARY_DIR}/layers/checked.stamp)
    set(script ${PROJECT_SOURCE_DIR}/tools/layers/check_layers.py)
    add_custom_command(OUTPUT ${stamp}
        COMMAND python3 ${script} --root ${PROJECT_SOURCE_DIR} --model ${model_file} --stamp ${stamp}
                --depfile ${stamp}.d
        DEPENDS ${script} ${model_file}
        DEPFILE ${stamp}.d
        COMMENT "Checking the layers" VERBATIM)
    add_custom_target(hx_layers ALL DEPENDS ${stamp})
endfunction()
