# cmake -DOUTPUT=FILE -P run_to_file.cmake -- PROGRAM ARG...
# Runs PROGRAM with its standard output going to FILE. FILE appears only when
# the program succeeds, so a failed conversion never leaves a half-written
# file that the next build would take for done.
set(command)
set(inCommand FALSE)
foreach(i RANGE ${CMAKE_ARGC})
  if(inCommand)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(inCommand TRUE)
  endif()
endforeach()

execute_process(COMMAND ${command} OUTPUT_FILE "${OUTPUT}.part" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ "${OUTPUT}.part" text)
  file(REMOVE "${OUTPUT}.part")
  message(FATAL_ERROR "${command} failed (${status}):\n${text}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
