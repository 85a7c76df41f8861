// The attribute table's entry point: which button a cell of the table is.
#include "editor/table_commands.h"

#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "editor/views.h"
#include "platform/mouse.h"

namespace {

const uint16_t max_step = 64;

void red_click(uint16_t r) {
  component_click(r, component_red, selects_row);
}
void green_click(uint16_t r) {
  component_click(r, component_green, selects_row);
}
void blue_click(uint16_t r) {
  component_click(r, component_blue, selects_row);
}

// In the order of table_button_id. The All row reaches the Attr, FG and
// BG buttons too; they ignore it.
void (*const table_buttons[table_button_count])(uint16_t r) = {
    attr_number_click, red_click,   green_click, blue_click,
    intensity_click,   reset_click, fg_click,    bg_click,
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
  for (uint16_t b = 0; b < table_button_count; ++b)
    if (col >= table_button_cols[b].left && col <= table_button_cols[b].right) {
      table_buttons[b]((uint16_t)r);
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
