// The sample's figure goes in the divider right under the sample: that row
// carries nothing else, so nothing moves, and in the frame colours it stays
// readable however badly the pair itself reads.
#include "editor/contrast_figures.h"

#include <string.h>

#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "palette/contrast.h"
#include "platform/text_screen.h"
#include "platform/video_bios.h"

namespace {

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
  // Where the VGA blinks, a background of 8-15 shows as 0-7 under a
  // blinking foreground: the figure is of the colours the sample shows,
  // and says it blinks.
  uint16_t bg = sel_bg;
  const char *end = " ";
  if (bg >= 8 && background_blinks()) {
    bg &= 7;
    end = ", blinking ";
  }
  uint16_t tenths = attr_contrast_tenths(sel_fg, bg);
  char ratio[contrast_text_size];
  format_contrast(tenths, ratio);
  // Put together by hand: this is drawn at every step of a drag.
  char text[figure_width + 1];
  int length = 0;
  const char *const parts[] = {" Contrast ", ratio, ":1", notes[grade_contrast(tenths)], end};
  for (const char *part : parts)
    for (; *part && length < figure_width; ++part) text[length++] = *part;
  // The whole rule is drawn each time, so a shorter text leaves nothing.
  char line[figure_width + 1];
  memset(line, glyph_rule, figure_width);
  line[figure_width] = 0;
  memcpy(line + (figure_width - length) / 2, text, (size_t)length);
  put_text(figure_left, figure_row, line, screen_fg, screen_bg);
}
