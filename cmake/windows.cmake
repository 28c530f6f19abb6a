# The Windows build (cross-compiled with cmake/mingw-w64-x86_64.cmake):
# glyphrake.exe, pixbake.exe and sheetkit.exe, their man pages as text, a
# README and the samples it walks through, and a zip of them made by CPack
# (cmake --build DIR --target package).
#
# sheetkit's libraries are built first, at configure time, from Debian's own
# source packages (cmake/windows-libraries/build), and kept in the build
# folder for the next configure.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)
# Every program starts at wmain, which takes the command line as UTF-16.
add_link_options(-municode)

set(WINDOWS_LIBRARIES_JOBS 4 CACHE STRING "Parallel jobs for building sheetkit's libraries")
set(windowsLibraries ${PROJECT_SOURCE_DIR}/cmake/windows-libraries)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${windowsLibraries}/build ${windowsLibraries}/pinned-versions)
message(STATUS "sheetkit's libraries: from Debian's source packages in ${windowsLibraries}/pinned-versions")
execute_process(COMMAND ${windowsLibraries}/build ${PROJECT_BINARY_DIR}/windows-libraries ${CMAKE_C_COMPILER}
                        ${CMAKE_CXX_COMPILER} ${WINDOWS_LIBRARIES_JOBS}
                RESULT_VARIABLE status OUTPUT_VARIABLE librariesPrefix ERROR_VARIABLE librariesErrors
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  string(REGEX REPLACE ".*\n([^\n]+)\n?$" "\\1" failure "\n${librariesErrors}")
  message(FATAL_ERROR "${failure}")
endif()
message(STATUS "sheetkit's libraries: ${librariesPrefix}")
# Only these are found, not the MinGW libraries Debian ships (its zlib).
set(CMAKE_FIND_ROOT_PATH ${librariesPrefix})
set(ENV{PKG_CONFIG_LIBDIR} ${librariesPrefix}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
# The static FreeType needs libpng and zlib after it.
find_package(Freetype REQUIRED)
set_property(TARGET Freetype::Freetype APPEND PROPERTY INTERFACE_LINK_LIBRARIES PNG::PNG ZLIB::ZLIB)
# stb_image_resize is one header, the same for every target: Debian's
# libstb-dev's, copied to a folder of its own (not /usr/include, which holds
# the Linux C library's headers).
find_file(stbResize stb/stb_image_resize.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
configure_file(${stbResize} ${PROJECT_BINARY_DIR}/stb/stb/stb_image_resize.h COPYONLY)
set(STB_INCLUDE_DIR ${PROJECT_BINARY_DIR}/stb CACHE PATH "stb_image_resize.h's folder" FORCE)

add_subdirectory(common)
add_subdirectory(glyphrake)
add_subdirectory(pixbake)
add_subdirectory(sheetkit)

# The zip holds bin\ (the programs), doc\ (the man pages as text), samples\
# (what README.txt walks through) and README.txt.
set(windowsDocs)
foreach(tool glyphrake pixbake sheetkit)
  set(text ${PROJECT_BINARY_DIR}/doc/${tool}.txt)
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DMAN_PAGE=${PROJECT_SOURCE_DIR}/man/${tool}.1 -DOUTPUT=${text}
            -P ${PROJECT_SOURCE_DIR}/cmake/render_man_page.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${tool}.1 ${PROJECT_SOURCE_DIR}/cmake/render_man_page.cmake
    COMMENT "Rendering the man page of ${tool} as text" VERBATIM)
  list(APPEND windowsDocs ${text})
endforeach()
add_custom_target(windows_docs ALL DEPENDS ${windowsDocs})

# Text files with Windows line ends, made again when their sources change:
# README.txt and the sample sheets' text art, as Notepad shows them.
function(windows_text source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(READ ${source} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output}.new "${text}")
  configure_file(${output}.new ${output} COPYONLY)
endfunction()
set(readme ${PROJECT_BINARY_DIR}/README.txt)
windows_text(${PROJECT_SOURCE_DIR}/cmake/windows-readme.txt ${readme})
set(samples)
foreach(sheet Sans11 Fixed5x7)
  windows_text(${PROJECT_SOURCE_DIR}/examples/${sheet}.txt ${PROJECT_BINARY_DIR}/samples/${sheet}.txt)
  list(APPEND samples ${PROJECT_BINARY_DIR}/samples/${sheet}.txt)
endforeach()

install(FILES ${readme} DESTINATION .)
install(FILES ${windowsDocs} DESTINATION doc)
install(FILES ${samples} ${PROJECT_SOURCE_DIR}/examples/rose.png ${PROJECT_SOURCE_DIR}/examples/rose-turned.jpg
        DESTINATION samples)

# The firmware side: the headers, the build rules, their manuals, the Arduino library.
include(cmake/windows_firmware.cmake)

set(CPACK_GENERATOR ZIP)
# The zip's programs without their symbols and debug information (sheetkit.exe
# a fifth of its size); the build tree keeps them whole for debugging.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_NAME lcd-converters)
set(CPACK_PACKAGE_FILE_NAME lcd-converters-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "glyphrake, pixbake and sheetkit for Windows")
include(CPack)
