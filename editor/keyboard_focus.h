// The keyboard focus: which control of the main screen the keys act on,
// and the pair of pointers that shows it. A key that presses stands for a
// click on the control, so it is handed out as a press for the event loop
// to dispatch like the mouse's own.
#ifndef HUEM_EDITOR_KEYBOARD_FOCUS_H
#define HUEM_EDITOR_KEYBOARD_FOCUS_H

#include <stdint.h>

#include "platform/keyboard.h"

// Tab walks them in this order.
enum focus_area_id : uint16_t {
  focus_table,
  focus_commands,
  focus_mode_box,
  focus_wheels,
  focus_area_count
};

// Where the focus stands in an area; each area keeps its own, so Tab
// round the areas comes back to the same control.
struct focus_spot {
  uint16_t x;  // table: a table_button_id or focus_step; commands: a command_button_id
  uint16_t y;  // table: the row, 16 for All; wheels: the wheel
};
struct focus_state {
  uint16_t area;  // a focus_area_id
  focus_spot at[focus_area_count];
};
// On the All row the step field stands where FG and BG would be.
const uint16_t focus_step = 6;

extern focus_state focus;

// A click a key (or a notch of the wheel) stands for: buttons 1 left,
// 2 right; 0 for none.
struct focus_press {
  uint16_t col, row, buttons;
};

// False for a key that is not the focus's. Otherwise the focus has moved,
// or *press says where the key clicks. The first such key only brings a
// hidden focus into view.
bool focus_key(key_code key, focus_press *press);

// The click that moves wheel `wheel`'s thumb by `by` positions, stopping
// at the bar's ends: a left click where it is to go. False where it would
// not move: a press on the thumb would start a drag.
bool thumb_press(uint16_t wheel, int16_t by, focus_press *press);

// Shown from the start where there is no mouse, else from the first
// focus key on.
void focus_reveal();
// The pointers come off before a command draws and go back after it, so
// nothing a command draws is lost under them or painted over.
void focus_hide();
void focus_show();

// Power-on: hidden, on the table's first cell.
void focus_reset();

#endif
