# The Windows build (cross-compiled with cmake/mingw-w64-x86_64.cmake):
# glyphrake.exe and pixbake.exe, their man pages as text, a README, and a
# zip of them made by CPack (cmake --build DIR --target package).
#
# sheetkit is not built: Debian ships no MinGW build of libpng (nor of
# FreeType or libjpeg), only of zlib, and sheetkit reads and writes PNG.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
# Every program starts at wmain, which takes the command line as UTF-16.
add_link_options(-municode)

add_subdirectory(common)
add_subdirectory(glyphrake)
add_subdirectory(pixbake)

# The zip holds bin\ (the programs), doc\ (the man pages as text) and README.txt.
set(windowsDocs)
foreach(tool glyphrake pixbake)
  set(text ${PROJECT_BINARY_DIR}/doc/${tool}.txt)
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DMAN_PAGE=${PROJECT_SOURCE_DIR}/man/${tool}.1 -DOUTPUT=${text}
            -P ${PROJECT_SOURCE_DIR}/cmake/render_man_page.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${tool}.1 ${PROJECT_SOURCE_DIR}/cmake/render_man_page.cmake
    COMMENT "Rendering the man page of ${tool} as text" VERBATIM)
  list(APPEND windowsDocs ${text})
endforeach()
add_custom_target(windows_docs ALL DEPENDS ${windowsDocs})

# README.txt with Windows line ends, made again when its source changes.
set(readme ${PROJECT_BINARY_DIR}/README.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/windows-readme.txt)
file(READ ${PROJECT_SOURCE_DIR}/cmake/windows-readme.txt readmeText)
string(REPLACE "\n" "\r\n" readmeText "${readmeText}")
file(WRITE ${readme}.new "${readmeText}")
configure_file(${readme}.new ${readme} COPYONLY)

install(FILES ${readme} DESTINATION .)
install(FILES ${windowsDocs} DESTINATION doc)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME lcd-converters)
set(CPACK_PACKAGE_FILE_NAME lcd-converters-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "glyphrake and pixbake for Windows")
include(CPack)
