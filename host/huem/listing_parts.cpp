/*
 * Builds the pieces a listing line is put together from, as text ready to print.
 */
#include "host/huem/listing_parts.h"

#include <stdio.h>

namespace term {

std::string swatch(int ansi, rgb8 c, bool indexed) {
  char text[40];
  // ANSI colours 0 to 7 have the codes 40 to 47, and 8 to 15 have 100 to 107: colour 9 gives 100 +
  // 9 - 8 = 101.
  if (indexed)
    snprintf(text, sizeof text, "\x1b[%dm    \x1b[m ", ansi < 8 ? 40 + ansi : 100 + ansi - 8);
  else
    snprintf(text, sizeof text, "\x1b[48;2;%d;%d;%dm    \x1b[m ", c.r, c.g, c.b);
  return text;
}

luminance luminance_of(rgb8 c) {
  return relative_luminance(c.r, c.g, c.b);
}

std::string ratio_text(luminance a, luminance b) {
  char text[contrast_text_size];
  format_contrast(contrast_tenths(a, b), text);
  return text;
}

}  // namespace term
