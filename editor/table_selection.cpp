// The buttons that choose colours rather than change them: the FG and BG
// markers and the attribute numbers, which pick the frame colours.
#include "editor/editor_state.h"
#include "editor/table_commands.h"
#include "editor/views.h"

void fg_click(uint16_t r) {
  if (r >= all_row) return;
  // FG may be the BG attribute as well; the sample then shows nothing.
  set_selection(r, sel_bg);
  draw_wheels(r);
}

void bg_click(uint16_t r) {
  if (r >= all_row) return;
  set_selection(sel_fg, r);
}

// Nothing keeps the frame readable here; F10 puts readable colours back.
void attr_number_click(uint16_t r) {
  if (r >= all_row) return;
  if (left_click())
    screen_fg = r;
  else
    screen_bg = r;
  redraw_editor();
}
