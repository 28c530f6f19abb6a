# A toolchain file for Debian's avr-gcc (packages gcc-avr, avr-libc,
# binutils-avr), for any AVR that avr-libc knows:
#
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=/usr/share/lcd-converters/avr.cmake \
#         -DAVR_MCU=atmega328p -DAVR_F_CPU=16000000 -DCMAKE_BUILD_TYPE=MinSizeRel
#
# AVR_MCU is avr-gcc's -mmcu; AVR_F_CPU, the clock in Hz, becomes the F_CPU
# that avr-libc's <util/delay.h> and baud rate macros read. Both go into the
# compile and link flags when a build folder is first configured: choose them
# in a new build folder. Code and data that nothing calls are dropped at link
# time (-ffunction-sections, -fdata-sections, --gc-sections).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)

set(AVR_MCU atmega328p CACHE STRING "AVR device, as avr-gcc's -mmcu names it")
set(AVR_F_CPU 16000000 CACHE STRING "AVR clock in Hz (F_CPU)")
# The compiler checks build their own projects, which see these too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES AVR_MCU AVR_F_CPU)
if(NOT AVR_F_CPU MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "AVR_F_CPU is the clock in Hz, a whole number, not \"${AVR_F_CPU}\"")
endif()

# On the PATH unless named with -DCMAKE_C_COMPILER=... and -DCMAKE_CXX_COMPILER=...
if(NOT CMAKE_C_COMPILER)
  set(CMAKE_C_COMPILER avr-gcc)
endif()
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_CXX_COMPILER avr-g++)
endif()
set(CMAKE_ASM_COMPILER "${CMAKE_C_COMPILER}")

set(_avrFlags "-mmcu=${AVR_MCU} -DF_CPU=${AVR_F_CPU}UL -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_INIT "${_avrFlags}")
set(CMAKE_CXX_FLAGS_INIT "${_avrFlags}")
set(CMAKE_ASM_FLAGS_INIT "-mmcu=${AVR_MCU}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mmcu=${AVR_MCU} -Wl,--gc-sections")
unset(_avrFlags)

# Programs, the LCD tools among them, run on the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
