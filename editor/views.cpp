#include "editor/views.h"

#include <stdio.h>
#include <string.h>

#include "editor/contrast_figures.h"
#include "editor/editor_state.h"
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

const uint16_t fg_marker_col = 27;
const uint16_t bg_marker_col = 31;
const uint16_t value_col = 75;

void put_frame_text(uint16_t col, uint16_t row, const char *text) {
  put_text(col, row, text, screen_fg, screen_bg);
}

void put_number(uint16_t col, uint16_t row, const char *format, unsigned value) {
  char text[8];
  snprintf(text, sizeof text, format, value);
  put_frame_text(col, row, text);
}

void put_markers(uint8_t glyph) {
  put_cell(fg_marker_col, (uint16_t)(sel_fg + 2), glyph, screen_fg, screen_bg);
  put_cell(bg_marker_col, (uint16_t)(sel_bg + 2), glyph, screen_fg, screen_bg);
}

}  // namespace

void redraw_editor() {
  mouse_hide();
  char text[packed_row_cells + 1];
  for (uint16_t row = 0; row < 20; ++row) {
    unpack_row(main_screen, row, text);
    put_frame_text(0, row, text);
  }
  for (uint16_t a = 0; a < 16; ++a) {
    draw_percentages(a);
    put_cell(33, (uint16_t)(a + 2), glyph_swatch, a, 0);
  }
  draw_step_field();
  set_selection(sel_fg, sel_bg);
  draw_mode_panel(wheel_mode);
  mouse_show();
}

void set_selection(uint16_t new_fg, uint16_t new_bg) {
  mouse_hide();
  put_markers(glyph_marker_off);
  sel_bg = new_bg;
  sel_fg = new_fg;
  put_markers(glyph_marker_on);
  draw_sample();
  draw_contrast_figure();
  mouse_show();
}

void draw_mode_panel(uint16_t mode) {
  const packed_screen_view &panel = mode == 0 ? hsi_panel : rgb_panel;
  wheel_col = mode == 0 ? 14 : 10;
  char text[packed_row_cells + 1];
  for (uint16_t k = 0; k < 5; ++k) {
    unpack_row(panel, k, text);
    put_frame_text(0, (uint16_t)(20 + k), text);
  }
  wheel_mode = mode;
  draw_wheels(sel_fg);
}

void draw_sample() {
  for (uint16_t k = 0; k < 3; ++k) put_text(36, (uint16_t)(k + 1), sample_lines[k], sel_fg, sel_bg);
}

void draw_percentages(uint16_t attr) {
  const uint8_t *levels = dac_entry(attr, work_dac);
  for (uint16_t k = 0; k < 3; ++k)
    put_number((uint16_t)(6 + 4 * k), (uint16_t)(attr + 2), "%3u", level_percent(levels[k]));
}

void draw_wheels(uint16_t attr) {
  if (wheel_mode == 1)
    draw_rgb_wheels(attr);
  else
    draw_hsi_wheels(attr);
}

void draw_rgb_wheels(uint16_t attr) {
  const uint8_t *levels = dac_entry(attr, work_dac);
  for (uint16_t k = 0; k < 3; ++k)
    draw_wheel((uint16_t)(21 + k), 64, levels[k], level_percent(levels[k]));
}

void draw_hsi_wheels(uint16_t attr) {
  const hsi_entry &e = hsi_table[attr];
  draw_wheel(21, 60, hue_to_pos(e.hue), e.hue);
  draw_wheel(22, 60, pct_to_pos(e.saturation), e.saturation);
  draw_wheel(23, 60, pct_to_pos(e.intensity), e.intensity);
}

void draw_wheel(uint16_t row, uint16_t length, uint16_t position, uint16_t value) {
  char bar[65];
  memset(bar, glyph_bar, length);
  bar[length] = 0;
  bar[position] = glyph_thumb;
  put_frame_text(wheel_col, row, bar);
  put_number(value_col, row, "%3u", value);
}

void draw_step_field() {
  put_number(29, 18, "%-2u", step);
}

void show_message(const char *text) {
  char field[33];
  snprintf(field, sizeof field, " %-*s", 31, text);
  put_text(46, 8, field, (uint16_t)(screen_fg | 8), screen_bg);
}
