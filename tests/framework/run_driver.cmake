# Runs the framework driver once and checks its exit status and output.
#   -DDRIVER=<exe> -DARGS=<a|b|c> -DENV=<VAR=value|--unset=VAR>
#   -DSTATUS=<n> -DSTDOUT=<exact text> -DSTDERR_MATCH=<regex> -DSTDERR_REJECT=<regex>
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" env "${ENV}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env} ${DRIVER} ${args}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 60)
message(STATUS "status: ${status}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}")
endif()
if(DEFINED STDOUT)
  string(REPLACE "\\n" "\n" expected "${STDOUT}")
  if(NOT "${out}" STREQUAL "${expected}")
    message(FATAL_ERROR "standard output differs from the expected text:\n${expected}")
  endif()
endif()
if(DEFINED STDERR_MATCH AND NOT err MATCHES "${STDERR_MATCH}")
  message(FATAL_ERROR "standard error does not match ${STDERR_MATCH}")
endif()
if(DEFINED STDERR_REJECT AND err MATCHES "${STDERR_REJECT}")
  message(FATAL_ERROR "standard error matches ${STDERR_REJECT}")
endif()
