# The firmware side in the Windows zip, laid out as an installation is, so
# that the CMake package finds the programs and headers where it looks:
#   share/lcd-converters/include/lcdfont/  the drawing headers
#   share/lcd-converters/lcd.mk            make's rules (for make with a POSIX
#                                          shell: MSYS2's, Git for Windows')
#   share/lcd-converters/avr.cmake         the toolchain file for avr-gcc
#   lib/cmake/LcdConverters/               the CMake package
#   doc/lcdfont.txt, doc/lcd-build-rules.txt  their manuals as text
#   arduino/lcdfont.zip                    the Arduino library
set(lcdShare share/lcd-converters)
file(GLOB lcdHeaders CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/firmware/include/lcdfont/*.h)
install(FILES ${lcdHeaders} DESTINATION ${lcdShare}/include/lcdfont)
install(FILES ${PROJECT_SOURCE_DIR}/firmware/cmake/avr.cmake DESTINATION ${lcdShare})
install(FILES ${PROJECT_SOURCE_DIR}/firmware/cmake/LcdConvertersConfig.cmake
              ${PROJECT_SOURCE_DIR}/firmware/cmake/lcd_run_to_file.cmake
        DESTINATION lib/cmake/LcdConverters)

# lcd.mk finds the unpacked zip from its own place, two folders up, and names
# the programs with their .exe. A folder whose path holds a space, which make
# cannot take apart, is named with LCD_PREFIX instead.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/firmware/make/lcd.mk)
file(READ ${PROJECT_SOURCE_DIR}/firmware/make/lcd.mk text)
string(CONCAT prefixLines "# The unpacked zip: two folders above this file, unless LCD_PREFIX is set.\n"
  "ifeq ($(origin LCD_PREFIX),undefined)\n"
  "LCD_PREFIX := $(abspath $(dir $(lastword $(MAKEFILE_LIST)))../..)\n"
  "endif\n")
string(REPLACE "LCD_PREFIX ?= @LCD_PREFIX@\n" "${prefixLines}" text "${text}")
foreach(tool glyphrake pixbake sheetkit)
  string(REPLACE "$(LCD_PREFIX)/bin/${tool}\n" "$(LCD_PREFIX)/bin/${tool}.exe\n" text "${text}")
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/make/lcd.mk.new "${text}")
configure_file(${PROJECT_BINARY_DIR}/make/lcd.mk.new ${PROJECT_BINARY_DIR}/make/lcd.mk COPYONLY)
install(FILES ${PROJECT_BINARY_DIR}/make/lcd.mk DESTINATION ${lcdShare})

set(firmwareDocs)
foreach(page lcdfont.3 lcd-build-rules.7)
  get_filename_component(name ${page} NAME_WLE)
  set(text ${PROJECT_BINARY_DIR}/doc/${name}.txt)
  add_custom_command(OUTPUT ${text}
    COMMAND ${CMAKE_COMMAND} -DMAN_PAGE=${PROJECT_SOURCE_DIR}/man/${page} -DOUTPUT=${text}
            -P ${PROJECT_SOURCE_DIR}/cmake/render_man_page.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page} ${PROJECT_SOURCE_DIR}/cmake/render_man_page.cmake
    COMMENT "Rendering the man page ${page} as text" VERBATIM)
  list(APPEND firmwareDocs ${text})
endforeach()
add_custom_target(windows_firmware_docs ALL DEPENDS ${firmwareDocs})
install(FILES ${firmwareDocs} DESTINATION doc)

# The Arduino library's example headers are made by this build's sheetkit.exe,
# under wine, in a wine prefix of the build's own.
find_program(WINE64 wine64 PATHS /usr/lib/wine)
if(NOT WINE64)
  message(FATAL_ERROR "The Windows zip's Arduino library is made with sheetkit.exe under wine: "
                      "install wine64 (.ci/setup windows)")
endif()
set(LCDFONT_SKETCH_SHEETKIT ${CMAKE_COMMAND} -E env WINEPREFIX=${PROJECT_BINARY_DIR}/wine-prefix WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=
    ${WINE64} $<TARGET_FILE:sheetkit>)
# The prefix is made by the first run, alone, before the headers' runs.
set(winePrefixReady ${PROJECT_BINARY_DIR}/wine-prefix.ready)
add_custom_command(OUTPUT ${winePrefixReady}
  COMMAND ${LCDFONT_SKETCH_SHEETKIT} --help
  COMMAND ${CMAKE_COMMAND} -E touch ${winePrefixReady}
  DEPENDS sheetkit COMMENT "Making the wine prefix that runs sheetkit.exe" VERBATIM)
add_custom_target(wine_prefix DEPENDS ${winePrefixReady})
set(LCDFONT_SKETCH_DEPENDS wine_prefix)
add_subdirectory(${PROJECT_SOURCE_DIR}/firmware/arduino ${PROJECT_BINARY_DIR}/firmware/arduino)
