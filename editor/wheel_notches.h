// The mouse's scroll wheel on the main screen: a notch steps what the
// pointer is over once, as the click that steps it once would. On the
// table's R, G, B and Int buttons (the All row's too) and on the step
// control a notch up (away from the user) is a left click, which raises,
// and one down a right click, which lowers. On a thumbwheel's row it moves
// the thumb one position, up to the right, as the keyboard's arrows do,
// and does nothing at the bar's end. What sets rather than steps (Rst,
// the frame colours, the FG and BG markers) takes no notch, nor does a
// command button, where a scroll would load, save or quit.
#ifndef HUEM_EDITOR_WHEEL_NOTCHES_H
#define HUEM_EDITOR_WHEEL_NOTCHES_H

#include <stdint.h>

#include "editor/keyboard_focus.h"

// The click a notch at (col, row) stands for; false where it does nothing.
bool notch_press(bool up, uint16_t col, uint16_t row, focus_press *press);

#endif
