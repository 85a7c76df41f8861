// The editor's shared state: frame colours, selection, wheel mode, step,
// and the two flags of the event loop.
#ifndef HUEM_EDITOR_EDITOR_STATE_H
#define HUEM_EDITOR_EDITOR_STATE_H

#include <stdint.h>

#include "platform/mouse.h"

extern uint16_t screen_fg;  // the editor's own frame and texts
extern uint16_t screen_bg;
extern uint16_t sel_fg;       // sample foreground; the attribute the wheels edit
extern uint16_t sel_bg;       // sample background
extern uint16_t wheel_mode;   // a wheel_mode_id
extern uint16_t wheel_col;    // first column of the bars: wheel_col_of(wheel_mode)
extern uint16_t step;         // increment of the table's buttons, 1-64
extern uint16_t quit_flag;    // ends the event loop
extern uint16_t click_latch;  // one action per mouse press

// The user's text cursor as found at start-up: given back at the end, and
// its shape shown while a dialog asks for input.
extern uint16_t saved_cursor_col, saved_cursor_row;
extern uint16_t saved_cursor_start, saved_cursor_end;

// The name last given to Load or Save in this run, which their field
// opens with; empty until then.
extern char last_file_name[65];

// The one mouse record of the run, made at start-up and filled each pass.
extern mouse_state *mouse;

// The press the loop just polled: bit 0 makes it a left click, anything
// else counts as a right one.
bool left_click();

// Power-on values of all of the above.
void editor_state_reset();

#endif
