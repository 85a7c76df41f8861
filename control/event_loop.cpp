#include "control/event_loop.h"

#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/panic_reset.h"
#include "editor/views.h"
#include "platform/mouse.h"

namespace {

bool within(uint16_t value, uint16_t low, uint16_t high) {
  return value >= low && value <= high;
}

}  // namespace

void run_event_loop() {
  do {
    key_code key = read_key();
    if (key != 0) dispatch_key(key);
    mouse_poll(mouse);
    if (click_latch != 0)
      click_latch = mouse->buttons;
    else if (mouse->buttons != 0)
      dispatch_click(mouse->col, mouse->row);
  } while (quit_flag == 0);
}

void dispatch_key(key_code key) {
  switch (key) {
    case key_alt_q:
      quit_flag = 1;
      break;
    case key_alt_s:
      save_command();
      break;
    case key_alt_h:
      help_command();
      break;
    case key_alt_l:
      load_command();
      break;
    case key_f10:
      panic_reset();
      break;
    default:
      break;
  }
}

uint16_t hit_region(uint16_t col, uint16_t row) {
  if (within(col, 1, 3) && row == 20) return region_mode_box;
  if (within(col, 1, 34) && within(row, 1, 18)) return region_table;
  if (within(col, wheel_col, 73) && within(row, 21, 23)) return region_wheels;
  if (within(col, 36, 78) && within(row, 5, 6)) return region_commands;
  return region_none;
}

void dispatch_click(uint16_t col, uint16_t row) {
  switch (hit_region(col, row)) {
    case region_table:
      table_click(col, row);
      break;
    case region_commands:
      command_click(col, row);
      break;
    case region_wheels:
      wheel_click(col, row);
      break;
    case region_mode_box:
      switch_wheel_mode();
      break;
    default:
      break;
  }
}

void command_click(uint16_t col, uint16_t row) {
  if (row == 5 && within(col, 55, 60)) {
    click_latch = 1;
    help_command();
  } else if (row == 6 && within(col, 43, 48)) {
    load_command();
  } else if (row == 6 && within(col, 55, 60)) {
    save_command();
  } else if (row == 6 && within(col, 67, 72)) {
    quit_flag = 1;
  }
}

void switch_wheel_mode() {
  click_latch = 1;
  mouse_hide();
  draw_mode_panel(wheel_mode == 0 ? 1 : 0);
  mouse_show();
}
