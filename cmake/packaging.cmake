# Packages made by cpack from whatever the install rules install.
#   Debian: .ci/build-deb (cpack -G DEB in a build for packaging)
set(CPACK_PACKAGE_NAME lcd-converters)
set(CPACK_PACKAGE_VENDOR "the LCD firmware tools team")
set(CPACK_PACKAGE_CONTACT "LCD firmware tools team <lcd-tools@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "font sheet and photo converters for graphics LCD firmware")
set(CPACK_PACKAGE_DESCRIPTION
    "glyphrake turns a hand-drawn font sheet into C++ source: a packed 1-bit
glyph bitmap, a column table in PROGMEM and a FONT object. pixbake turns a
raw 24-bit RGB photo into a list of RGB 3-3-2 bytes. sheetkit draws empty
sheets, converts them to and from PNG and text art, lints them and previews
what the converters wrote.")
set(CPACK_STRIP_FILES ON)
if(NOT WIN32)
  set(CPACK_GENERATOR DEB)
endif()

# Debian
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The changelog and copyright that Debian's policy asks for; the pre-build
# script compresses them and the man pages as the policy wants.
set(debianDoc share/doc/${CPACK_PACKAGE_NAME})
configure_file(${PROJECT_SOURCE_DIR}/packaging/deb/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/deb/copyright ${PROJECT_BINARY_DIR}/packaging/changelog
        DESTINATION ${debianDoc})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb/compress_docs.cmake)

include(CPack)
