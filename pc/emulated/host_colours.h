// Where the VGA's way of numbering and measuring colours meets a host's
// (a terminal, a scheme file): attribute order against ANSI order, 6-bit
// DAC levels against 8-bit levels.
#ifndef HUEM_PC_EMULATED_HOST_COLOURS_H
#define HUEM_PC_EMULATED_HOST_COLOURS_H

#include <stdint.h>

#include "palette/contrast.h"

namespace emu {

// The VGA counts blue as bit 0 and red as bit 2, ANSI the other way round;
// swapping the two is its own inverse, so it serves both directions.
constexpr int vga_to_ansi_colour(int colour) {
  return (colour & 0b1010) | ((colour & 1) << 2) | ((colour & 4) >> 2);
}

// The core's conversion, which its contrast figures assume; the way back
// drops exactly what it added.
constexpr uint8_t dac_level_to_8(uint8_t v) {
  return level_to_8bit(v);
}
constexpr uint8_t level_8_to_dac(uint8_t w) {
  return (uint8_t)(w >> 2);
}
// The 6-bit level nearest an 8-bit one, at most 2 of 255 off where the
// top six bits can be 3 off: for a scheme's colours saved in a HUEM file,
// which keeps 6 bits only. Each 6-bit level comes back as itself through
// dac_level_to_8.
constexpr uint8_t nearest_dac_level(uint8_t w) {
  return (uint8_t)((w * 126 + 255) / 510);
}

}  // namespace emu

#endif
