// The colour a DAC entry shows, where the machine knows it finer than the
// DAC's six bits: a terminal shows its own 8-bit colours, not the DAC's.
#ifndef HUEM_PLATFORM_EXACT_COLOUR_H
#define HUEM_PLATFORM_EXACT_COLOUR_H

#include <stdint.h>

// Nonzero with the 8-bit levels shown in `rgb` when the machine knows
// better than `levels`, the 6-bit levels entry `entry` holds; 0 when those
// are the colour shown.
int exact_colour(uint16_t entry, const uint8_t *levels, uint8_t *rgb);
// The panic reset and Rst of every attribute put back the whole palette:
// on a host's terminal its default foreground, background and cursor too.
void reset_default_colours();

#endif
