/*
 * Formats the default foreground, background and cursor as three lines of text; a colour not given
 * shows the reason in `missing` where its levels would stand.
 */
#include "host/huem/default_listing.h"

#include <stdio.h>

#include "host/huem/listing_parts.h"

namespace term {

std::string default_colours_listing(const default_colours &d, bool swatches) {
  static const char *const names[default_colour_count] = {"foreground", "background", "cursor"};
  std::string out;
  const rgb8 *bg = d.background();
  for (int k = 0; k < default_colour_count; ++k) {
    char line[160];
    const rgb8 &c = d.colour[k];
    if (!d.known[k]) {
      snprintf(line, sizeof line, "    %-14s            %s\n", names[k], d.missing);
    } else {
      // Without a known background there is nothing to measure against, so the foreground and
      // cursor lines show a question mark in place of the ratio.
      std::string ratio = bg ? ratio_text(luminance_of(c), luminance_of(*bg)) : "?";
      // The background against itself says nothing.
      char against[24] = "";
      if (k != 1) snprintf(against, sizeof against, "  bg %4s:1", ratio.c_str());
      snprintf(line, sizeof line, "%s    %-14s            #%02x%02x%02x%s\n",
               swatches ? swatch(0, c, false).c_str() : "", names[k], c.r, c.g, c.b, against);
    }
    out += line;
  }
  return out;
}

}  // namespace term
