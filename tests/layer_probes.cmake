# Builds each probe target of PROBES ("target:allowed" or "target:refused") in BUILD_DIR and
# fails unless every allowed one compiles and every refused one does not.
set(failures "")
foreach(probe IN LISTS PROBES)
  string(REPLACE ":" ";" parts "${probe}")
  list(GET parts 0 target)
  list(GET parts 1 verdict)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(verdict STREQUAL "allowed" AND NOT result EQUAL 0)
    string(APPEND failures "  ${target}: an allowed include does not compile\n")
  elseif(verdict STREQUAL "refused" AND result EQUAL 0)
    string(APPEND failures "  ${target}: a forbidden include compiles\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "Layer include probes:\n${failures}")
endif()
