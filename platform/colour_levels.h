// Where the VGA's way of numbering and measuring colours meets the rest of
// the field's (a terminal, a scheme file, the contrast guidelines'
// sRGB): attribute order against ANSI order, 6-bit DAC levels against
// 8-bit levels. The one place for both, so the core and every machine
// convert alike; freestanding, for every build.
#ifndef HUEM_PLATFORM_COLOUR_LEVELS_H
#define HUEM_PLATFORM_COLOUR_LEVELS_H

#include <stdint.h>

// The VGA counts blue as bit 0 and red as bit 2, ANSI the other way round;
// swapping the two is its own inverse, so it serves both directions.
constexpr int vga_to_ansi(int colour) {
  return (colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2);
}
constexpr int ansi_to_vga(int colour) {
  return vga_to_ansi(colour);
}

// Repeating the top bits spreads 0-63 over the whole of 0-255, so full
// level stays full; the way back drops exactly what it added, so 6 -> 8 -> 6
// gives every level back.
constexpr uint8_t level_6_to_8(uint8_t v) {
  return (uint8_t)((v << 2) | (v >> 4));
}
constexpr uint8_t level_8_to_6(uint8_t w) {
  return (uint8_t)(w >> 2);
}
// The 6-bit level nearest an 8-bit one, at most 2 of 255 off where the
// top six bits can be 3 off: for a scheme's colours saved in a HUEM file,
// which keeps 6 bits only. Each 6-bit level comes back as itself through
// level_6_to_8.
constexpr uint8_t nearest_level_6(uint8_t w) {
  return (uint8_t)((w * 126 + 255) / 510);
}

#endif
