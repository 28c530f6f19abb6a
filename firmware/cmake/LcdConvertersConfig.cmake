# find_package(LcdConverters): the installed glyphrake, pixbake and sheetkit,
# the reference drawing header <lcdfont/font.h>, and build rules that turn a
# font sheet or a photo into the text a firmware takes in.
#
#   lcd_add_font(<target> <sheet> [MODE mono|proportional] [OUTPUT <file>])
#   lcd_add_photo(<target> <raw> <width> <height> [OUTPUT <file>])
#
# A sheet may be .raw (glyphrake's input), .png or .txt (made .raw with
# sheetkit convert first). OUTPUT defaults to the sheet's or photo's base name
# with .inc in the current build folder; a relative OUTPUT is taken from
# there. The target gets the output's folder and <lcdfont/font.h> on its
# include path, and is built after the output; call the rules in the folder
# whose CMakeLists.txt makes the target.
#
# Each conversion writes a temporary file and renames it only when the
# converter succeeds: a failed run leaves no output (an older one is
# removed), shows the converter's error text in the build log and runs again
# on the next build.
if(CMAKE_VERSION VERSION_LESS 3.14)
  message(FATAL_ERROR "LcdConverters needs CMake 3.14 or later")
endif()
include_guard(GLOBAL)

get_filename_component(_lcdPrefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(LcdConverters_GLYPHRAKE "${_lcdPrefix}/bin/glyphrake")
set(LcdConverters_PIXBAKE "${_lcdPrefix}/bin/pixbake")
set(LcdConverters_SHEETKIT "${_lcdPrefix}/bin/sheetkit")
set(LcdConverters_INCLUDE_DIR "${_lcdPrefix}/include")
set(_lcdRunToFile "${CMAKE_CURRENT_LIST_DIR}/lcd_run_to_file.cmake")
unset(_lcdPrefix)

foreach(_lcdFile IN ITEMS "${LcdConverters_GLYPHRAKE}" "${LcdConverters_PIXBAKE}" "${LcdConverters_SHEETKIT}"
                          "${LcdConverters_INCLUDE_DIR}/lcdfont/font.h")
  if(NOT EXISTS "${_lcdFile}")
    set(LcdConverters_FOUND FALSE)
    set(LcdConverters_NOT_FOUND_MESSAGE "${_lcdFile} is missing from the installation")
    return()
  endif()
endforeach()
unset(_lcdFile)

if(NOT TARGET LcdConverters::lcdfont)
  add_library(LcdConverters::lcdfont INTERFACE IMPORTED)
  # The header needs C++11; avr-g++ 5.4 compiles C++98 unless told otherwise.
  set_target_properties(LcdConverters::lcdfont PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LcdConverters_INCLUDE_DIR}"
    INTERFACE_COMPILE_FEATURES cxx_std_11)
endif()

# The absolute path of a file named relative to the build folder.
function(_lcd_output_path var file)
  get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(${var} "${path}" PARENT_SCOPE)
endfunction()

# The output becomes a source of the target, so it is made before the target
# compiles, and its folder goes on the target's include path.
function(_lcd_attach target output)
  get_filename_component(dir "${output}" DIRECTORY)
  target_sources(${target} PRIVATE "${output}")
  target_include_directories(${target} PRIVATE "${dir}")
  target_link_libraries(${target} PRIVATE LcdConverters::lcdfont)
endfunction()

function(lcd_add_font target sheet)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MODE;OUTPUT" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lcd_add_font: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_MODE)
    set(arg_MODE proportional)
  endif()
  if(NOT arg_MODE MATCHES "^(mono|proportional)$")
    message(FATAL_ERROR "lcd_add_font: MODE is mono or proportional, not \"${arg_MODE}\"")
  endif()
  get_filename_component(sheet "${sheet}" ABSOLUTE)
  get_filename_component(name "${sheet}" NAME_WLE)
  get_filename_component(extension "${sheet}" LAST_EXT)
  string(TOLOWER "${extension}" extension)
  if(NOT arg_OUTPUT)
    set(arg_OUTPUT "${name}.inc")
  endif()
  _lcd_output_path(output "${arg_OUTPUT}")

  if(extension STREQUAL ".raw")
    set(raw "${sheet}")
  elseif(extension STREQUAL ".png" OR extension STREQUAL ".txt")
    # In a folder of its own, under the sheet's name, which names the font.
    set(raw "${CMAKE_CURRENT_BINARY_DIR}/lcd_sheets/${target}/${name}.raw")
    get_filename_component(rawDir "${raw}" DIRECTORY)
    file(MAKE_DIRECTORY "${rawDir}")
    add_custom_command(OUTPUT "${raw}"
      COMMAND "${LcdConverters_SHEETKIT}" convert "${sheet}" "${raw}"
      DEPENDS "${sheet}" "${LcdConverters_SHEETKIT}"
      COMMENT "Converting font sheet ${name}${extension} for glyphrake" VERBATIM)
  else()
    message(FATAL_ERROR "lcd_add_font: the sheet ${sheet} must end in .raw, .png or .txt")
  endif()

  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${output}" -P "${_lcdRunToFile}"
            -- "${LcdConverters_GLYPHRAKE}" "${raw}" ${arg_MODE}
    DEPENDS "${raw}" "${LcdConverters_GLYPHRAKE}" "${_lcdRunToFile}"
    COMMENT "Converting font ${name} (${arg_MODE})" VERBATIM)
  _lcd_attach(${target} "${output}")
endfunction()

function(lcd_add_photo target raw width height)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "OUTPUT" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lcd_add_photo: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  get_filename_component(raw "${raw}" ABSOLUTE)
  get_filename_component(name "${raw}" NAME_WLE)
  if(NOT arg_OUTPUT)
    set(arg_OUTPUT "${name}.inc")
  endif()
  _lcd_output_path(output "${arg_OUTPUT}")
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${output}" -P "${_lcdRunToFile}"
            -- "${LcdConverters_PIXBAKE}" ${width} ${height} "${raw}"
    DEPENDS "${raw}" "${LcdConverters_PIXBAKE}" "${_lcdRunToFile}"
    COMMENT "Converting photo ${name} (${width} x ${height})" VERBATIM)
  _lcd_attach(${target} "${output}")
endfunction()
