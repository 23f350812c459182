# Run as a build step of the cross build (cmake -P): configures the host project once, builds it, and
# writes DEPFILE with every project file its objects were compiled from, so that the step runs again
# only when one of them changes. The outputs are touched: the step's own dependencies may be newer
# than programs the host build found up to date.
#   -DSOURCE_DIR= -DBINARY_DIR= -DSOURCE_ROOT= -DNINJA= -DDEPFILE= -DOUTPUTS=a;b
if(NOT EXISTS ${BINARY_DIR}/CMakeCache.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja
                            -DCMAKE_MAKE_PROGRAM=${NINJA} -DCMAKE_BUILD_TYPE= -DHX_SOURCE_ROOT=${SOURCE_ROOT}
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NINJA} -C ${BINARY_DIR} -t deps OUTPUT_VARIABLE deps COMMAND_ERROR_IS_FATAL ANY)

string(REPLACE "\n" ";" lines "${deps}")
set(inputs "")
foreach(line IN LISTS lines)
    string(STRIP "${line}" file)
    cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${BINARY_DIR} NORMALIZE)
    cmake_path(IS_PREFIX SOURCE_ROOT "${file}" NORMALIZE in_sources)
    cmake_path(IS_PREFIX BINARY_DIR "${file}" NORMALIZE generated)
    if(line MATCHES "^ " AND in_sources AND NOT generated)
        list(APPEND inputs "${file}")
    endif()
endforeach()
list(REMOVE_DUPLICATES inputs)
list(GET OUTPUTS 0 first_output)
list(JOIN inputs " \\\n  " listed)
file(WRITE ${DEPFILE} "${first_output}: \\\n  ${listed}\n")
file(TOUCH ${OUTPUTS})
