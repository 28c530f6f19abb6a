# make's rules for the LCD converters: the font or picture a firmware uses
# turned into the text it includes. In a Makefile:
#
#   include /usr/share/lcd-converters/lcd.mk
#   CPPFLAGS += $(LCD_CPPFLAGS)              # -I for <lcdfont/font.h> ...
#   Sans11.inc: LCD_SIZE = 11
#   Sans11.inc: /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ; $(lcd-font)
#   photo.inc: LCD_FIT = 128x96
#   photo.inc: photo.jpg ; $(lcd-photo)
#
# or, where the output takes the input's base name, the pattern rules below
# alone (DejaVuSans.inc from DejaVuSans.ttf, found in the current folder or
# on VPATH). A font is a font file (.ttf, .otf, .ttc, .bdf, .pcf, .pcf.gz),
# drawn by sheetkit import and kept as lcd_sheets/NAME/NAME.txt beside the
# output, or a sheet (.txt, .png, .raw); a photo is a picture (.jpg, .jpeg,
# .png) sized by sheetkit photo, or a raw file. A .png or .raw is taken for a
# photo when LCD_FIT or LCD_PHOTO_SIZE is set, else for a sheet.
#
# An output named .h is a header to include as it is (an Arduino sketch's):
# for a font file, the font or font set behind an include guard, written by
# sheetkit import in one step; for a picture, its array in PROGMEM and PHOTO
# g_photoNAME (sheetkit photo OUT.h). A sheet or a raw photo makes the
# converters' text (.inc). Give a header a rule of its own, as
# photo.h: photo.jpg ; $(lcd-photo).
#
# Options, as make variables (target-specific for one output):
#   LCD_SIZE       the font's em height in pixels (import's --size; this and
#                  the next three for font files, a sheet goes without them)
#   LCD_HINTING    auto, font or none          LCD_SPACING   advance or ink
#   LCD_PUT        CODE=U+XXXX ... (import's --put, each)
#   LCD_CHARS      characters beyond ASCII for a font set (import's --chars)
#   LCD_CHARS_FILE a UTF-8 file of them (--chars-file; name it as a
#                  prerequisite too, so that a change remakes the output)
#   LCD_RANGE      U+XXXX-U+YYYY ... (--range, each); with any of these three
#                  the output is a font set: every page's text, the map and
#                  FONTSET g_fontsetNAME, in one step
#   LCD_STRICT     set to make a character the font lacks fail the build
#                  (--strict; a font set's)
#   LCD_MODE       proportional (default) or mono
#   LCD_COMPACT    set to make a compact font (import's --compact, in one
#                  step: COMPACT_FONT g_fontNAME); LCD_BPP its bits a pixel,
#                  1 (default), 2 or 4; LCD_KERNING set for the font's
#                  kerning pairs (--kerning)
#   LCD_FIT        WxH, the largest size within (photo's --fit)
#   LCD_PHOTO_SIZE WxH, exactly (photo's --size; a raw photo's size)
#   LCD_CROP       set to crop to LCD_PHOTO_SIZE's aspect first
#   LCD_DITHER     floyd-steinberg, ordered or none
#   LCD_BACKGROUND #RRGGBB under transparent pixels
#   LCD_DEPENDENTS what is built from the outputs (firmware.elf): it goes
#                  when a conversion runs
#
# LCD_CHARS reaches sheetkit as it is, whatever it holds (quotes, $, `...`),
# also from $(shell cat strings.txt); so does LCD_CHARS_FILE's name.
#
# Every step writes its output only when it succeeds and removes an older one
# first, so a failed conversion leaves nothing behind and runs again next
# time; the tools' error lines appear in make's output. Paths may hold
# spaces in LCD_PREFIX and the tools' variables (make's own file names
# cannot).
LCD_PREFIX ?= @LCD_PREFIX@
GLYPHRAKE ?= $(LCD_PREFIX)/bin/glyphrake
PIXBAKE ?= $(LCD_PREFIX)/bin/pixbake
SHEETKIT ?= $(LCD_PREFIX)/bin/sheetkit
LCD_INCLUDE_DIR ?= $(LCD_PREFIX)/share/lcd-converters/include
LCD_CPPFLAGS = -I"$(LCD_INCLUDE_DIR)"
LCD_MODE ?= proportional

# A recipe that fails takes its half-made target with it.
.DELETE_ON_ERROR:

# $(call lcd_writes,FILE,COMMAND): COMMAND writes FILE itself. FILE is $@
# or an earlier step's, from which $@ is made: $@ goes too, with whatever was
# built from it.
lcd_writes = rm -f "$(1)" "$@" $(LCD_DEPENDENTS) && mkdir -p "$(dir $(1))" && \
  { $(2) || { rm -f "$(1)"; exit 1; }; }
# $(call lcd_to_file,FILE,COMMAND): COMMAND's standard output becomes FILE.
# glyphrake and pixbake print their errors there: shown, then the step fails.
lcd_to_file = rm -f "$(1)" "$(1).part" $(LCD_DEPENDENTS) && mkdir -p "$(dir $(1))" && \
  { $(2) >"$(1).part" || { cat "$(1).part"; rm -f "$(1).part"; exit 1; }; } && mv "$(1).part" "$(1)"

# $(call lcd_quote,TEXT): TEXT as one shell word that the shell takes as it is.
lcd_quote = '$(subst ','\'',$(1))'

lcd_name = $(basename $(notdir $@))
lcd_work = $(dir $@)lcd_sheets/$(lcd_name)
lcd_is_sheet = $(filter %.txt %.png %.TXT %.PNG,$<)
lcd_is_raw = $(filter %.raw %.RAW,$<)
lcd_import_options = $(if $(LCD_SIZE),--size $(LCD_SIZE)) $(if $(LCD_HINTING),--hinting $(LCD_HINTING)) \
  $(if $(LCD_SPACING),--spacing $(LCD_SPACING)) $(foreach put,$(LCD_PUT),--put $(put))
lcd_photo_options = $(if $(LCD_FIT),--fit $(LCD_FIT)) $(if $(LCD_PHOTO_SIZE),--size $(LCD_PHOTO_SIZE)) \
  $(if $(LCD_CROP),--crop) $(if $(LCD_DITHER),--dither $(LCD_DITHER)) \
  $(if $(LCD_BACKGROUND),--background "$(LCD_BACKGROUND)")

# The raw sheet that glyphrake reads, named as the font is to be: a sheet's
# own name, or the output's for a font file.
lcd_font_raw = $(if $(lcd_is_raw),$<,$(lcd_work)/$(if $(lcd_is_sheet),$(basename $(notdir $<)),$(lcd_name)).raw)

lcd_set_options = $(if $(LCD_CHARS),--chars $(call lcd_quote,$(LCD_CHARS))) \
  $(if $(LCD_CHARS_FILE),--chars-file $(call lcd_quote,$(LCD_CHARS_FILE))) \
  $(foreach range,$(LCD_RANGE),--range $(range)) $(if $(LCD_STRICT),--strict)
lcd_is_set = $(strip $(LCD_CHARS)$(LCD_CHARS_FILE)$(LCD_RANGE))
lcd_is_header = $(filter %.h %.H,$@)
lcd_is_compact = $(strip $(LCD_COMPACT))
lcd_compact_options = $(if $(lcd_is_compact),--compact $(if $(LCD_BPP),--bpp $(LCD_BPP)) \
  $(if $(LCD_KERNING),--kerning))
# A set, a header or a compact font: sheetkit import writes $@ in one step.
lcd_is_one_step = $(lcd_is_set)$(lcd_is_header)$(lcd_is_compact)

# $@ from the font or sheet $<; a font set or a header in one step.
define lcd-font
$(if $(and $(lcd_is_header),$(lcd_is_sheet)$(lcd_is_raw)),$(error $@: a header is made from a font file and a sheet's output is glyphrake's text (.inc)))
$(if $(and $(lcd_is_compact),$(lcd_is_sheet)$(lcd_is_raw)),$(error $@: a compact font is made from a font file, not a sheet))
$(if $(lcd_is_one_step),$(call lcd_writes,$@,"$(SHEETKIT)" import "$<" "$@" $(lcd_import_options) $(lcd_set_options) $(lcd_compact_options) $(if $(lcd_is_set)$(lcd_is_compact),,--mode $(LCD_MODE))))
$(if $(lcd_is_one_step)$(lcd_is_raw),,$(if $(lcd_is_sheet),,$(call lcd_writes,$(lcd_work)/$(lcd_name).txt,"$(SHEETKIT)" import "$<" "$(lcd_work)/$(lcd_name).txt" $(lcd_import_options))))
$(if $(lcd_is_one_step)$(lcd_is_raw),,$(call lcd_writes,$(lcd_font_raw),"$(SHEETKIT)" convert "$(if $(lcd_is_sheet),$<,$(lcd_work)/$(lcd_name).txt)" "$(lcd_font_raw)"))
$(if $(lcd_is_one_step),,$(call lcd_to_file,$@,"$(GLYPHRAKE)" "$(lcd_font_raw)" $(LCD_MODE)))
endef

# $@ from the picture or raw photo $<; sheetkit photo writes pixbake's text
# for a picture, sized as the picture says.
define lcd-photo
$(if $(and $(lcd_is_raw),$(filter %.h %.H,$@)),$(error $@: a header is made from a picture (.jpg .jpeg .png) and a raw photo's output is pixbake's text (.inc)))
$(if $(lcd_is_raw),$(call lcd_to_file,$@,"$(PIXBAKE)" $(subst x, ,$(LCD_PHOTO_SIZE)) "$<"),\
$(call lcd_writes,$@,"$(SHEETKIT)" photo "$<" "$@" $(lcd_photo_options)))
endef

lcd_photo_or_font = $(if $(LCD_FIT)$(LCD_PHOTO_SIZE),$(lcd-photo),$(lcd-font))

%.inc: %.ttf ; $(lcd-font)
%.inc: %.otf ; $(lcd-font)
%.inc: %.ttc ; $(lcd-font)
%.inc: %.bdf ; $(lcd-font)
%.inc: %.pcf ; $(lcd-font)
%.inc: %.pcf.gz ; $(lcd-font)
%.inc: %.txt ; $(lcd-font)
%.inc: %.jpg ; $(lcd-photo)
%.inc: %.jpeg ; $(lcd-photo)
%.inc: %.png ; $(lcd_photo_or_font)
%.inc: %.raw ; $(lcd_photo_or_font)
