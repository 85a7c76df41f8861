#include "control/event_loop.h"

#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/keyboard_focus.h"
#include "editor/message_line.h"
#include "editor/panic_reset.h"
#include "editor/screen_layout.h"
#include "editor/views.h"
#include "editor/wheel_notches.h"
#include "platform/machine_notice.h"
#include "platform/mouse.h"

namespace {

struct key_binding {
  key_code key;
  void (*command)();
};

const key_binding key_table[] = {
    {key_alt_q, quit_command},
    {key_alt_s, save_command},
    {key_alt_h, help_command},
    {key_f1, help_command},
    {key_alt_l, load_command},
    {key_f10, panic_reset},
    {key_alt_c, contrast_command},
    // The panic reset again, for terminals that keep F10 for their menu.
    {key_alt_p, panic_reset},
    {key_ctrl_q, quit_command},
    {key_ctrl_s, save_command},
    {key_ctrl_l, load_command},
    {key_ctrl_t, contrast_command},
    {key_ctrl_z, undo_command},
    {key_ctrl_y, redo_command},
};

void mode_box_click(uint16_t, uint16_t) {
  switch_wheel_mode();
}

// The wheel area starts where the bars start, which depends on the mode.
enum region_left : uint16_t { fixed_left, at_wheel_col };
const screen_span wheel_area = {0, last_bar_col, first_wheel_row, last_wheel_row};

struct screen_region {
  screen_span span;
  region_left left;
  void (*handler)(uint16_t col, uint16_t row);
};

// Tested in this order, first match wins.
const screen_region screen_regions[] = {
    {mode_box, fixed_left, mode_box_click},
    {table_area, fixed_left, table_click},
    {wheel_area, at_wheel_col, wheel_click},
    {command_area, fixed_left, command_click},
};

const screen_region *find_region(uint16_t col, uint16_t row) {
  for (const screen_region &r : screen_regions) {
    screen_span s = r.span;
    if (r.left == at_wheel_col) s.left = wheel_col;
    if (span_holds(s, col, row)) return &r;
  }
  return 0;
}

// A notice is for the user's eyes, so it goes where the editor's own
// messages go, as soon as no command's result is there.
void show_machine_notice() {
  char room[message_width + 1];
  if (const char *notice = take_machine_words(room)) post_notice(notice);
  offer_notice();
}

// A key that presses what the focus is on, or a notch of the wheel, is
// that click, taken by the same regions and commands as the mouse's, which
// read its button from the mouse record; the next poll gives the record
// back to the mouse.
void run_key(key_code key) {
  for (const key_binding &binding : key_table)
    if (binding.key == key) {
      binding.command();
      return;
    }
  focus_press press;
  if (!focus_key(key, &press) || press.buttons == 0 || !mouse) return;
  mouse->buttons = press.buttons;
  dispatch_click(press.col, press.row);
}

// Each notch is a click pressed and let go at once, from where the one
// before left what it steps; none is taken while a button is held.
void run_notches() {
  if (mouse->buttons != 0) return;
  bool up = mouse->wheel < 0;
  uint16_t n = (uint16_t)(up ? -mouse->wheel : mouse->wheel);
  uint16_t col = mouse->col, row = mouse->row;
  focus_press press;
  while (n-- != 0 && notch_press(up, col, row, &press)) {
    mouse->buttons = press.buttons;
    dispatch_click(press.col, press.row);
    mouse->buttons = 0;
  }
  // Let go at once: the latch a click set is the buttons' again.
  click_latch = 0;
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
    run_notches();
  } while (quit_flag == 0);
}

// The focus's pointers are off the screen while a command draws. A nested
// call (a key that clicks) shows them again when it returns, so whatever
// the outer command draws after it is drawn with them on the screen; the
// outer call's own show then finds them shown already.
void dispatch_key(key_code key) {
  focus_hide();
  run_key(key);
  focus_show();
}

void dispatch_click(uint16_t col, uint16_t row) {
  focus_hide();
  const screen_region *r = find_region(col, row);
  if (r) r->handler(col, row);
  focus_show();
}
