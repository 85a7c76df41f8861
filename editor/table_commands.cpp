// The attribute table's entry point: which button a cell of the table is.
#include "editor/table_commands.h"

#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/views.h"
#include "platform/mouse.h"

namespace {

const uint16_t first_attr_row = 2;
const uint16_t step_row = 18;
const uint16_t step_left = 27, step_right = 30;
const uint16_t max_step = 64;

void red_click(uint16_t r) {
  component_click(r, 0, 1);
}
void green_click(uint16_t r) {
  component_click(r, 1, 1);
}
void blue_click(uint16_t r) {
  component_click(r, 2, 1);
}

struct table_button {
  uint16_t left, right;
  void (*click)(uint16_t r);
};

// The All row reaches the Attr, FG and BG buttons too; they ignore it.
const table_button table_buttons[] = {
    {3, 4, attr_number_click}, {6, 8, red_click},     {10, 12, green_click}, {14, 16, blue_click},
    {18, 20, intensity_click}, {22, 24, reset_click}, {26, 27, fg_click},    {30, 31, bg_click},
};

}  // namespace

void table_click(uint16_t col, uint16_t row) {
  // Latched for a cell without a button too, so a press that slides onto
  // one does not act when it gets there.
  click_latch = 1;
  // The step field overlaps the FG and BG columns of the All row.
  if (row == step_row && col >= step_left && col <= step_right) {
    step_click();
    return;
  }
  int16_t r = (int16_t)(row - first_attr_row);
  if (r < 0 || r > (int16_t)all_row) return;
  for (const table_button &b : table_buttons)
    if (col >= b.left && col <= b.right) {
      b.click((uint16_t)r);
      return;
    }
}

void step_click() {
  if (left_click()) {
    if (step < max_step) ++step;
  } else if (step > 1) {
    --step;
  }
  // Redrawn at a limit as well, so the click is seen to have been taken.
  mouse_hide();
  draw_step_field();
  mouse_show();
}
