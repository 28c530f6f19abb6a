# The libraries that the Windows build makes from Debian's source packages
# (cmake/windows-libraries/pinned-versions) are of the upstream versions of
# the -dev packages that this Linux build links.
file(STRINGS ${PINNED} lines REGEX "^[^#]")
set(checked 0)
foreach(line IN LISTS lines)
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 source)
  list(GET fields 1 pinned)
  list(GET fields 2 devPackage)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${devPackage}
                  OUTPUT_VARIABLE linked RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${devPackage}, which the Linux build links, is not installed")
  endif()
  # The upstream version: no epoch, no Debian revision.
  foreach(version pinned linked)
    string(REGEX REPLACE "^[0-9]+:" "" ${version} "${${version}}")
    string(REGEX REPLACE "-[^-]*$" "" ${version} "${${version}}")
  endforeach()
  if(NOT pinned STREQUAL linked)
    message(FATAL_ERROR "${source}: the Windows build pins ${pinned}, the Linux build links ${devPackage} ${linked}")
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
if(NOT checked EQUAL 6)
  message(FATAL_ERROR "${PINNED} names ${checked} libraries, not the six of sheetkit")
endif()
