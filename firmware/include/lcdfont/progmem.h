// The types the generated text names and the reads of tables in program
// memory: pgm_read_byte and its kin on the AVR, plain reads on any other
// target (PROGMEM is empty there), so the same drawing code runs in a host
// program.
#pragma once

#include <stdint.h>

typedef unsigned int uint;
typedef unsigned char uchar;

#if defined(__AVR__)
#include <avr/pgmspace.h>
#else
#ifndef PROGMEM
#define PROGMEM
#endif
#endif

// The drawing loops' small steps are inlined, which keeps them in registers
// on the AVR.
#if defined(__GNUC__)
#define LCDFONT_INLINE inline __attribute__((always_inline))
#define LCDFONT_NOINLINE __attribute__((noinline))
#else
#define LCDFONT_INLINE inline
#define LCDFONT_NOINLINE
#endif

// avr-g++ takes a header found through -isystem (as CMake's imported
// targets give it) as C unless told otherwise; the templates need C++.
extern "C++" {

namespace lcdfont {

inline uchar ReadByte(const uchar *pb)
{
#if defined(__AVR__)
    return pgm_read_byte(pb);
#else
    return *pb;
#endif
}

inline uint ReadWord(const uint *pw)
{
#if defined(__AVR__)
    return pgm_read_word(pw);
#else
    return *pw;
#endif
}

inline uint32_t ReadDword(const uint32_t *pdw)
{
#if defined(__AVR__)
    return pgm_read_dword(pdw);
#else
    return *pdw;
#endif
}

}  // namespace lcdfont

}  // extern "C++"
