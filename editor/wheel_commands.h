// The thumbwheels of the selected FG attribute. A left click beside a
// thumb puts it under the mouse, a right click steps it one position
// toward the mouse, and a press on the thumb drags it along its row. Each
// reads its sense from the mouse record the event loop has just filled.
#ifndef HUEM_EDITOR_WHEEL_COMMANDS_H
#define HUEM_EDITOR_WHEEL_COMMANDS_H

#include <stdint.h>

#include "palette/colour_model.h"

// A wheel scale: value to bar position, or bar position to value.
typedef uint16_t (*wheel_scale)(uint16_t);

// Whether a drag past a bar's end goes on round from the other end: only
// on the hue bar.
enum bar_ends : uint16_t { bar_stops = 0, bar_wraps = 1 };

// field is the word of sel_fg's HSI record the bar edits.
void hsi_wheel_click(uint16_t col, uint16_t row, wheel_scale to_position, wheel_scale to_value,
                     uint16_t hsi_entry::*field, bar_ends ends);
// component is red (0), green or blue of sel_fg's levels.
void rgb_wheel_click(uint16_t col, uint16_t row, uint16_t component);

// The thumb's position on wheel k (0 the top row) for sel_fg in the
// current mode.
uint16_t wheel_thumb(uint16_t k);

#endif
