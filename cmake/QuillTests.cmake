# quill_add_tests(<name> LIBS <libs...>)
# Every *_test.cpp in the calling folder goes into <name>_tests (no display needed);
# every *_gltest.cpp goes into <name>_gltests, labelled "gl", run under Xvfb.
function(quill_add_tests name)
  cmake_parse_arguments(QT "" "" "LIBS" ${ARGN})
  file(GLOB pure_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB gl_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_gltest.cpp)
  if(pure_srcs)
    add_executable(${name}_tests ${pure_srcs})
    target_link_libraries(${name}_tests PRIVATE ${QT_LIBS} GTest::gtest_main GTest::gmock)
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS pure
      DISCOVERY_TIMEOUT 60)
  endif()
  if(gl_srcs)
    add_executable(${name}_gltests ${gl_srcs})
    target_link_libraries(${name}_gltests PRIVATE ${QT_LIBS} GTest::gtest_main GTest::gmock)
    set_target_properties(${name}_gltests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
    gtest_discover_tests(${name}_gltests
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES LABELS gl
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
