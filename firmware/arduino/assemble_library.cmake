# cmake -DLIBRARY=DIR -DZIP=FILE -DPARTS=DIR -DHEADERS=H;... -DEXAMPLES=DIR -DGENERATED=DIR
#       -DSKETCH_HEADERS=DIR/EXAMPLE/H;... -P assemble_library.cmake
# Makes the library folder afresh, so that nothing of an older build stays in
# it: PARTS' library.properties and lcdfont.h, the HEADERS under src/lcdfont/,
# each example of EXAMPLES with its SKETCH_HEADERS (made in
# GENERATED/EXAMPLE/). Then zips it with its files in order and dated as the
# sources (SOURCE_DATE_EPOCH), so that two builds give the same zip.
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
# The files alone, in order, with their mode and time set: Info-ZIP's zip
# without extra fields (-X, no owner or access times) and without folder
# entries (-D) then stores nothing else of the machine or the build's time.
find_program(ZIP_PROGRAM zip)
if(NOT ZIP_PROGRAM)
  message(FATAL_ERROR "zip is missing: install Debian's zip (.ci/setup build)")
endif()
file(GLOB_RECURSE files RELATIVE "${parent}" "${LIBRARY}/*")
list(SORT files)
file(CHMOD_RECURSE "${LIBRARY}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
string(TIMESTAMP stamp "%Y%m%d%H%M.%S" UTC)
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC touch -t "${stamp}" ${files}
                WORKING_DIRECTORY "${parent}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dating the files of ${LIBRARY} failed (${status})")
endif()
file(REMOVE "${ZIP}" "${ZIP}.part")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP_PROGRAM}" -X -D -q "${ZIP}.part" ${files}
                WORKING_DIRECTORY "${parent}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${ZIP}.part")
  message(FATAL_ERROR "zipping ${LIBRARY} failed (${status})")
endif()
file(RENAME "${ZIP}.part" "${ZIP}")
