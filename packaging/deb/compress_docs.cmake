# cpack pre-build script: in the Debian package the man pages and the
# changelog are compressed with gzip -9n (no name or time stamp inside, so the
# package is reproducible), as Debian's policy wants.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE docs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*.[1-9]"
                       "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
foreach(doc IN LISTS docs)
  execute_process(COMMAND gzip -9nf ${doc} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${doc} failed: ${status}")
  endif()
endforeach()
