# find_package(LcdConverters): the installed glyphrake, pixbake and sheetkit,
# the drawing headers (<lcdfont/font.h> ...) as the target
# LcdConverters::lcdfont, and build rules that turn the font or picture a
# user has into the text a firmware includes:
#
#   lcd_add_font(<target> <font> [SIZE <px>] [HINTING auto|font|none]
#                [SPACING advance|ink] [PUT <code>=U+XXXX ...]
#                [CHARS <text>] [CHARS_FILE <file>] [RANGE <U+XXXX-U+YYYY> ...]
#                [STRICT] [MODE mono|proportional] [COMPACT [BPP 1|2|4] [KERNING]]
#                [OUTPUT <file>])
#   lcd_add_photo(<target> <picture> (FIT <W>x<H> | SIZE <W>x<H> [CROP])
#                 [DITHER floyd-steinberg|ordered|none] [BACKGROUND #RRGGBB]
#                 [OUTPUT <file>])
#   lcd_add_photo(<target> <raw> <width> <height> [OUTPUT <file>])
#
# A font is a sheet (.raw for glyphrake, or .png or .txt, made .raw with
# sheetkit convert) or a font file (.ttf, .otf, .ttc, .bdf, .pcf, .pcf.gz)
# that sheetkit import draws as a sheet first, options as for import; the
# sheet it drew stays beside the output, in lcd_sheets/<name>/<name>.txt. A
# picture (.png, .jpg, .jpeg) is sized by sheetkit photo, which writes
# pixbake's text for it: the photo's size comes from the picture. The font's name in the code (g_font<name>) is the sheet's
# base name, or for a font file the output's.
#
# CHARS, CHARS_FILE and RANGE (a font file's, as for import's --chars,
# --chars-file and --range) make a font set of those characters beyond ASCII
# in one step: the output holds every page's glyphrake text, the map and
# FONTSET g_fontset<name> (see lcdfont/fontset.h). CHARS reaches import as
# it is written, ';' and brackets included. With STRICT a character the font
# lacks fails the build (import's --strict) instead of a note in the log.
#
# COMPACT makes a font file a compact font (import's --compact, BPP its
# --bpp, KERNING its --kerning) in one step: COMPACT_FONT g_font<name> (g_fontset<name> with CHARS,
# CHARS_FILE or RANGE; see lcdfont/compact.h), each glyph its ink's box with
# its own advance. It takes no sheet, no MODE mono, SPACING or PUT.
#
# A path with a ';' (font, CHARS_FILE, picture, OUTPUT) is refused when the
# project is configured: CMake splits a build rule's files there.
#
# An OUTPUT ending in .h is a header to include as it is (an Arduino sketch's),
# with <name> the header's base name: for a font file, the font or font set
# behind an include guard, written by sheetkit import in one step; for a
# picture, the photo's array in PROGMEM and PHOTO g_photo<name> (sheetkit
# photo OUT.h). A sheet or a raw photo makes the converters' text (.inc).
#
# OUTPUT defaults to <name>.inc in the current build folder, where <name> is
# the sheet's, the picture's or the font file's base name (with SIZE after a
# font file's); a relative OUTPUT is taken from there. The target gets the
# output's folder and the headers on its include path and is built after the
# output. One output is made by one rule, which every target naming it
# shares.
#
# Each step writes its output only when it succeeds and removes an older one
# first, with the rule's final output and the targets built from it: a failed
# conversion leaves no output and no firmware made from an older one, shows
# the tools' error lines in the build log and runs again on the next build.
if(CMAKE_VERSION VERSION_LESS 3.14)
  message(FATAL_ERROR "LcdConverters needs CMake 3.14 or later")
endif()
include_guard(GLOBAL)

get_filename_component(_lcdPrefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
# The Windows zip's programs end in .exe.
set(_lcdExe "")
if(CMAKE_HOST_WIN32)
  set(_lcdExe ".exe")
endif()
set(LcdConverters_GLYPHRAKE "${_lcdPrefix}/bin/glyphrake${_lcdExe}")
set(LcdConverters_PIXBAKE "${_lcdPrefix}/bin/pixbake${_lcdExe}")
set(LcdConverters_SHEETKIT "${_lcdPrefix}/bin/sheetkit${_lcdExe}")
# A folder of their own: adding it to a cross compile's include path brings
# in nothing else.
set(LcdConverters_INCLUDE_DIR "${_lcdPrefix}/share/lcd-converters/include")
set(LcdConverters_AVR_TOOLCHAIN "${_lcdPrefix}/share/lcd-converters/avr.cmake")
set(_lcdRunToFile "${CMAKE_CURRENT_LIST_DIR}/lcd_run_to_file.cmake")
unset(_lcdPrefix)
unset(_lcdExe)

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

# lcd_add_font's options that sheetkit import takes, each with import's
# option: one value, or a list that repeats the option.
set(_lcdImportOneValue SIZE --size HINTING --hinting SPACING --spacing)
set(_lcdImportLists PUT --put)
# The values a word option takes, checked when the project is configured.
set(_lcdChoices_HINTING auto font none)
set(_lcdChoices_SPACING advance ink)
set(_lcdChoices_MODE mono proportional)
set(_lcdChoices_DITHER floyd-steinberg ordered none)

# Fails the configure step when input is missing, unless a rule of the
# build makes it.
function(_lcd_require_input function path)
  get_source_file_property(generated "${path}" GENERATED)
  if(NOT EXISTS "${path}" AND NOT generated)
    message(FATAL_ERROR "${function}: ${path} does not exist")
  endif()
endfunction()

# Fails the configure step when a path holds a ';': CMake splits a build
# rule's inputs and outputs there, whatever the quoting.
function(_lcd_require_plain_path function what path)
  if(path MATCHES ";")
    message(FATAL_ERROR "${function}: the ${what} ${path} has a ';' in its path, which a CMake build rule "
                        "cannot name; move or rename it")
  endif()
endfunction()

# Appends each further argument to the list var, written so that CMake's lists
# keep it whole whatever it holds ('@', '\\', '[', ']' and ';' as @a, @b,
# @l, @r and @s); lcd_run_to_file.cmake gives the program the text itself.
function(_lcd_append var)
  set(list ${${var}})
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 1 ${last})
    set(arg "${ARGV${i}}")
    string(REPLACE "@" "@a" arg "${arg}")
    string(REPLACE "\\" "@b" arg "${arg}")
    string(REPLACE "[" "@l" arg "${arg}")
    string(REPLACE "]" "@r" arg "${arg}")
    string(REPLACE ";" "@s" arg "${arg}")
    list(APPEND list "${arg}")
  endforeach()
  set(${var} ${list} PARENT_SCOPE)
endfunction()

# Keys of an option table (every other item).
function(_lcd_keys var table)
  set(keys)
  list(LENGTH table n)
  math(EXPR last "${n} - 2")
  foreach(i RANGE 0 ${last} 2)
    list(GET table ${i} key)
    list(APPEND keys ${key})
  endforeach()
  set(${var} ${keys} PARENT_SCOPE)
endfunction()

# Fails the configure step when an option of function holds a value not
# among its choices.
function(_lcd_check_choice function option value)
  if(NOT "${value}" STREQUAL "" AND DEFINED _lcdChoices_${option})
    if(NOT "${value}" IN_LIST _lcdChoices_${option})
      list(JOIN _lcdChoices_${option} ", " choices)
      message(FATAL_ERROR "${function}: ${option} is one of ${choices}, not \"${value}\"")
    endif()
  endif()
endfunction()

# The absolute path of a file named relative to the build folder.
function(_lcd_output_path var file)
  get_filename_component(path "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  set(${var} "${path}" PARENT_SCOPE)
endfunction()

# Whether the rule for output was made already. With the same recipe it is
# shared; another recipe for the same file is a mistake in the project.
function(_lcd_known_rule var function output recipe)
  get_property(known GLOBAL PROPERTY "_lcd_rule:${output}" SET)
  if(known)
    get_property(knownRecipe GLOBAL PROPERTY "_lcd_rule:${output}")
    if(NOT knownRecipe STREQUAL recipe)
      message(FATAL_ERROR "${function}: ${output} is made by an earlier rule from other input or options; "
                          "give this one another OUTPUT")
    endif()
  else()
    set_property(GLOBAL PROPERTY "_lcd_rule:${output}" "${recipe}")
  endif()
  set(${var} ${known} PARENT_SCOPE)
endfunction()

# The target that makes output, named after its place in the build tree.
function(_lcd_rule_target var output)
  file(RELATIVE_PATH relative "${CMAKE_BINARY_DIR}" "${output}")
  string(MAKE_C_IDENTIFIER "lcd_${relative}" name)
  set(${var} ${name} PARENT_SCOPE)
endfunction()

# The rule's custom commands drive a target of their own, which every target
# naming the output depends on: a custom command shared by several targets
# would run once for each of them, at the same time under make -j. The
# output's folder goes on the target's include path.
function(_lcd_attach target output)
  _lcd_rule_target(ruleTarget "${output}")
  if(NOT TARGET ${ruleTarget})
    add_custom_target(${ruleTarget} DEPENDS "${output}")
  endif()
  add_dependencies(${target} ${ruleTarget})
  set_property(TARGET ${ruleTarget} APPEND PROPERTY LcdConverters_DEPENDENTS "$<TARGET_FILE:${target}>")
  get_filename_component(dir "${output}" DIRECTORY)
  target_include_directories(${target} PRIVATE "${dir}")
  target_link_libraries(${target} PRIVATE LcdConverters::lcdfont)
  set_property(TARGET ${target} APPEND PROPERTY LcdConverters_OUTPUTS "${output}")
endfunction()

# The files that go when a step of the rule for output runs: those of the
# targets built from it, known once every target has named it.
function(_lcd_dependents var output)
  _lcd_rule_target(ruleTarget "${output}")
  set(${var} "$<GENEX_EVAL:$<TARGET_PROPERTY:${ruleTarget},LcdConverters_DEPENDENTS>>" PARENT_SCOPE)
endfunction()

# A custom command for one step of the rule for final: its output written by
# the program (WRITES) or taken from its standard output. When it runs, final
# and the targets built from it go too. COMMAND is a list made by
# _lcd_append.
function(_lcd_step output final writes comment)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "" "COMMAND;DEPENDS")
  _lcd_dependents(stale "${final}")
  if(NOT output STREQUAL final)
    set(stale "${final};${stale}")
  endif()
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${output}" -DWRITES=${writes} "-DSTALE=${stale}" -DESCAPED=ON
            -P "${_lcdRunToFile}" -- ${arg_COMMAND}
    DEPENDS ${arg_DEPENDS} "${_lcdRunToFile}"
    COMMENT "${comment}" VERBATIM)
endfunction()

function(lcd_add_font target font)
  _lcd_keys(oneValue "${_lcdImportOneValue}")
  _lcd_keys(lists "${_lcdImportLists}")
  cmake_parse_arguments(PARSE_ARGV 2 arg "STRICT;COMPACT;KERNING" "MODE;OUTPUT;CHARS;CHARS_FILE;BPP;${oneValue}"
                        "${lists};RANGE")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lcd_add_font: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_MODE)
    set(arg_MODE proportional)
  endif()
  foreach(option IN LISTS oneValue ITEMS MODE)
    _lcd_check_choice(lcd_add_font ${option} "${arg_${option}}")
  endforeach()

  get_filename_component(font "${font}" ABSOLUTE)
  _lcd_require_plain_path(lcd_add_font font "${font}")
  _lcd_require_input(lcd_add_font "${font}")
  get_filename_component(fileName "${font}" NAME)
  string(TOLOWER "${fileName}" lowerName)
  get_filename_component(name "${font}" NAME_WLE)
  if(lowerName MATCHES "\\.pcf\\.gz$")
    get_filename_component(name "${name}" NAME_WLE)
  endif()
  set(fSheet FALSE)
  if(lowerName MATCHES "\\.(raw|png|txt)$")
    set(fSheet TRUE)
    set(kind ${CMAKE_MATCH_1})
  elseif(NOT lowerName MATCHES "\\.(ttf|otf|ttc|otc|bdf|pcf|pcf\\.gz)$")
    message(FATAL_ERROR "lcd_add_font: ${font} is neither a sheet (.raw, .png, .txt) nor a font file "
                        "(.ttf, .otf, .ttc, .bdf, .pcf, .pcf.gz)")
  endif()

  set(importArgs)
  set(table ${_lcdImportOneValue} ${_lcdImportLists})
  list(LENGTH table n)
  math(EXPR last "${n} - 2")
  foreach(i RANGE 0 ${last} 2)
    list(GET table ${i} option)
    math(EXPR j "${i} + 1")
    list(GET table ${j} flag)
    foreach(value IN LISTS arg_${option})
      _lcd_append(importArgs ${flag} "${value}")
    endforeach()
  endforeach()
  if(fSheet AND importArgs)
    message(FATAL_ERROR "lcd_add_font: ${fileName} is a sheet; SIZE, HINTING, SPACING and PUT are for font files")
  endif()

  # A font set: the characters asked for beyond ASCII.
  set(setArgs)
  set(setDepends)
  if(DEFINED arg_CHARS)
    _lcd_append(setArgs --chars "${arg_CHARS}")
  endif()
  if(arg_CHARS_FILE)
    get_filename_component(charsFile "${arg_CHARS_FILE}" ABSOLUTE)
    _lcd_require_plain_path(lcd_add_font CHARS_FILE "${charsFile}")
    _lcd_require_input(lcd_add_font "${charsFile}")
    _lcd_append(setArgs --chars-file "${charsFile}")
    list(APPEND setDepends "${charsFile}")
  endif()
  foreach(range IN LISTS arg_RANGE)
    _lcd_append(setArgs --range "${range}")
  endforeach()
  if(setArgs AND fSheet)
    message(FATAL_ERROR "lcd_add_font: ${fileName} is a sheet; CHARS, CHARS_FILE and RANGE are for font files")
  endif()
  if(setArgs AND (arg_PUT OR NOT arg_MODE STREQUAL "proportional"))
    message(FATAL_ERROR "lcd_add_font: a font set (CHARS, CHARS_FILE, RANGE) takes neither PUT nor MODE mono")
  endif()
  # A compact font, in one import step.
  set(compactArgs)
  if(DEFINED arg_BPP AND NOT arg_COMPACT)
    message(FATAL_ERROR "lcd_add_font: BPP goes with COMPACT")
  endif()
  if(arg_KERNING AND NOT arg_COMPACT)
    message(FATAL_ERROR "lcd_add_font: KERNING goes with COMPACT")
  endif()
  if(arg_COMPACT)
    if(fSheet)
      message(FATAL_ERROR "lcd_add_font: ${fileName} is a sheet; COMPACT is for font files")
    endif()
    if(arg_SPACING OR arg_PUT OR NOT arg_MODE STREQUAL "proportional")
      message(FATAL_ERROR "lcd_add_font: COMPACT takes neither MODE mono, SPACING nor PUT")
    endif()
    _lcd_append(compactArgs --compact)
    if(DEFINED arg_BPP)
      if(NOT arg_BPP MATCHES "^[124]$")
        message(FATAL_ERROR "lcd_add_font: BPP takes 1, 2 or 4, not \"${arg_BPP}\"")
      endif()
      _lcd_append(compactArgs --bpp ${arg_BPP})
    endif()
    if(arg_KERNING)
      _lcd_append(compactArgs --kerning)
    endif()
  endif()
  if(arg_STRICT AND NOT setArgs)
    message(FATAL_ERROR "lcd_add_font: STRICT goes with a font set (CHARS, CHARS_FILE, RANGE)")
  elseif(arg_STRICT)
    _lcd_append(setArgs --strict)
  endif()

  if(NOT arg_OUTPUT)
    set(arg_OUTPUT "${name}${arg_SIZE}.inc")
  endif()
  _lcd_output_path(output "${arg_OUTPUT}")
  _lcd_require_plain_path(lcd_add_font OUTPUT "${output}")
  get_filename_component(outputName "${output}" NAME_WLE)
  get_filename_component(outputDir "${output}" DIRECTORY)
  # The intermediate sheets in a folder of the output's own, under the name
  # that glyphrake gives the font.
  set(work "${outputDir}/lcd_sheets/${outputName}")

  set(fHeader FALSE)
  if(output MATCHES "\\.[hH]$")
    set(fHeader TRUE)
    if(fSheet)
      message(FATAL_ERROR "lcd_add_font: ${arg_OUTPUT}: a header is made from a font file; "
                          "a sheet's OUTPUT is glyphrake's text (.inc)")
    endif()
  endif()

  _lcd_known_rule(known lcd_add_font "${output}" "${font};${arg_MODE};${importArgs};${setArgs};${compactArgs}")
  if(NOT known AND compactArgs)
    # sheetkit import writes the compact font, as text or as a header.
    _lcd_append(command "${LcdConverters_SHEETKIT}" import "${font}" "${output}")
    _lcd_step("${output}" "${output}" ON "Importing compact font ${outputName} from ${fileName}"
      COMMAND ${command} ${importArgs} ${setArgs} ${compactArgs}
      DEPENDS "${font}" ${setDepends} "${LcdConverters_SHEETKIT}")
  elseif(NOT known AND fHeader)
    # sheetkit import writes the header, a font's or a set's, itself.
    _lcd_append(command "${LcdConverters_SHEETKIT}" import "${font}" "${output}")
    if(NOT setArgs)
      _lcd_append(command --mode ${arg_MODE})
    endif()
    _lcd_step("${output}" "${output}" ON "Importing font ${outputName} from ${fileName}"
      COMMAND ${command} ${importArgs} ${setArgs}
      DEPENDS "${font}" ${setDepends} "${LcdConverters_SHEETKIT}")
  elseif(NOT known AND setArgs)
    # sheetkit import writes every page's text and the set itself, the names
    # taken from the output's.
    _lcd_append(command "${LcdConverters_SHEETKIT}" import "${font}" "${output}")
    _lcd_step("${output}" "${output}" ON "Importing font set ${outputName} from ${fileName}"
      COMMAND ${command} ${importArgs} ${setArgs}
      DEPENDS "${font}" ${setDepends} "${LcdConverters_SHEETKIT}")
  elseif(NOT known)
    if(fSheet AND kind STREQUAL "raw")
      set(raw "${font}")
    elseif(fSheet)
      set(raw "${work}/${name}.raw")
      _lcd_append(command "${LcdConverters_SHEETKIT}" convert "${font}" "${raw}")
      _lcd_step("${raw}" "${output}" ON "Converting font sheet ${fileName} for glyphrake" COMMAND ${command}
        DEPENDS "${font}" "${LcdConverters_SHEETKIT}")
    else()
      set(sheet "${work}/${outputName}.txt")
      set(raw "${work}/${outputName}.raw")
      _lcd_append(importCommand "${LcdConverters_SHEETKIT}" import "${font}" "${sheet}")
      _lcd_step("${sheet}" "${output}" ON "Drawing a sheet from ${fileName}"
        COMMAND ${importCommand} ${importArgs}
        DEPENDS "${font}" "${LcdConverters_SHEETKIT}")
      _lcd_append(command "${LcdConverters_SHEETKIT}" convert "${sheet}" "${raw}")
      _lcd_step("${raw}" "${output}" ON "Converting the sheet of ${fileName} for glyphrake" COMMAND ${command}
        DEPENDS "${sheet}" "${LcdConverters_SHEETKIT}")
    endif()
    set(command)
    _lcd_append(command "${LcdConverters_GLYPHRAKE}" "${raw}" ${arg_MODE})
    _lcd_step("${output}" "${output}" OFF "Converting font ${outputName} (${arg_MODE})" COMMAND ${command}
      DEPENDS "${raw}" "${LcdConverters_GLYPHRAKE}")
  endif()
  _lcd_attach(${target} "${output}")
endfunction()

function(lcd_add_photo target picture)
  get_filename_component(picture "${picture}" ABSOLUTE)
  _lcd_require_plain_path(lcd_add_photo picture "${picture}")
  _lcd_require_input(lcd_add_photo "${picture}")
  get_filename_component(fileName "${picture}" NAME)
  get_filename_component(name "${picture}" NAME_WLE)
  string(TOLOWER "${fileName}" lowerName)

  if(lowerName MATCHES "\\.raw$")
    # A raw file and its size, for pixbake as it is.
    cmake_parse_arguments(PARSE_ARGV 4 arg "" "OUTPUT" "")
    if(ARGC LESS 4 OR arg_UNPARSED_ARGUMENTS)
      message(FATAL_ERROR "lcd_add_photo: a raw photo takes its width and height: "
                          "lcd_add_photo(<target> <raw> <width> <height> [OUTPUT <file>])")
    endif()
    set(width ${ARGV2})
    set(height ${ARGV3})
    if(NOT arg_OUTPUT)
      set(arg_OUTPUT "${name}.inc")
    endif()
    if(arg_OUTPUT MATCHES "\\.[hH]$")
      message(FATAL_ERROR "lcd_add_photo: ${arg_OUTPUT}: a header is made from a picture (.png, .jpg, .jpeg); "
                          "a raw photo's OUTPUT is pixbake's text (.inc)")
    endif()
    _lcd_output_path(output "${arg_OUTPUT}")
    _lcd_require_plain_path(lcd_add_photo OUTPUT "${output}")
    _lcd_known_rule(known lcd_add_photo "${output}" "${picture};${width};${height}")
    if(NOT known)
      _lcd_append(command "${LcdConverters_PIXBAKE}" "${width}" "${height}" "${picture}")
      _lcd_step("${output}" "${output}" OFF "Converting photo ${name} (${width} x ${height})" COMMAND ${command}
        DEPENDS "${picture}" "${LcdConverters_PIXBAKE}")
    endif()
    _lcd_attach(${target} "${output}")
    return()
  endif()

  if(NOT lowerName MATCHES "\\.(png|jpg|jpeg)$")
    message(FATAL_ERROR "lcd_add_photo: ${picture} is neither a picture (.png, .jpg, .jpeg) nor a raw photo (.raw)")
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "CROP" "FIT;SIZE;DITHER;BACKGROUND;OUTPUT" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lcd_add_photo: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if((arg_FIT AND arg_SIZE) OR (NOT arg_FIT AND NOT arg_SIZE))
    message(FATAL_ERROR "lcd_add_photo: give the photo's size as FIT <W>x<H> or SIZE <W>x<H>, one of them")
  endif()
  if(arg_CROP AND NOT arg_SIZE)
    message(FATAL_ERROR "lcd_add_photo: CROP goes with SIZE")
  endif()
  _lcd_check_choice(lcd_add_photo DITHER "${arg_DITHER}")
  set(photoArgs)
  if(arg_FIT)
    _lcd_append(photoArgs --fit "${arg_FIT}")
  else()
    _lcd_append(photoArgs --size "${arg_SIZE}")
  endif()
  if(arg_CROP)
    list(APPEND photoArgs --crop)
  endif()
  if(arg_DITHER)
    _lcd_append(photoArgs --dither "${arg_DITHER}")
  endif()
  if(arg_BACKGROUND)
    _lcd_append(photoArgs --background "${arg_BACKGROUND}")
  endif()

  if(NOT arg_OUTPUT)
    set(arg_OUTPUT "${name}.inc")
  endif()
  _lcd_output_path(output "${arg_OUTPUT}")
  _lcd_require_plain_path(lcd_add_photo OUTPUT "${output}")
  _lcd_known_rule(known lcd_add_photo "${output}" "${picture};${photoArgs}")
  if(NOT known)
    # sheetkit photo writes pixbake's text itself, sized as the picture says.
    _lcd_append(command "${LcdConverters_SHEETKIT}" photo "${picture}" "${output}")
    _lcd_step("${output}" "${output}" ON "Converting photo ${fileName}" COMMAND ${command} ${photoArgs}
      DEPENDS "${picture}" "${LcdConverters_SHEETKIT}")
  endif()
  _lcd_attach(${target} "${output}")
endfunction()
