#include "editor/wheel_notches.h"

#include "editor/screen_layout.h"

bool notch_press(bool up, uint16_t col, uint16_t row, focus_press *press) {
  // A wheel's row takes notches from where the bars start in RGB, the
  // wider, so its label in HSI turns it as well.
  if (row >= first_wheel_row && row <= last_wheel_row)
    return col >= rgb_wheel_col && col <= last_bar_col &&
           thumb_press((uint16_t)(row - first_wheel_row), up ? 1 : -1, press);
  *press = {col, row, (uint16_t)(up ? 1 : 2)};
  bool on_levels = col >= levels_left && col <= levels_right;
  bool on_step = row == step_row && col >= step_left && col <= step_right;
  return row >= first_attr_row && row <= step_row && (on_levels || on_step);
}
