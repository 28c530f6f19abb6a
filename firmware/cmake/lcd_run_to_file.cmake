# cmake -DOUTPUT=FILE -P lcd_run_to_file.cmake -- PROGRAM ARG...
# Runs PROGRAM with its standard output going to FILE. FILE appears only when
# the program succeeds, so a failed conversion never leaves a half-written
# file that the next build would take for done; the program's text (where
# glyphrake and pixbake print their errors) goes into the build log instead.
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

set(part "${OUTPUT}.part")
execute_process(COMMAND ${command} OUTPUT_FILE "${part}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  set(text "")
  if(EXISTS "${part}")
    file(READ "${part}" text)
  endif()
  file(REMOVE "${part}" "${OUTPUT}")
  list(JOIN command " " shown)
  # The text as the program wrote it, then the verdict.
  message("${text}")
  message(FATAL_ERROR "${shown} failed (${status}), so ${OUTPUT} was not written")
endif()
file(RENAME "${part}" "${OUTPUT}")
