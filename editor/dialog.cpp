#include "editor/dialog.h"

#include <string.h>

#include "editor/editor_state.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"
#include "platform/video_bios.h"

namespace {

const uint16_t button_width = 16;
const uint16_t ok_label_dx = 7;
const uint16_t cancel_label_dx = 4;

// What the input loop has gathered so far.
struct dialog_input {
  uint16_t ok, cancel;
  uint16_t n;  // characters typed
  uint16_t cx, cy;
  uint16_t fg, bg;
};

uint16_t anchor_col(const dialog_layout &d, uint16_t dx) {
  return (uint16_t)(d.left + dx + 1);
}

uint16_t anchor_row(const dialog_layout &d, uint16_t dy) {
  return (uint16_t)(d.top + dy + 1);
}

void draw_button(const dialog_layout &d, uint16_t dx, uint16_t dy) {
  draw_box(anchor_col(d, dx), anchor_row(d, dy), (uint16_t)(anchor_col(d, dx) + button_width - 1),
           (uint16_t)(anchor_row(d, dy) + 2), (uint8_t)d.attr, box_drops_under);
}

// The inside of the button's middle row: a press on its frame misses.
int in_button(const dialog_layout &d, uint16_t dx, uint16_t dy, uint16_t col, uint16_t row) {
  int16_t left = (int16_t)(anchor_col(d, dx) + 1);
  int16_t middle = (int16_t)(anchor_row(d, dy) + 1);
  return point_in_rect((int16_t)col, (int16_t)row, left, middle, (int16_t)(left + button_width - 3),
                       middle);
}

// The field is the box's colours reversed, less the intensity bit, which
// in the background half of an attribute would make the field blink. The
// mouse cursor goes while the cell is written: the driver would put its
// stale copy of the cell back when it next moves.
void put_field_cell(const dialog_input &in, uint8_t ch) {
  mouse_hide();
  put_cell(in.cx, in.cy, ch, in.bg, (uint16_t)(in.fg & 7));
  mouse_show();
}

// The buttons' frames come first, since draw_box shows the mouse again
// when it is done, and the texts must not be written under its cursor.
void paint_dialog(const dialog_layout &d, char *result, const dialog_input &in) {
  draw_button(d, d.ok_dx, d.ok_dy);
  draw_button(d, d.cancel_dx, d.cancel_dy);
  mouse_hide();
  put_text(anchor_col(d, d.prompt_dx), anchor_row(d, d.prompt_dy), d.prompt, in.fg, in.bg);
  memset(result, ' ', d.len);
  result[d.len] = 0;
  put_text(anchor_col(d, d.field_dx), anchor_row(d, d.field_dy), result, in.bg,
           (uint16_t)(in.fg & 7));
  put_text((uint16_t)(anchor_col(d, d.ok_dx) + ok_label_dx), (uint16_t)(anchor_row(d, d.ok_dy) + 1),
           "OK", in.fg, in.bg);
  put_text((uint16_t)(anchor_col(d, d.cancel_dx) + cancel_label_dx),
           (uint16_t)(anchor_row(d, d.cancel_dy) + 1), "Cancel", in.fg, in.bg);
  mouse_show();
}

// Only Y and N answer; nothing is stored, the closing writes the answer.
void answer_yes_no(dialog_input *in, uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') ch = (uint8_t)(ch - 'a' + 'A');
  if (ch != 'Y' && ch != 'N') return;
  put_field_cell(*in, ch);
  ++in->cx;
  if (ch == 'Y')
    in->ok = 1;
  else
    in->cancel = 1;
}

void type_char(const dialog_layout &d, char *result, dialog_input *in, uint8_t ch) {
  if (in->n >= d.len) return;
  if (d.len == 1) {
    answer_yes_no(in, ch);
    return;
  }
  result[in->n++] = (char)ch;
  put_field_cell(*in, ch);
  ++in->cx;
}

// The character stays in result beyond the count: the terminator that
// closes the dialog cuts it off.
void erase_char(dialog_input *in) {
  if (in->n == 0) return;
  --in->n;
  --in->cx;
  put_field_cell(*in, ' ');
}

// Keys without a character (function, cursor and Alt keys) come as 256 and
// up, and are ignored like the control characters other than these three.
void handle_key(const dialog_layout &d, char *result, dialog_input *in, key_code key) {
  if (key == key_esc)
    in->cancel = 1;
  else if (key == key_backspace)
    erase_char(in);
  else if (key == key_enter)
    in->ok = 1;
  else if (key >= 32 && key <= 255)
    type_char(d, result, in, (uint8_t)key);
}

void handle_mouse(const dialog_layout &d, dialog_input *in) {
  mouse_poll(mouse);
  if (click_latch != 0) {
    click_latch = mouse->buttons;
    return;
  }
  if (mouse->buttons == 0) return;
  click_latch = 1;
  if (in_button(d, d.ok_dx, d.ok_dy, mouse->col, mouse->row))
    in->ok = 1;
  else if (in_button(d, d.cancel_dx, d.cancel_dy, mouse->col, mouse->row))
    in->cancel = 1;
}

// Cancel wins over OK when both came in the same pass.
void finish_result(const dialog_layout &d, char *result, const dialog_input &in) {
  uint16_t n = in.cancel ? 0 : in.n;
  if (d.len == 1) {
    n = 1;
    result[0] = in.ok ? 'Y' : 'N';
  }
  result[n] = 0;
}

}  // namespace

void input_dialog(const dialog_layout &d, char *result) {
  dialog_input in = {};
  in.fg = d.attr & 0x0F;
  in.bg = (uint16_t)(d.attr >> 4);
  // A press still held from the click that opened the box (on Load or
  // Save) must be released before the box listens to the mouse.
  click_latch = 1;
  saved_region *region =
      draw_box(d.left, d.top, d.right, d.bottom, (uint8_t)d.attr, box_saves_under);
  paint_dialog(d, result, in);
  // The editor keeps the text cursor hidden; the user's own shape shows
  // where typing goes.
  set_cursor_shape(saved_cursor_start, saved_cursor_end);
  in.cx = anchor_col(d, d.field_dx);
  in.cy = anchor_row(d, d.field_dy);
  set_cursor_pos(in.cx, in.cy);
  while (in.ok == 0 && in.cancel == 0) {
    key_code key = read_key();
    if (key != 0) {
      handle_key(d, result, &in, key);
      set_cursor_pos(in.cx, in.cy);
    }
    handle_mouse(d, &in);
  }
  finish_result(d, result, in);
  restore_region(region);
  hide_cursor();
}

int point_in_rect(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}
