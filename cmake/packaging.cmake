# Packages made by cpack from whatever the install rules install.
#   Debian: .ci/build-deb (cpack -G DEB in a build for packaging)
set(CPACK_PACKAGE_NAME lcd-converters)
set(CPACK_PACKAGE_VENDOR "the LCD firmware tools team")
set(CPACK_PACKAGE_CONTACT "LCD firmware tools team <lcd-tools@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "font sheet and photo converters for graphics LCD firmware")
set(CPACK_PACKAGE_DESCRIPTION
    "glyphrake turns a hand-drawn font sheet into C++ source: a packed 1-bit
glyph bitmap, a column table in PROGMEM and a FONT object. pixbake turns a
raw 24-bit RGB photo into a list of RGB 3-3-2 bytes. sheetkit works around
them with seven commands: template draws an empty sheet, convert turns a
sheet to and from PNG and text art, preview draws what the converters wrote,
lint checks a sheet, chart labels its cells, import draws a sheet from a
TrueType, OpenType, BDF or PCF font, and photo sizes a PNG or JPEG for the
LCD; import and photo can also write the converters' text in one step.
For firmware builds it brings the drawing header, CMake functions and make
rules that turn a font file or a picture into the firmware's source, an
avr-gcc toolchain file, and lcd-panel-sim, which runs a firmware on simavr
with the colour panel on its pins and writes the screen its glass shows.")
set(CPACK_STRIP_FILES ON)
if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
endif()

# Debian
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the firmware side's example builds with: avr-gcc, the font it names
# and the simulator it runs on.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gcc-avr, avr-libc, binutils-avr, cmake | make, fonts-dejavu-core, simavr")
# The changelog and copyright that Debian's policy asks for; the pre-build
# script compresses them and the man pages as the policy wants.
set(debianDoc share/doc/${CPACK_PACKAGE_NAME})
configure_file(${PROJECT_SOURCE_DIR}/packaging/deb/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/deb/copyright ${PROJECT_BINARY_DIR}/packaging/changelog
        DESTINATION ${debianDoc})
# The README and the guides in the tree's layout, with the pictures they show,
# so that their links lead to what they name; man/ leads to the man pages of
# section 1, which the README and the tutorial link. The example firmware, a
# project to copy whole and build.
file(GLOB guides CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${debianDoc})
install(FILES ${guides} DESTINATION ${debianDoc}/docs)
file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.png)
install(FILES ${pictures} DESTINATION ${debianDoc}/examples)
file(GLOB hintingPictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/hinting/*.png)
install(FILES ${hintingPictures} DESTINATION ${debianDoc}/examples/hinting)
file(CREATE_LINK ../../man/man1 ${PROJECT_BINARY_DIR}/packaging/man SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/man DESTINATION ${debianDoc})
file(GLOB exampleFirmware CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/firmware/*)
install(FILES ${exampleFirmware} DESTINATION ${debianDoc}/examples/firmware)
install(FILES ${PROJECT_SOURCE_DIR}/examples/Sans11.txt DESTINATION ${debianDoc}/examples)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb/compress_docs.cmake)

include(CPack)
