// How a cell's colour is written to the terminal: as one of the sixteen
// palette entries, which the palette sync keeps right, or computed from the
// DAC for every cell, in 24-bit colour where the terminal shows it and as
// the nearest of the 256-colour set where it does not.
#ifndef HUEM_PC_TERMINAL_COLOUR_FORM_H
#define HUEM_PC_TERMINAL_COLOUR_FORM_H

#include <string>

#include "pc/terminal/palette/palette_sequences.h"

namespace term {

enum class colour_mode {
  indexed,  // the sixteen ANSI colours
  direct,   // 24-bit colour
  cube,     // the nearest of entries 16-255
};

// The SGR parameters that draw VGA colour `colour` (0-15), which shows `c`,
// as the foreground or the background.
std::string colour_sgr(colour_mode mode, int colour, rgb8 c, bool background);

// The entry of the 256-colour set (16-255: the 6x6x6 cube and the grey
// ramp) nearest to `c`, and the colour an entry stands for.
int nearest_256(rgb8 c);
rgb8 colour_of_256(int index);

}  // namespace term

#endif
