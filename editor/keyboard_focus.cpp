#include "editor/keyboard_focus.h"

#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "editor/table_commands.h"
#include "editor/wheel_commands.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"

focus_state focus;

namespace {

// Pointing in from either side: neither a selection marker (the FG and BG
// columns' dots and squares) nor anything else the main screen draws.
const uint8_t glyph_focus_left = 0x10;
const uint8_t glyph_focus_right = 0x11;
// The mode box's pointers stand on its sides; every other pointer on a blank.
const uint8_t glyph_box_side = 0xB3;

bool visible, shown;
uint16_t shown_left, shown_right, shown_row;
uint8_t shown_under;

// What each key does: on the table and the command buttons it moves the
// focus by dx, dy (clamped at the area's edges) or presses with `buttons`;
// on a wheel it slides the thumb by `slide` positions (or moves to the
// next wheel by dy). Tab and Shift-Tab go round the areas.
struct focus_binding {
  key_code key;
  int8_t areas, dx, dy, slide;
  uint8_t buttons;
};
const focus_binding focus_bindings[] = {
    {key_tab, 1, 0, 0, 0, 0},        {key_shift_tab, -1, 0, 0, 0, 0},
    {key_left, 0, -1, 0, -1, 0},     {key_right, 0, 1, 0, 1, 0},
    {key_up, 0, 0, -1, 0, 0},        {key_down, 0, 0, 1, 0, 0},
    {key_home, 0, -8, 0, -64, 0},    {key_end, 0, 8, 0, 64, 0},
    {key_page_up, 0, 0, -17, 10, 0}, {key_page_down, 0, 0, 17, -10, 0},
    {key_enter, 0, 0, 0, 0, 1},      {key_space, 0, 0, 0, 0, 1},
    {key_plus, 0, 0, 0, 1, 1},       {key_minus, 0, 0, 0, -1, 2},
};

int16_t clamp(int16_t v, int16_t lo, int16_t hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

focus_spot &spot() {
  return focus.at[focus.area];
}

screen_span focused_span() {
  focus_spot at = spot();
  uint16_t row = (uint16_t)(first_wheel_row + at.y);
  switch (focus.area) {
    case focus_table:
      row = (uint16_t)(first_attr_row + at.y);
      if (at.y == all_row && at.x == focus_step) return {step_left, step_right, row, row};
      return {table_button_cols[at.x].left, table_button_cols[at.x].right, row, row};
    case focus_commands:
      return command_button_spans[at.x];
    case focus_mode_box:
      return mode_box;
    default:
      return {wheel_col, last_bar_col, row, row};
  }
}

void put_pointers(uint8_t left, uint8_t right) {
  mouse_hide();
  put_cell(shown_left, shown_row, left, screen_fg, screen_bg);
  put_cell(shown_right, shown_row, right, screen_fg, screen_bg);
  mouse_show();
}

void move_in_table(focus_spot &at, int16_t dx, int16_t dy) {
  int16_t y = clamp((int16_t)(at.y + dy), 0, all_row);
  // The All row has no Attr button, and its step field ends the row.
  bool all = y == (int16_t)all_row;
  at.x = (uint16_t)clamp((int16_t)(at.x + dx), all ? (int16_t)button_red : (int16_t)button_attr,
                         all ? (int16_t)focus_step : (int16_t)button_bg);
  at.y = (uint16_t)y;
}

}  // namespace

bool thumb_press(uint16_t wheel, int16_t by, focus_press *press) {
  int16_t thumb = (int16_t)wheel_thumb(wheel);
  // Both modes' bars end on the same column.
  int16_t to = clamp((int16_t)(thumb + by), 0, (int16_t)(last_bar_col - wheel_col));
  if (to == thumb) return false;
  *press = {(uint16_t)(wheel_col + to), (uint16_t)(first_wheel_row + wheel), 1};
  return true;
}

bool focus_key(key_code key, focus_press *press) {
  *press = {0, 0, 0};
  const focus_binding *b = focus_bindings;
  const focus_binding *end = focus_bindings + sizeof focus_bindings / sizeof *focus_bindings;
  while (b != end && b->key != key) ++b;
  if (b == end) return false;
  if (!visible) {
    visible = true;
    return true;
  }
  if (b->areas != 0) {
    focus.area = (uint16_t)((focus.area + focus_area_count + b->areas) % focus_area_count);
    return true;
  }
  focus_spot &at = spot();
  if (focus.area == focus_wheels) {
    if (b->slide != 0)
      thumb_press(spot().y, b->slide, press);
    else
      at.y = (uint16_t)clamp((int16_t)(at.y + b->dy), 0, wheel_count - 1);
    return true;
  }
  if (b->buttons != 0) {
    screen_span s = focused_span();
    *press = {s.left, s.top, b->buttons};
  } else if (focus.area == focus_table) {
    move_in_table(at, b->dx, b->dy);
  } else if (focus.area == focus_commands) {
    at.x = (uint16_t)clamp((int16_t)(at.x + b->dx + b->dy), 0, command_button_count - 1);
  }
  return true;
}

void focus_reveal() {
  visible = true;
}

void focus_hide() {
  if (!shown) return;
  shown = false;
  put_pointers(shown_under, shown_under);
}

void focus_show() {
  if (!visible || shown) return;
  screen_span s = focused_span();
  shown = true;
  shown_left = (uint16_t)(s.left - 1);
  shown_right = (uint16_t)(s.right + 1);
  shown_row = s.top;
  shown_under = focus.area == focus_mode_box ? glyph_box_side : ' ';
  put_pointers(glyph_focus_left, glyph_focus_right);
}

void focus_reset() {
  focus = {};
  visible = shown = false;
}
