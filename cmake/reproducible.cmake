# The debug information and any __FILE__ name the source and build folders;
# mapped to "." and "build", two builds of the same sources in two folders
# (with the same SOURCE_DATE_EPOCH, which sets __DATE__ and __TIME__) give
# byte-identical programs. The build folder is mapped last, so that it wins
# where it lies inside the source folder.
#
# Sanitizer and fuzz builds are never shipped: they keep the full paths, so
# that their stack traces name every source file where it is.
if(BUILD_FUZZERS OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  return()
endif()
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
