#include "pc/terminal/input/wheel_clicks.h"

#include <string.h>

#include "editor/screen_layout.h"
#include "pc/emulated/emulated_pc.h"

namespace term {

namespace {

// The editor's layout, as far as a wheel needs it, is the editor's own
// (a header of constants, so the machine links nothing of the editor):
// the buttons of the attribute table that step a level (R, G, B and Int,
// in every row and the All row), the step control in the All row, and
// the wheel bars, whose thumb is the one cell drawn as 0xB2. The machine
// cannot see the mode, so it takes the bars from the wider RGB start; the
// thumb it looks for tells them apart. Rst, the frame colours and the FG
// and BG markers set rather than step: a scroll over them must not.
const int levels_top = first_attr_row, levels_bottom = step_row;
const int bars_left = rgb_wheel_col, bars_right = last_bar_col;
const int bars_top = first_wheel_row, bars_bottom = last_wheel_row;
const uint8_t thumb_glyph = 0xB2;
// The table's header tells the main screen from the help screen, which
// a click would close.
const int header_col = table_header_col, header_row = table_header_row;
const char header[] = "Attr";

uint8_t char_at(const uint8_t *page, int col, int row) {
  return page[(row * emu::columns + col) * 2];
}

bool main_screen_shown(const uint8_t *page) {
  for (int k = 0; header[k]; ++k)
    if (char_at(page, header_col + k, header_row) != (uint8_t)header[k]) return false;
  return true;
}

int thumb_col(const uint8_t *page, int row) {
  for (int col = bars_left; col <= bars_right; ++col)
    if (char_at(page, col, row) == thumb_glyph) return col;
  return -1;
}

}  // namespace

bool wheel_click(const input_event &notch, const uint8_t *page, uint16_t *button, int *col,
                 int *row) {
  bool up = notch.action == mouse_action::wheel_up;
  if (notch.kind != event_kind::mouse || (!up && notch.action != mouse_action::wheel_down))
    return false;
  if (!main_screen_shown(page)) return false;
  *row = notch.row;
  bool on_levels = notch.col >= levels_left && notch.col <= levels_right &&
                   notch.row >= levels_top && notch.row <= levels_bottom;
  bool on_step = notch.col >= step_left && notch.col <= step_right && notch.row == step_row;
  if (on_levels || on_step) {
    *button = up ? buttons::left : buttons::right;
    *col = notch.col;
    return true;
  }
  if (notch.col < bars_left || notch.col > bars_right || notch.row < bars_top ||
      notch.row > bars_bottom)
    return false;
  int thumb = thumb_col(page, notch.row);
  if (thumb < 0) return false;
  *button = buttons::right;
  *col = up ? thumb + 1 : thumb - 1;
  return *col >= bars_left && *col <= bars_right;
}

}  // namespace term
