// The views that paint the editor's live state over its fixed screens.
#ifndef HUEM_EDITOR_VIEWS_H
#define HUEM_EDITOR_VIEWS_H

#include <stdint.h>

// redraw_editor and set_selection hide the mouse cursor themselves; the
// other views leave that to their callers.
void redraw_editor();
void set_selection(uint16_t new_fg, uint16_t new_bg);
void draw_mode_panel(uint16_t mode);
void draw_sample();
void draw_percentages(uint16_t attr);
void draw_wheels(uint16_t attr);
// Wheel k (0-2, from the top) alone: a change of one value moves no
// other wheel.
void draw_one_wheel(uint16_t attr, uint16_t k);
void draw_wheel(uint16_t row, uint16_t length, uint16_t position, uint16_t value);
void draw_step_field();

#endif
