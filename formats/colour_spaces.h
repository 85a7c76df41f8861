// Colours given in another RGB space than sRGB, brought to sRGB as a
// colour-managed reader shows them.
#ifndef HUEM_FORMATS_COLOUR_SPACES_H
#define HUEM_FORMATS_COLOUR_SPACES_H

#include "formats/palette16.h"

namespace formats {

// Components 0-1 as sRGB, rounded to the nearest 8-bit level.
rgb srgb_levels(double r, double g, double b);

// Components 0-1 in Display P3 (the P3 primaries, D65 white, the sRGB
// transfer function) to sRGB: linearised, through CIE XYZ, clipped to
// what sRGB holds, encoded again and rounded.
rgb display_p3_to_srgb(double r, double g, double b);

}  // namespace formats

#endif
