#include "pc/terminal/wheel_clicks.h"

#include <string.h>

#include "pc/emulated/emulated_pc.h"

namespace term {

namespace {

// The editor's layout, as far as a wheel needs it: the attribute table
// with the step control in its last row, and the wheel bars, whose first
// column depends on the mode (10 in RGB, 14 in HSI) and whose thumb is
// the one cell drawn as 0xB2.
const int table_left = 1, table_right = 34, table_top = 1, table_bottom = 18;
const int bars_left = 10, bars_right = 73, bars_top = 21, bars_bottom = 23;
const uint8_t thumb_glyph = 0xB2;
// The table's header tells the main screen from the help screen, which
// a click would close.
const int header_col = 2, header_row = 1;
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
  if (notch.col >= table_left && notch.col <= table_right && notch.row >= table_top &&
      notch.row <= table_bottom) {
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
