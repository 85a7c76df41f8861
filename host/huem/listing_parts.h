// What each line of `huem show` is made of, the sixteen's and the default
// colours' alike: a swatch of the colour, and how well it reads on another.
#ifndef HUEM_HOST_HUEM_LISTING_PARTS_H
#define HUEM_HOST_HUEM_LISTING_PARTS_H

#include <string>

#include "palette/contrast.h"
#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// Four cells in the colour and a blank: the terminal's own colour `ansi`
// where `indexed` (a terminal without 24-bit colour), else the levels.
std::string swatch(int ansi, rgb8 c, bool indexed);

luminance luminance_of(rgb8 c);
// The contrast ratio of two luminances as the contrast screen writes it,
// "12.0".
std::string ratio_text(luminance a, luminance b);

}  // namespace term

#endif
