// pixbake's output (photo.inc) completing an AVR firmware's image array.
#include <avr/pgmspace.h>

extern const unsigned char img[];  // used by the rest of the firmware

const unsigned char img[] PROGMEM =
#include "photo.inc"
