# cmake -DOUTPUT=FILE [-DWRITES=ON] [-DSTALE=LATER] [-DESCAPED=ON] -P lcd_run_to_file.cmake -- PROGRAM ARG...
# One step of a conversion rule. Runs PROGRAM with its standard output going
# to FILE, or, with WRITES=ON, lets PROGRAM write FILE itself (sheetkit writes
# a temporary file and renames it on success). Either way FILE is there only
# when the program succeeds: a step that runs is remaking FILE, so an older
# one is removed first, and a failed run leaves none that the next build
# would take for done. LATER, the files made from FILE (the rule's last
# output, the firmware built from it), are stale too: they go as well. The
# program's error lines go into the build log.
#
# ESCAPED=ON: the build rules wrote each ARG with '@', '\\', '[', ']' and ';'
# as @a, @b, @l, @r and @s, so that any text went through CMake's lists in
# one piece; the program gets it back as it was.
set(_lcdUnescaped_s ";")
set(_lcdUnescaped_l "[")
set(_lcdUnescaped_r "]")
set(_lcdUnescaped_b "\\")

# The program and its arguments, each a bracket argument, which CMake takes as
# it is: no splitting at ';', no square brackets held together, no escapes.
set(call "")
set(shown "")
set(inCommand FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  set(arg "${CMAKE_ARGV${i}}")
  if(inCommand)
    if(ESCAPED)
      foreach(code s l r b)
        string(REPLACE "@${code}" "${_lcdUnescaped_${code}}" arg "${arg}")
      endforeach()
      string(REPLACE "@a" "@" arg "${arg}")
    endif()
    set(equals "")
    while(arg MATCHES "]${equals}]" OR arg MATCHES "]${equals}$")
      string(APPEND equals "=")
    endwhile()
    # The newline after the opening bracket is dropped; one the argument starts with stays.
    string(APPEND call " [${equals}[\n${arg}]${equals}]")
    string(APPEND shown " ${arg}")
  elseif(arg STREQUAL "--")
    set(inCommand TRUE)
  endif()
endforeach()
string(SUBSTRING "${shown}" 1 -1 shown)

# Runs the program, its standard output to the file named by the variable
# outputFile if it is set; the exit status in status.
macro(_lcd_execute)
  set(code "${OUTPUT}.run.cmake")
  set(redirect "")
  if(DEFINED outputFile)
    set(redirect "OUTPUT_FILE \"\${outputFile}\"")
  endif()
  file(WRITE "${code}" "execute_process(COMMAND${call} ${redirect} RESULT_VARIABLE status)\n")
  include("${code}")
  file(REMOVE "${code}")
endmacro()

set(part "${OUTPUT}.part")
file(REMOVE "${OUTPUT}" "${part}" ${STALE})
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
if(WRITES)
  _lcd_execute()
  if(NOT status EQUAL 0)
    file(REMOVE "${OUTPUT}")
    message(FATAL_ERROR "${shown} failed (${status}), so ${OUTPUT} was not written")
  endif()
  if(NOT EXISTS "${OUTPUT}")
    message(FATAL_ERROR "${shown} did not write ${OUTPUT}")
  endif()
  return()
endif()

set(outputFile "${part}")
_lcd_execute()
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
