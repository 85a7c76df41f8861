// The contrast screen: every foreground on every background, each figure
// written in its own pair's colours so that it is its own sample, with
// the marks of the poor and the weak pairs in the frame colours beside
// it, where they read even when the pair does not. Like Help it runs a
// loop of its own; it keeps a keyboard focus of its own too.
#include <stdio.h>
#include <string.h>

#include "editor/commands.h"
#include "editor/contrast_figures.h"
#include "editor/editor_state.h"
#include "editor/panic_reset.h"
#include "editor/views.h"
#include "palette/contrast.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "platform/video_bios.h"

namespace {

const uint16_t colours = 16;
const uint16_t header_row = 1;
const uint16_t grid_top = 2;
const uint16_t grid_left = 8;
const uint16_t cell_width = 4;
const uint16_t label_col = grid_left - cell_width - 1;
const uint16_t divider_row = grid_top + colours;
const uint16_t focus_row = 21;
const uint16_t inner_width = screen_columns - 2;

struct colour_pair {
  uint16_t fg, bg;
};

const char *const title = " Contrast of each FG (row) on each BG (column) ";

struct legend_line {
  uint16_t row;
  const char *text;
};

const legend_line legend[] = {
    {19, "Each figure is the contrast ratio of its pair, written in the pair's colours."},
    {20, "\xB2 below 3.0:1, hard to read          \xB0 below 4.5:1, too weak for text"},
    {22, "Arrows move the focus; Enter or a click makes the pair the sample's FG and BG"},
    {23, "Esc or Alt-C goes back and changes nothing"},
};

void put_frame_text(uint16_t col, uint16_t row, const char *text) {
  put_text(col, row, text, screen_fg, screen_bg);
}

void draw_frame_row(uint16_t row, char left, char fill, char right) {
  char line[screen_columns + 1];
  line[0] = left;
  memset(line + 1, fill, inner_width);
  line[screen_columns - 1] = right;
  line[screen_columns] = 0;
  put_frame_text(0, row, line);
}

void draw_frame() {
  draw_frame_row(0, '\xDA', '\xC4', '\xBF');
  put_frame_text(2, 0, title);
  for (uint16_t row = 1; row < screen_rows - 1; ++row) draw_frame_row(row, '\xB3', ' ', '\xB3');
  draw_frame_row(divider_row, '\xC3', '\xC4', '\xB4');
  draw_frame_row(screen_rows - 1, '\xC0', '\xC4', '\xD9');
  for (const legend_line &l : legend) put_frame_text(2, l.row, l.text);
}

void draw_cell(uint16_t fg, uint16_t bg) {
  uint16_t tenths = attr_contrast_tenths(fg, bg);
  // Four characters wide: below 10:1 a figure has three.
  char text[contrast_text_size + 1];
  text[0] = ' ';
  format_contrast(tenths, text + (tenths < 100 ? 1 : 0));
  uint16_t col = (uint16_t)(grid_left + cell_width * bg), row = (uint16_t)(grid_top + fg);
  // A pair below the thresholds is always below 10:1, so its figure leaves
  // the first cell free for the mark.
  uint8_t mark = contrast_mark(tenths);
  if (mark != 0) {
    put_cell(col, row, mark, screen_fg, screen_bg);
    put_text((uint16_t)(col + 1), row, text + 1, fg, bg);
  } else {
    put_text(col, row, text, fg, bg);
  }
}

// The focus is shown on the row's and the column's numbers, reversed: the
// cell itself must keep its pair's colours. The screen shows the sixteen
// backgrounds, so a bright one does not blink.
void draw_labels(colour_pair p, bool focused) {
  uint16_t fg = focused ? screen_bg : screen_fg;
  uint16_t bg = focused ? screen_fg : screen_bg;
  char number[8];
  snprintf(number, sizeof number, " %2u ", (unsigned)p.fg);
  put_text(label_col, (uint16_t)(grid_top + p.fg), number, fg, bg);
  snprintf(number, sizeof number, " %2u ", (unsigned)p.bg);
  put_text((uint16_t)(grid_left + cell_width * p.bg), header_row, number, fg, bg);
}

void draw_focus_line(colour_pair p) {
  uint16_t tenths = attr_contrast_tenths(p.fg, p.bg);
  char ratio[contrast_text_size];
  format_contrast(tenths, ratio);
  char line[inner_width + 1];
  snprintf(line, sizeof line, "Focus: FG %2u on BG %2u, %4s:1 %c", (unsigned)p.fg, (unsigned)p.bg,
           ratio, (char)(contrast_mark(tenths) ? contrast_mark(tenths) : ' '));
  put_frame_text(2, focus_row, line);
}

void draw_contrast_screen(colour_pair focus) {
  mouse_hide();
  draw_frame();
  for (uint16_t c = 0; c < colours; ++c) {
    draw_labels({c, c}, false);
    for (uint16_t bg = 0; bg < colours; ++bg) draw_cell(c, bg);
  }
  draw_labels(focus, true);
  draw_focus_line(focus);
  mouse_show();
}

void move_focus(colour_pair *focus, colour_pair to) {
  mouse_hide();
  draw_labels(*focus, false);
  *focus = to;
  draw_labels(to, true);
  draw_focus_line(to);
  mouse_show();
}

uint16_t wrapped(uint16_t colour, int16_t by) {
  return (uint16_t)((colour + colours + by) % colours);
}

bool cell_at(uint16_t col, uint16_t row, colour_pair *p) {
  if (row < grid_top || row >= grid_top + colours) return false;
  if (col < grid_left || col >= grid_left + cell_width * colours) return false;
  *p = {(uint16_t)(row - grid_top), (uint16_t)((col - grid_left) / cell_width)};
  return true;
}

enum outcome { staying, going_back, picked };

outcome take_key(key_code key, colour_pair *focus) {
  // The figures follow the reset palette, the focus stays.
  if (is_panic_key(key)) {
    reset_colours();
    draw_contrast_screen(*focus);
  }
  switch (key) {
    case key_esc:
    case key_alt_c:
    case key_ctrl_t:
      return going_back;
    case key_enter:
      return picked;
    case key_up:
      move_focus(focus, {wrapped(focus->fg, -1), focus->bg});
      break;
    case key_down:
      move_focus(focus, {wrapped(focus->fg, 1), focus->bg});
      break;
    case key_left:
      move_focus(focus, {focus->fg, wrapped(focus->bg, -1)});
      break;
    case key_right:
      move_focus(focus, {focus->fg, wrapped(focus->bg, 1)});
      break;
    default:
      break;
  }
  return staying;
}

}  // namespace

void contrast_command() {
  colour_pair focus = {sel_fg, sel_bg};
  // Its columns are the sixteen backgrounds, so they must show as such,
  // not as 0-7 blinking; the editor's own screen keeps the setting found.
  show_bright_backgrounds();
  draw_contrast_screen(focus);
  // A press counts from its start: one already held when the screen came
  // (a button kept down while Alt-C was typed) picks nothing.
  bool armed = false;
  outcome result = staying;
  while (result == staying) {
    mouse_poll(mouse);
    if (mouse->buttons == 0) {
      // The screen has the mouse now, so the latch ends here too.
      armed = true;
      click_latch = 0;
    } else if (armed) {
      armed = false;
      if (cell_at(mouse->col, mouse->row, &focus)) result = picked;
    }
    if (result == staying) result = take_key(read_key(), &focus);
  }
  // Nor may a press still held act on the editor that comes back.
  if (mouse->buttons != 0) click_latch = 1;
  put_back_background_blink();
  redraw_editor();
  if (result != picked) return;
  set_selection(focus.fg, focus.bg);
  mouse_hide();
  draw_wheels(focus.fg);
  mouse_show();
}
