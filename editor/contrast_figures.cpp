// The sample's figure goes in the divider right under the sample: that row
// carries nothing else, so nothing moves, and in the frame colours it stays
// readable however badly the pair itself reads.
#include "editor/contrast_figures.h"

#include <stdio.h>
#include <string.h>

#include "editor/editor_state.h"
#include "palette/contrast.h"
#include "platform/text_screen.h"

namespace {

const uint16_t figure_row = 4;
const uint16_t panel_left = 36;
const uint16_t panel_width = 43;
const char glyph_rule = '\xC4';

}  // namespace

uint8_t contrast_mark(uint16_t tenths) {
  switch (grade_contrast(tenths)) {
    case contrast_poor:
      return glyph_poor_contrast;
    case contrast_low:
      return glyph_low_contrast;
    default:
      return 0;
  }
}

void draw_contrast_figure() {
  uint16_t tenths = attr_contrast_tenths(sel_fg, sel_bg);
  char ratio[contrast_text_size];
  format_contrast(tenths, ratio);
  char text[panel_width + 1];
  uint8_t mark = contrast_mark(tenths);
  if (mark == 0) {
    snprintf(text, sizeof text, " Contrast %s:1 ", ratio);
  } else {
    char limit[contrast_text_size];
    format_contrast(mark == glyph_poor_contrast ? contrast_poor_below : contrast_low_below, limit);
    snprintf(text, sizeof text, " Contrast %s:1 %c below %s:1 ", ratio, (char)mark, limit);
  }
  // The whole rule is drawn each time, so a shorter text leaves nothing.
  char line[panel_width + 1];
  memset(line, glyph_rule, panel_width);
  line[panel_width] = 0;
  size_t length = strlen(text);
  memcpy(line + (panel_width - length) / 2, text, length);
  put_text(panel_left, figure_row, line, screen_fg, screen_bg);
}
