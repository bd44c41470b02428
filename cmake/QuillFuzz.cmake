# Shared set-up of the fuzz targets (cmake/fuzz/, configured on its own with
# clang by scripts/fuzz.sh). Include it right after project(); it sets
# quill_src to the source tree's src/ folder.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
get_filename_component(quill_src ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)
set(quill_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# quill_fuzz_library(<name> SOURCES <sources under test...> [LIBS <libs...>]
#                    [DEFINITIONS <definitions...>])
# Sources under test, built once with libFuzzer coverage and the address and
# undefined-behaviour sanitizers for every target that links them. A static
# library: a target links in only what it uses.
function(quill_fuzz_library name)
  cmake_parse_arguments(QF "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  add_library(${name} STATIC ${QF_SOURCES})
  target_include_directories(${name} PUBLIC ${quill_src})
  target_compile_definitions(${name} PRIVATE ${QF_DEFINITIONS})
  target_compile_options(${name} PUBLIC -Wall -Wextra -g ${quill_fuzz_sanitizers} -fsanitize=fuzzer-no-link)
  target_link_options(${name} PUBLIC ${quill_fuzz_sanitizers})
  target_link_libraries(${name} PUBLIC ${QF_LIBS})
endfunction()

# quill_fuzz_target(<name> LIBS <libraries under test...>)
# In the calling folder: <name>_fuzz from <name>_fuzz.cpp, and
# <name>_fuzz_seeds (which writes the starting inputs into the folder it is
# given) from seeds.cpp.
function(quill_fuzz_target name)
  cmake_parse_arguments(QF "" "" "LIBS" ${ARGN})
  add_executable(${name}_fuzz ${name}_fuzz.cpp)
  target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name}_fuzz PRIVATE ${QF_LIBS})

  add_executable(${name}_fuzz_seeds seeds.cpp)
  target_link_libraries(${name}_fuzz_seeds PRIVATE ${QF_LIBS})
endfunction()
