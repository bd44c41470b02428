# glm supplies the vector and matrix types of util/vec.hpp, which the headers
# of every subsystem include: without it the build would fail deep inside, so
# say so before anything is built. Defines the target glm::glm.
find_package(glm CONFIG QUIET)
if(NOT glm_FOUND)
  message(FATAL_ERROR "glm not found: install the Debian package libglm-dev (scripts/setup.sh does)")
endif()
