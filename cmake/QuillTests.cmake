# quill_add_tests(<name> LIBS <libs...>)
# Every *_test.cpp in the calling folder goes into <name>_tests (no display needed,
# label "pure"); every *_gltest.cpp goes into <name>_gltests (label "gl", run
# under Xvfb).
#
# Each test program is one CTest entry and one process: a process per test
# would repeat the program's start-up (and for the display tests the window
# and the shaders) hundreds of times. The GoogleTest headers and full debug
# information are most of the work of compiling a test source, so the sources
# compile in batches of eight, with line tables only and, outside a Debug
# build, light optimisation; the code under test keeps the build's own flags.
function(quill_add_tests name)
  cmake_parse_arguments(QT "" "" "LIBS" ${ARGN})
  file(GLOB pure_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB gl_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_gltest.cpp)
  if(pure_srcs)
    quill_test_program(${name}_tests pure SOURCES ${pure_srcs} LIBS ${QT_LIBS} GTest::gtest_main GTest::gmock)
    add_dependencies(pure_tests ${name}_tests)
  endif()
  if(gl_srcs)
    quill_test_program(${name}_gltests gl SOURCES ${gl_srcs} LIBS ${QT_LIBS} GTest::gtest_main GTest::gmock)
  endif()
endfunction()

# quill_test_program(<target> <label> SOURCES <sources...> LIBS <libs...> [TIMEOUT <s>])
# A GoogleTest program in tests/bin/, run as one CTest entry named <target>
# from the calling folder's build folder.
function(quill_test_program target label)
  cmake_parse_arguments(QP "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${QP_SOURCES})
  target_link_libraries(${target} PRIVATE ${QP_LIBS})
  target_compile_options(${target} PRIVATE -g1 $<$<NOT:$<CONFIG:Debug>>:-O1>)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Scratch files go to a folder of the program's own in this build, so two
  # builds (or two programs) that run at once never share a file name.
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/scratch/${target})
  file(MAKE_DIRECTORY ${scratch})
  set_tests_properties(${target} PROPERTIES LABELS ${label} ENVIRONMENT "TEST_TMPDIR=${scratch}/")
  if(QP_TIMEOUT)
    set_tests_properties(${target} PROPERTIES TIMEOUT ${QP_TIMEOUT})
  endif()
endfunction()

# Every program that the tests without a display run, so that a build of this
# target is enough for "ctest -L pure".
add_custom_target(pure_tests)

# quill_trace_core_gl(<target>)
# Links every GL function that the test program's libraries import through a
# recording stand-in of tests/common/gl_trace_core.cpp, so that a GlTrace
# (tests/common/gl_trace.hpp) sees each GL call the code under test makes. The
# functions are read from the libraries (nm -u) whenever one of them is built
# again, into the list the stand-ins are made from and the linker's --wrap
# options; a call that code gains is traced from the next build on. The test
# program's own sources are not read: a GL function only they call stays
# untraced.
function(quill_trace_core_gl target)
  if(NOT CMAKE_NM)
    message(FATAL_ERROR "quill_trace_core_gl needs nm (binutils)")
  endif()
  quill_linked_static_libraries(${target} libraries)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_gl_imports)
  set(archives "")
  foreach(library ${libraries})
    list(APPEND archives $<TARGET_FILE:${library}>)
  endforeach()
  add_custom_command(OUTPUT ${dir}/gl_imports.inc ${dir}/gl_wrap.rsp
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDIR=${dir} "-DARCHIVES=${archives}"
      -P ${PROJECT_SOURCE_DIR}/cmake/QuillGlImports.cmake
    DEPENDS ${libraries} ${PROJECT_SOURCE_DIR}/cmake/QuillGlImports.cmake
    COMMENT "Listing the GL functions ${target} traces" VERBATIM)
  set(source ${PROJECT_SOURCE_DIR}/tests/common/gl_trace_core.cpp)
  target_sources(${target} PRIVATE ${source} ${dir}/gl_imports.inc ${dir}/gl_wrap.rsp)
  # Alone: GL/glx.h brings X11's macros.
  set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES
    SKIP_UNITY_BUILD_INCLUSION ON INCLUDE_DIRECTORIES ${dir})
  target_link_options(${target} PRIVATE LINKER:@${dir}/gl_wrap.rsp)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${dir}/gl_wrap.rsp)
endfunction()

# quill_linked_static_libraries(<target> <variable>)
# The static libraries of this build that <target> links, directly or through
# the libraries it links.
function(quill_linked_static_libraries target variable)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(passed ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link ${direct} ${passed})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        list(APPEND seen ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(libraries "")
  foreach(link ${seen})
    get_target_property(type ${link} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND libraries ${link})
    endif()
  endforeach()
  set(${variable} ${libraries} PARENT_SCOPE)
endfunction()
