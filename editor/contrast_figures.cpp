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
  static const char *const notes[] = {" \xB2 below 3.0:1", " \xB0 below 4.5:1", ""};
  uint16_t tenths = attr_contrast_tenths(sel_fg, sel_bg);
  char ratio[contrast_text_size];
  format_contrast(tenths, ratio);
  char text[panel_width + 1];
  int length =
      snprintf(text, sizeof text, " Contrast %s:1%s ", ratio, notes[grade_contrast(tenths)]);
  // The whole rule is drawn each time, so a shorter text leaves nothing.
  char line[panel_width + 1];
  memset(line, glyph_rule, panel_width);
  line[panel_width] = 0;
  memcpy(line + (panel_width - length) / 2, text, (size_t)length);
  put_text(panel_left, figure_row, line, screen_fg, screen_bg);
}
