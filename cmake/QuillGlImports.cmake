# cmake -DNM=<nm> -DDIR=<folder> -DARCHIVES=<archives, ;-separated> -P QuillGlImports.cmake
# Lists the GL functions (gl..., glX...) that the archives' objects import, into
# DIR/gl_imports.inc (one QUILL_TRACE_GL(name) a line, for
# tests/common/gl_trace_core.cpp) and DIR/gl_wrap.rsp (one --wrap=name a line,
# for the linker). A file whose contents stay the same is left untouched, so
# that nothing is compiled or linked again for it.
execute_process(COMMAND ${NM} -u ${ARCHIVES} OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} -u failed: ${errors}")
endif()
string(REGEX MATCHALL "U gl[A-Z][A-Za-z0-9_]*" imports "${symbols}")
list(TRANSFORM imports REPLACE "^U " "")
list(REMOVE_DUPLICATES imports)
list(SORT imports)

set(list "")
set(options "")
foreach(name ${imports})
  string(APPEND list "QUILL_TRACE_GL(${name})\n")
  string(APPEND options "--wrap=${name}\n")
endforeach()

function(write_if_changed file contents)
  file(WRITE ${file}.new "${contents}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()
write_if_changed(${DIR}/gl_imports.inc "${list}")
write_if_changed(${DIR}/gl_wrap.rsp "${options}")
