# Shared set-up of the fuzz projects, each configured on its own with clang by
# scripts/fuzz.sh. Include it right after project(); it sets quill_src to the
# source tree's src/ folder.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
get_filename_component(quill_src ${CMAKE_CURRENT_LIST_DIR}/../src ABSOLUTE)

# quill_fuzz_target(<name> SOURCES <sources under test...> [LIBS <libs...>]
#                   [DEFINITIONS <definitions...>])
# Builds the sources under test and the utilities (src/util/) with libFuzzer
# coverage and the address and undefined-behaviour sanitizers, then
# <name>_fuzz from <name>_fuzz.cpp and <name>_fuzz_seeds (which writes the
# starting inputs) from seeds.cpp.
function(quill_fuzz_target name)
  cmake_parse_arguments(QF "" "" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

  # A static library: the fuzz target links in only the utilities it uses.
  file(GLOB util_srcs CONFIGURE_DEPENDS ${quill_src}/util/*.cpp)
  add_library(${name}_fuzz_lib STATIC ${QF_SOURCES} ${util_srcs})
  target_include_directories(${name}_fuzz_lib PUBLIC ${quill_src})
  target_compile_definitions(${name}_fuzz_lib PRIVATE ${QF_DEFINITIONS})
  target_compile_options(${name}_fuzz_lib PUBLIC -Wall -Wextra -g ${sanitizers} -fsanitize=fuzzer-no-link)
  target_link_options(${name}_fuzz_lib PUBLIC ${sanitizers})
  target_link_libraries(${name}_fuzz_lib PUBLIC ${QF_LIBS})

  add_executable(${name}_fuzz ${name}_fuzz.cpp)
  target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name}_fuzz PRIVATE ${name}_fuzz_lib)

  add_executable(${name}_fuzz_seeds seeds.cpp)
  target_link_libraries(${name}_fuzz_seeds PRIVATE ${name}_fuzz_lib)
endfunction()
