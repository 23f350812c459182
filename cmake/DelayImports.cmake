# DelayImports.cmake - links a program against system DLLs that load at the first call of one of their
# functions instead of at the program's start. For DLLs that only some commands need (file dialogs,
# printing): each loaded DLL, with the DLLs it brings in, lengthens every start, noticeably under Wine.
#
#   hx_delay_imports(TARGET NAME...)   e.g. hx_delay_imports(HX3720 comdlg32 winspool)
#
# For each NAME the MinGW import library libNAME.a is made anew in LLVM's import-library form, in a folder of
# the target's own searched before the toolchain's, and its DLL is given to the linker as delay-loaded, so
# every library of the target that links NAME gets it. LLVM's linker makes the delay-load tables only for
# imports of that form (it links the toolchain's GNU-made import libraries as plain objects, and reads GNU
# dlltool's delay-load libraries into a table it maps read-only). Only system DLLs belong here: one that
# fails to load raises an exception at the call.
find_program(HX_LLVM_DLLTOOL llvm-dlltool REQUIRED)

function(hx_delay_imports target)
    if(NOT HX_WINDOWS)
        return()
    endif()
    set(folder ${CMAKE_BINARY_DIR}/delayimp/${target})
    file(MAKE_DIRECTORY ${folder})
    foreach(name IN LISTS ARGN)
        find_library(HX_IMPORT_LIBRARY_${name} NAMES ${name} REQUIRED NO_CACHE)
        set(library ${HX_IMPORT_LIBRARY_${name}})
        execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${library} OUTPUT_VARIABLE dll
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND ${CMAKE_NM} --defined-only ${library} OUTPUT_VARIABLE symbols
                        COMMAND_ERROR_IS_FATAL ANY)
        # The functions are the text symbols; __imp_ pointers and the like are the library's own.
        string(REGEX MATCHALL "[0-9a-fA-F]+ T [A-Za-z][A-Za-z0-9_]*" functions "${symbols}")
        list(TRANSFORM functions REPLACE "^[0-9a-fA-F]+ T " "")
        list(REMOVE_DUPLICATES functions)
        list(JOIN functions "\n" exports)
        file(WRITE ${folder}/${name}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
        execute_process(COMMAND ${HX_LLVM_DLLTOOL} -m i386:x86-64 -d ${folder}/${name}.def -l ${folder}/lib${name}.a
                        COMMAND_ERROR_IS_FATAL ANY)
        target_link_options(${target} PRIVATE -Wl,--delayload=${dll})
    endforeach()
    target_link_directories(${target} BEFORE PRIVATE ${folder})
endfunction()
