# cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=kName -P embed_text.cmake
# Writes a C++ source that holds INPUT's bytes as the array NAME, with a
# closing NUL, and its length as NAMESize. The file is written under a
# temporary name and renamed, so a failed step leaves no half source.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
# Sixteen bytes a line.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.part"
  "// Generated from ${name} by embed_text.cmake; do not edit.\n"
  "#include <cstddef>\n\n"
  "extern const char ${NAME}[] = {\n    ${bytes}0x00};\n"
  "extern const size_t ${NAME}Size = ${size};\n")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
