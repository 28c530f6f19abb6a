# Toolchain file for the example firmware: Debian's avr-g++ for the
# ATmega328P, unused code and data dropped at link time.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR avr)
set(CMAKE_CXX_COMPILER avr-g++)
set(CMAKE_CXX_FLAGS_INIT "-mmcu=atmega328p -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mmcu=atmega328p -Wl,--gc-sections")
