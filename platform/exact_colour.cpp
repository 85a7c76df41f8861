/*
 * Both calls go straight to the machine, an entry as its low byte.
 */
#include "platform/exact_colour.h"

#include "platform/pc.h"

int exact_colour(uint16_t entry, const uint8_t *levels, uint8_t *rgb) {
  return pc_exact_colour((uint8_t)entry, levels, rgb);
}

void reset_default_colours() {
  pc_reset_default_colours();
}
