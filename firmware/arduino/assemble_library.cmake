# cmake -DLIBRARY=DIR -DZIP=FILE -DPARTS=DIR -DHEADERS=H;... -DEXAMPLES=DIR -DGENERATED=DIR
#       -DSKETCH_HEADERS=DIR/EXAMPLE/H;... -P assemble_library.cmake
# Makes the library folder afresh, so that nothing of an older build stays in
# it: PARTS' library.properties and lcdfont.h, the HEADERS under src/lcdfont/,
# each example of EXAMPLES with its SKETCH_HEADERS (made in
# GENERATED/EXAMPLE/). Then zips it with
# its files in order and dated as the sources (SOURCE_DATE_EPOCH), so that two
# builds give the same zip.
file(REMOVE_RECURSE "${LIBRARY}")
file(MAKE_DIRECTORY "${LIBRARY}/src/lcdfont")
file(COPY "${PARTS}/library.properties" DESTINATION "${LIBRARY}")
file(COPY "${PARTS}/lcdfont.h" DESTINATION "${LIBRARY}/src")
file(COPY ${HEADERS} DESTINATION "${LIBRARY}/src/lcdfont")
file(COPY "${EXAMPLES}" DESTINATION "${LIBRARY}")
foreach(header IN LISTS SKETCH_HEADERS)
  file(RELATIVE_PATH relative "${GENERATED}" "${header}")
  get_filename_component(example "${relative}" DIRECTORY)
  file(COPY "${header}" DESTINATION "${LIBRARY}/examples/${example}")
endforeach()

get_filename_component(parent "${LIBRARY}" DIRECTORY)
# The files alone: tar would take a folder's files a second time, in the
# order the file system gives them.
file(GLOB_RECURSE files RELATIVE "${parent}" "${LIBRARY}/*")
list(SORT files)
string(TIMESTAMP date "%Y-%m-%d %H:%M:%S" UTC)
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}.part" --format=zip "--mtime=${date} UTC" -- ${files}
                WORKING_DIRECTORY "${parent}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zipping ${LIBRARY} failed (${status})")
endif()
file(RENAME "${ZIP}.part" "${ZIP}")
