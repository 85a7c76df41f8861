// The default foreground, background and cursor in `huem show`: three
// lines after the sixteen, each with how well it reads on the default
// background, the colour all text is drawn on that names no background.
#ifndef HUEM_HOST_HUEM_DEFAULT_LISTING_H
#define HUEM_HOST_HUEM_DEFAULT_LISTING_H

#include <string>

#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// The three as a palette file or a terminal gives them: `known` false for
// one not given, and `missing` then says why ("not in the file: ...").
struct default_colours {
  bool known[default_colour_count] = {};
  rgb8 colour[default_colour_count] = {};
  const char *missing = "";
  // The background, or null where it is not known.
  const rgb8 *background() const { return known[1] ? &colour[1] : nullptr; }
};

// The three lines; a swatch of each colour's levels leads them when
// `swatches` holds.
std::string default_colours_listing(const default_colours &d, bool swatches);

}  // namespace term

#endif
