# GoogleTest from Debian's googletest sources, built in each tree with that tree's compiler.
set(HX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${HX_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(hx_gtest_main STATIC ${PROJECT_SOURCE_DIR}/tools/testing/TestMain.cpp
            ${PROJECT_SOURCE_DIR}/tools/testing/TempFolder.cpp ${PROJECT_SOURCE_DIR}/tools/testing/Mutations.cpp
            ${PROJECT_SOURCE_DIR}/tools/testing/TestPrinter.cpp)
target_link_libraries(hx_gtest_main PUBLIC GTest::gtest GTest::gmock)
target_include_directories(hx_gtest_main PUBLIC ${PROJECT_SOURCE_DIR})
hx_layer_target(hx_gtest_main)
