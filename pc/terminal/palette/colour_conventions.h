// Where the VGA's way of numbering and measuring colours meets a
// terminal's: attribute order against ANSI order, 6-bit DAC levels against
// 8-bit terminal levels.
#ifndef HUEM_PC_TERMINAL_COLOUR_CONVENTIONS_H
#define HUEM_PC_TERMINAL_COLOUR_CONVENTIONS_H

#include <stdint.h>

#include "pc/emulated/host_colours.h"

namespace term {

constexpr int vga_to_ansi(int colour) {
  return emu::vga_to_ansi_colour(colour);
}
constexpr int ansi_to_vga(int colour) {
  return vga_to_ansi(colour);
}

constexpr uint8_t level_6_to_8(uint8_t v) {
  return emu::dac_level_to_8(v);
}
constexpr uint8_t level_8_to_6(uint8_t w) {
  return emu::level_8_to_dac(w);
}

}  // namespace term

#endif
