# cpack pre-build script: in the Debian package the man pages, the changelog
# and the guides of more than 4 kB are compressed with gzip -9n (no name or
# time stamp inside, so the package is reproducible), as Debian's policy
# wants; the example firmware stays as it is, to be copied and built.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE docs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*.[1-9]"
                       "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
file(GLOB guides "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/*.md"
                 "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/docs/*.md")
foreach(guide IN LISTS guides)
  file(SIZE "${guide}" size)
  if(size GREATER 4096)
    list(APPEND docs "${guide}")
  endif()
endforeach()
foreach(doc IN LISTS docs)
  execute_process(COMMAND gzip -9nf ${doc} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${doc} failed: ${status}")
  endif()
endforeach()
