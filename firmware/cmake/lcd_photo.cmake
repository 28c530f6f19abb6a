# cmake -DSHEETKIT=... -DPIXBAKE=... -DPICTURE=IN -DRAW=FILE.raw -DOUTPUT=FILE.inc
#       -P lcd_photo.cmake -- PHOTO_OPTION...
# A picture to pixbake's text: sheetkit photo makes the raw file, whose size
# comes from the picture and is read from sheetkit's own report, then pixbake
# converts it. Each step removes its older output first and writes a new one
# only on success.
set(options)
set(inOptions FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(inOptions)
    list(APPEND options "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(inOptions TRUE)
  endif()
endforeach()

file(REMOVE "${RAW}" "${OUTPUT}" "${OUTPUT}.part")
foreach(file IN ITEMS "${RAW}" "${OUTPUT}")
  get_filename_component(folder "${file}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
endforeach()
execute_process(COMMAND "${SHEETKIT}" photo "${PICTURE}" "${RAW}" ${options}
                RESULT_VARIABLE status ERROR_VARIABLE report)
message("${report}")
if(NOT status EQUAL 0)
  file(REMOVE "${RAW}")
  message(FATAL_ERROR "sheetkit photo ${PICTURE} failed (${status}), so ${OUTPUT} was not written")
endif()
if(NOT report MATCHES ", ([0-9]+) x ([0-9]+): pixbake ")
  file(REMOVE "${RAW}")
  message(FATAL_ERROR "sheetkit photo did not report the photo's size")
endif()
set(width ${CMAKE_MATCH_1})
set(height ${CMAKE_MATCH_2})

execute_process(COMMAND "${PIXBAKE}" ${width} ${height} "${RAW}" OUTPUT_FILE "${OUTPUT}.part"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ "${OUTPUT}.part" text)
  file(REMOVE "${OUTPUT}.part")
  message("${text}")
  message(FATAL_ERROR "pixbake ${width} ${height} ${RAW} failed (${status}), so ${OUTPUT} was not written")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
