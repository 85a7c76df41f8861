#include "editor/editor_state.h"

#include "editor/keyboard_focus.h"
#include "editor/message_line.h"
#include "editor/screen_layout.h"

uint16_t screen_fg;
uint16_t screen_bg;
uint16_t sel_fg;
uint16_t sel_bg;
uint16_t wheel_mode;
uint16_t wheel_col;
uint16_t step;
uint16_t quit_flag;
uint16_t click_latch;
uint16_t saved_cursor_col, saved_cursor_row;
uint16_t saved_cursor_start, saved_cursor_end;
char last_file_name[65];
mouse_state *mouse;

namespace {

// Static initialisation, so a program that never calls the reset (the
// DOS build starts from its zeroed data) still begins from these values.
struct initial_state {
  initial_state() { editor_state_reset(); }
} initial;

}  // namespace

bool left_click() {
  return (mouse->buttons & 1) != 0;
}

void editor_state_reset() {
  screen_fg = readable_fg;
  screen_bg = readable_bg;
  sel_fg = 14;
  sel_bg = 5;
  wheel_mode = wheel_mode_hsi;
  wheel_col = wheel_col_of(wheel_mode_hsi);
  step = 1;
  quit_flag = 0;
  click_latch = 0;
  saved_cursor_col = saved_cursor_row = 0;
  saved_cursor_start = saved_cursor_end = 0;
  last_file_name[0] = 0;
  mouse = 0;
  focus_reset();
  message_line_reset();
}
