// Where everything on the editor's main screen lies, and the colours its
// frame is drawn in. The screen texts are drawn to fit these cells, so a
// button moved here must be moved in the texts too; everything that finds,
// draws or clicks a part of the screen takes its place from here.
#ifndef HUEM_EDITOR_SCREEN_LAYOUT_H
#define HUEM_EDITOR_SCREEN_LAYOUT_H

#include <stdint.h>

// The readable frame colours of power-on and the panic reset.
constexpr uint16_t readable_fg = 11;
constexpr uint16_t readable_bg = 1;
constexpr uint8_t readable_attr = readable_bg * 16 + readable_fg;

// A span of cells on one row or over a few rows, both ends included.
struct screen_span {
  uint16_t left, right, top, bottom;
};

constexpr bool span_holds(const screen_span &s, uint16_t col, uint16_t row) {
  return col >= s.left && col <= s.right && row >= s.top && row <= s.bottom;
}

// The main screen's fixed texts fill the rows above the mode panel.
constexpr uint16_t main_text_rows = 20;

// The attribute table: row 2 is attribute 0, row 18 the All row. Its
// header names the main screen, which tells it from the help screen.
constexpr screen_span table_area = {1, 34, 1, 18};
constexpr uint16_t table_header_col = 2, table_header_row = 1;
constexpr uint16_t first_attr_row = 2;
// The step field lies in the All row, over the FG and BG columns.
constexpr uint16_t step_row = 18;
constexpr uint16_t step_left = 27, step_right = 30;
constexpr uint16_t step_value_col = 29;
// The R, G and B percentages, four columns apart; each is also its button.
constexpr uint16_t first_percent_col = 6, percent_col_gap = 4;
constexpr uint16_t fg_marker_col = 27, bg_marker_col = 31;
constexpr uint16_t swatch_col = 33;

// The table's buttons, left to right, and the columns each spans.
enum table_button_id : uint16_t {
  button_attr,
  button_red,
  button_green,
  button_blue,
  button_intensity,
  button_reset,
  button_fg,
  button_bg,
  table_button_count
};
struct column_span {
  uint16_t left, right;
};
inline constexpr column_span table_button_cols[table_button_count] = {
    {3, 4}, {6, 8}, {10, 12}, {14, 16}, {18, 20}, {22, 24}, {26, 27}, {30, 31},
};
// The buttons that step a level: R, G, B and Int.
constexpr uint16_t levels_left = 6, levels_right = 20;

// The sample of the selected pair, the contrast figure beneath it and the
// Message field.
constexpr uint16_t sample_col = 36, sample_top = 1, sample_rows = 3;
constexpr uint16_t figure_row = 4, figure_left = 36, figure_width = 43;
constexpr uint16_t message_col = 46, message_row = 8, message_width = 31;

// The command buttons: each spans its glyph, the blank after it and its
// four letters. In the order a focus would walk them.
enum command_button_id : uint16_t {
  button_help,
  button_load,
  button_save,
  button_quit,
  command_button_count
};
inline constexpr screen_span command_area = {36, 78, 5, 6};
inline constexpr screen_span command_button_spans[command_button_count] = {
    {55, 60, 5, 5},
    {43, 48, 6, 6},
    {55, 60, 6, 6},
    {67, 72, 6, 6},
};

// The mode panel below the texts: its box switches HSI and RGB, and its
// three rows below hold the wheels.
enum wheel_mode_id : uint16_t { wheel_mode_hsi = 0, wheel_mode_rgb = 1 };
constexpr uint16_t mode_panel_top = 20, mode_panel_rows = 5;
constexpr screen_span mode_box = {1, 3, 20, 20};
constexpr uint16_t first_wheel_row = 21, wheel_count = 3;
constexpr uint16_t last_wheel_row = first_wheel_row + wheel_count - 1;
// The bars start after their labels, which are longer in HSI, and end
// together; the value stands after the bar.
constexpr uint16_t hsi_wheel_col = 14, rgb_wheel_col = 10;
constexpr uint16_t last_bar_col = 73;
constexpr uint16_t wheel_value_col = 75;
constexpr uint16_t hsi_positions = 60, rgb_positions = 64;
static_assert(hsi_wheel_col + hsi_positions - 1 == last_bar_col, "HSI bars end at the last column");
static_assert(rgb_wheel_col + rgb_positions - 1 == last_bar_col, "RGB bars end at the last column");

constexpr uint16_t wheel_col_of(uint16_t mode) {
  return mode == wheel_mode_hsi ? hsi_wheel_col : rgb_wheel_col;
}

#endif
