# cmake -DOUTPUT=FILE [-DWRITES=ON] [-DSTALE=LATER] -P lcd_run_to_file.cmake -- PROGRAM ARG...
# One step of a conversion rule. Runs PROGRAM with its standard output going
# to FILE, or, with WRITES=ON, lets PROGRAM write FILE itself (sheetkit writes
# a temporary file and renames it on success). Either way FILE is there only
# when the program succeeds: a step that runs is remaking FILE, so an older
# one is removed first, and a failed run leaves none that the next build
# would take for done. LATER, the files made from FILE (the rule's last
# output, the firmware built from it), are stale too: they go as well. The
# program's error lines go into the build log.
set(command)
set(inCommand FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(inCommand)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(inCommand TRUE)
  endif()
endforeach()

list(JOIN command " " shown)
set(part "${OUTPUT}.part")
file(REMOVE "${OUTPUT}" "${part}" ${STALE})
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
if(WRITES)
  execute_process(COMMAND ${command} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${shown} failed (${status}), so ${OUTPUT} was not written")
  endif()
  if(NOT EXISTS "${OUTPUT}")
    message(FATAL_ERROR "${shown} did not write ${OUTPUT}")
  endif()
  return()
endif()

execute_process(COMMAND ${command} OUTPUT_FILE "${part}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  set(text "")
  if(EXISTS "${part}")
    file(READ "${part}" text)
  endif()
  file(REMOVE "${part}")
  # The text as the program wrote it (glyphrake and pixbake print their
  # errors where the output would have gone), then the verdict.
  message("${text}")
  message(FATAL_ERROR "${shown} failed (${status}), so ${OUTPUT} was not written")
endif()
file(RENAME "${part}" "${OUTPUT}")
