/*
 * Paints the table, sample, wheels and step field from the selection, the palette levels and the
 * HSI records, over rows unpacked from the fixed screens. A full redraw lays down the fixed rows
 * first, since they overwrite whatever stood there, then the live figures, and last the wheel
 * panel. Frame text takes its colours from screen_fg and screen_bg at the moment of drawing, so a
 * change of either shows only after a redraw.
 */
#include "editor/views.h"

#include <stdio.h>
#include <string.h>

#include "editor/contrast_figures.h"
#include "editor/editor_state.h"
#include "editor/message_line.h"
#include "editor/screen_layout.h"
#include "editor/screen_texts.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"

namespace {

const uint8_t glyph_swatch = 0xDB;
const uint8_t glyph_marker_off = 0xF9;
const uint8_t glyph_marker_on = 0xFE;
const char glyph_bar = '\xB1';
const char glyph_thumb = '\xB2';

void put_frame_text(uint16_t col, uint16_t row, const char *text) {
  put_text(col, row, text, screen_fg, screen_bg);
}

// `value` in decimal, padded with spaces to `width` characters: on the
// left (the digits right-aligned) or, with a negative width, on the right.
// A wheel drag writes its figures at every step, so no formatted printing.
void put_number(uint16_t col, uint16_t row, int width, unsigned value) {
  // Ten digits hold the largest 32-bit value, and testing after the division gives zero its one
  // digit.
  char digits[10], text[16];
  int n = 0;
  do {
    digits[n++] = (char)('0' + value % 10);
    value /= 10;
  } while (value);
  // Width 3 turns 7 into two spaces and 7; width -2 turns it into 7 and one space. A number longer
  // than the width makes pad negative and is written whole.
  int pad = (width < 0 ? -width : width) - n, k = 0;
  for (int p = 0; width > 0 && p < pad; ++p) text[k++] = ' ';
  while (n) text[k++] = digits[--n];
  for (int p = 0; width < 0 && p < pad; ++p) text[k++] = ' ';
  text[k] = 0;
  put_frame_text(col, row, text);
}

void put_markers(uint8_t glyph) {
  put_cell(fg_marker_col, (uint16_t)(first_attr_row + sel_fg), glyph, screen_fg, screen_bg);
  put_cell(bg_marker_col, (uint16_t)(first_attr_row + sel_bg), glyph, screen_fg, screen_bg);
}

}  // namespace

void redraw_editor() {
  mouse_hide();
  char text[packed_row_cells + 1];
  for (uint16_t row = 0; row < main_text_rows; ++row) {
    unpack_row(main_screen, row, text);
    put_frame_text(0, row, text);
  }
  // The rows just written include the Message row, so any message there is gone.
  message_line_blanked();
  for (uint16_t a = 0; a < 16; ++a) {
    draw_percentages(a);
    // A full block in attribute a's own colour follows later palette changes without being
    // redrawn.
    put_cell(swatch_col, (uint16_t)(first_attr_row + a), glyph_swatch, a, 0);
  }
  draw_step_field();
  // The selection stays the same; the call puts back the markers, sample and contrast figure that
  // the fixed rows have covered.
  set_selection(sel_fg, sel_bg);
  draw_mode_panel(wheel_mode);
  mouse_show();
}

void set_selection(uint16_t new_fg, uint16_t new_bg) {
  mouse_hide();
  // Must come before the assignments: put_markers finds the old cells through sel_fg and sel_bg.
  put_markers(glyph_marker_off);
  sel_bg = new_bg;
  sel_fg = new_fg;
  put_markers(glyph_marker_on);
  draw_sample();
  draw_contrast_figure();
  mouse_show();
}

void draw_mode_panel(uint16_t mode) {
  const packed_screen_view &panel = mode == wheel_mode_hsi ? hsi_panel : rgb_panel;
  // Set before the wheels are drawn, as draw_wheel starts its bars at this column.
  wheel_col = wheel_col_of(mode);
  char text[packed_row_cells + 1];
  for (uint16_t k = 0; k < mode_panel_rows; ++k) {
    unpack_row(panel, k, text);
    put_frame_text(0, (uint16_t)(mode_panel_top + k), text);
  }
  wheel_mode = mode;
  draw_wheels(sel_fg);
}

void draw_sample() {
  for (uint16_t k = 0; k < sample_rows; ++k)
    put_text(sample_col, (uint16_t)(sample_top + k), sample_lines[k], sel_fg, sel_bg);
}

void draw_percentages(uint16_t attr) {
  const uint8_t *levels = dac_entry(attr, work_dac);
  for (uint16_t k = 0; k < 3; ++k)
    put_number((uint16_t)(first_percent_col + percent_col_gap * k),
               (uint16_t)(first_attr_row + attr), 3, level_percent(levels[k]));
}

void draw_wheels(uint16_t attr) {
  for (uint16_t k = 0; k < wheel_count; ++k) draw_one_wheel(attr, k);
}

void draw_one_wheel(uint16_t attr, uint16_t k) {
  uint16_t row = (uint16_t)(first_wheel_row + k);
  if (wheel_mode == wheel_mode_rgb) {
    uint8_t level = dac_entry(attr, work_dac)[k];
    draw_wheel(row, rgb_positions, level, level_percent(level));
    return;
  }
  // HSI figures come from the stored record, not from the DAC levels.
  const hsi_entry &e = hsi_table[attr];
  uint16_t value = k == 0 ? e.hue : k == 1 ? e.saturation : e.intensity;
  draw_wheel(row, hsi_positions, k == 0 ? hue_to_pos(value) : pct_to_pos(value), value);
}

// length may not exceed rgb_positions, and position must stay below length, or the thumb would
// replace the closing zero.
void draw_wheel(uint16_t row, uint16_t length, uint16_t position, uint16_t value) {
  char bar[rgb_positions + 1];
  memset(bar, glyph_bar, length);
  bar[length] = 0;
  bar[position] = glyph_thumb;
  put_frame_text(wheel_col, row, bar);
  put_number(wheel_value_col, row, 3, value);
}

void draw_step_field() {
  // Left-aligned in two cells, so going from 10 to 9 also wipes the old second digit.
  put_number(step_value_col, step_row, -2, step);
}
