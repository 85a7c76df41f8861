#include "host/huem/default_listing.h"

#include <stdio.h>

#include "palette/contrast.h"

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
      char swatch[40] = "";
      if (swatches)
        snprintf(swatch, sizeof swatch, "\x1b[48;2;%d;%d;%dm    \x1b[m ", c.r, c.g, c.b);
      char ratio[contrast_text_size] = "?";
      if (bg)
        format_contrast(contrast_tenths(relative_luminance(c.r, c.g, c.b),
                                        relative_luminance(bg->r, bg->g, bg->b)),
                        ratio);
      // The background against itself says nothing.
      char against[24] = "";
      if (k != 1) snprintf(against, sizeof against, "  bg %4s:1", ratio);
      snprintf(line, sizeof line, "%s    %-14s            #%02x%02x%02x%s\n", swatch, names[k], c.r,
               c.g, c.b, against);
    }
    out += line;
  }
  return out;
}

}  // namespace term
