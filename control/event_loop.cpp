#include "control/event_loop.h"

#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/panic_reset.h"
#include "editor/views.h"
#include "platform/machine_notice.h"
#include "platform/mouse.h"

namespace {

void quit_command() {
  quit_flag = 1;
}

// The Help button latches first, so the help screen waits for its release;
// Alt-H opens it without touching the latch.
void help_button() {
  click_latch = 1;
  help_command();
}

struct key_binding {
  key_code key;
  void (*command)();
};

const key_binding key_table[] = {
    {key_alt_q, quit_command},
    {key_alt_s, save_command},
    {key_alt_h, help_command},
    {key_alt_l, load_command},
    {key_f10, panic_reset},
    {key_alt_c, contrast_command},
    // The panic reset again, for terminals that keep F10 for their menu.
    {key_alt_p, panic_reset},
};

// The wheel area starts where the bars start, which depends on the mode.
const uint16_t at_wheel_col = 0xFFFF;

void mode_box_click(uint16_t, uint16_t) {
  switch_wheel_mode();
}

struct screen_region {
  uint16_t left, right, top, bottom;
  uint16_t code;
  void (*handler)(uint16_t col, uint16_t row);
};

// Tested in this order, first match wins.
const screen_region screen_regions[] = {
    {1, 3, 20, 20, region_mode_box, mode_box_click},
    {1, 34, 1, 18, region_table, table_click},
    {at_wheel_col, 73, 21, 23, region_wheels, wheel_click},
    {36, 78, 5, 6, region_commands, command_click},
};

struct command_button {
  uint16_t row, left, right;
  void (*command)();
};

// Each spans the button's glyph, the blank after it and its four letters.
const command_button command_buttons[] = {
    {5, 55, 60, help_button},
    {6, 43, 48, load_command},
    {6, 55, 60, save_command},
    {6, 67, 72, quit_command},
};

bool within(uint16_t value, uint16_t low, uint16_t high) {
  return value >= low && value <= high;
}

const screen_region *find_region(uint16_t col, uint16_t row) {
  for (const screen_region &r : screen_regions) {
    uint16_t left = r.left == at_wheel_col ? wheel_col : r.left;
    if (within(col, left, r.right) && within(row, r.top, r.bottom)) return &r;
  }
  return 0;
}

// A notice is for the user's eyes, so it goes where the editor's own
// messages go, as soon as the machine has one.
void show_machine_notice() {
  const char *notice = machine_notice();
  if (!notice) return;
  mouse_hide();
  show_message(notice);
  mouse_show();
}

}  // namespace

void run_event_loop() {
  do {
    show_machine_notice();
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
  for (const key_binding &binding : key_table)
    if (binding.key == key) {
      binding.command();
      return;
    }
}

uint16_t hit_region(uint16_t col, uint16_t row) {
  const screen_region *r = find_region(col, row);
  return r ? r->code : region_none;
}

void dispatch_click(uint16_t col, uint16_t row) {
  const screen_region *r = find_region(col, row);
  if (r) r->handler(col, row);
}

void command_click(uint16_t col, uint16_t row) {
  for (const command_button &b : command_buttons)
    if (b.row == row && within(col, b.left, b.right)) {
      b.command();
      return;
    }
}

void switch_wheel_mode() {
  click_latch = 1;
  mouse_hide();
  draw_mode_panel(wheel_mode == 0 ? 1 : 0);
  mouse_show();
}
