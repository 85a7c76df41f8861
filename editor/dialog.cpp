#include "editor/dialog.h"

#include <stdio.h>
#include <string.h>

#include "editor/editor_state.h"
#include "editor/panic_reset.h"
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
  uint16_t n;         // characters in the field
  uint16_t at;        // where the next character goes, 0 to n
  uint16_t col, row;  // the field's first cell
  uint16_t fg, bg;
  // The name the field opened with, not yet edited: a character typed
  // replaces it, as in any such field; a key that moves or deletes keeps it.
  uint16_t opened_untouched;
  uint16_t note_shown;
  saved_region *region;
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

// The field from `from` to its end: what lies there after an insert or a
// delete, blanks past the text. In the box's colours reversed, less the
// intensity bit, which in the background half of an attribute would make
// the field blink. The mouse cursor goes while the cells are written: the
// driver would put its stale copy of a cell back when it next moves.
void paint_field(const dialog_layout &d, const char *result, const dialog_input &in,
                 uint16_t from) {
  mouse_hide();
  for (uint16_t k = from; k < d.len; ++k) {
    uint8_t ch = k < in.n ? (uint8_t)result[k] : ' ';
    // The name a character would replace stands out as chosen text does.
    if (in.opened_untouched && k < in.n)
      put_cell((uint16_t)(in.col + k), in.row, ch, in.fg, in.bg);
    else
      put_cell((uint16_t)(in.col + k), in.row, ch, in.bg, (uint16_t)(in.fg & 7));
  }
  mouse_show();
}

// Why a key did nothing, on the box's free row under the field, until the
// next key: the Message line lies under the box's frame.
void show_note(const dialog_layout &d, dialog_input *in, const char *note) {
  int inside = d.right - d.left - 1;
  int len = note ? (int)strlen(note) : 0;
  char row[80];
  snprintf(row, sizeof row, "%*s%-*s", (inside - len) / 2, "", inside - (inside - len) / 2,
           note ? note : "");
  mouse_hide();
  put_text((uint16_t)(d.left + 1), (uint16_t)(in->row + 1), row, in->fg, in->bg);
  mouse_show();
  in->note_shown = note != 0;
}

// The buttons' frames come first, since draw_box shows the mouse again
// when it is done, and the texts must not be written under its cursor.
void open_box(const dialog_layout &d, const char *result, dialog_input *in) {
  in->region = draw_box(d.left, d.top, d.right, d.bottom, (uint8_t)d.attr, box_saves_under);
  draw_button(d, d.ok_dx, d.ok_dy);
  draw_button(d, d.cancel_dx, d.cancel_dy);
  mouse_hide();
  put_text(anchor_col(d, d.prompt_dx), anchor_row(d, d.prompt_dy), d.prompt, in->fg, in->bg);
  put_text((uint16_t)(anchor_col(d, d.ok_dx) + ok_label_dx), (uint16_t)(anchor_row(d, d.ok_dy) + 1),
           "OK", in->fg, in->bg);
  put_text((uint16_t)(anchor_col(d, d.cancel_dx) + cancel_label_dx),
           (uint16_t)(anchor_row(d, d.cancel_dy) + 1), "Cancel", in->fg, in->bg);
  paint_field(d, result, *in, 0);
}

// The text moves to make room, up to the field's length. In the yes/no
// mode only Y and N count, and answer at once; the closing writes the
// answer.
void type_char(const dialog_layout &d, char *result, dialog_input *in, uint8_t ch) {
  if (d.len == 1) {
    if (ch >= 'a' && ch <= 'z') ch = (uint8_t)(ch - 'a' + 'A');
    if (ch != 'Y' && ch != 'N') return;
    if (ch == 'Y')
      in->ok = 1;
    else
      in->cancel = 1;
  }
  if (in->opened_untouched) {
    in->opened_untouched = 0;
    in->n = in->at = 0;
    paint_field(d, result, *in, 0);
  }
  if (in->n >= d.len) {
    // Cut short, the name would be another file's: nothing is taken.
    show_note(d, in, "The name is full");
    return;
  }
  memmove(result + in->at + 1, result + in->at, (size_t)(in->n - in->at));
  result[in->at] = (char)ch;
  ++in->n;
  paint_field(d, result, *in, in->at);
  ++in->at;
}

void delete_char(const dialog_layout &d, char *result, dialog_input *in) {
  if (in->at >= in->n) return;
  --in->n;
  memmove(result + in->at, result + in->at + 1, (size_t)(in->n - in->at));
  paint_field(d, result, *in, in->at);
}

// The editor behind the box is drawn again in the reset colours, so the
// box comes off and goes back on over it: what it saved is out of date.
void reset_behind_box(const dialog_layout &d, const char *result, dialog_input *in) {
  restore_region(in->region);
  panic_reset();
  open_box(d, result, in);
}

// Keys without a character (function, cursor and Alt keys) come as 256 and
// up; those and the control characters that edit nothing are ignored.
void handle_key(const dialog_layout &d, char *result, dialog_input *in, key_code key) {
  if (in->note_shown) show_note(d, in, 0);
  if (in->opened_untouched && (key < 32 || key > 255) && !is_panic_key(key)) {
    in->opened_untouched = 0;
    paint_field(d, result, *in, 0);
  }
  if (is_panic_key(key))
    reset_behind_box(d, result, in);
  else if (key == key_esc)
    in->cancel = 1;
  else if (key == key_enter)
    in->ok = 1;
  else if (key == key_left && in->at > 0)
    --in->at;
  else if (key == key_right && in->at < in->n)
    ++in->at;
  else if (key == key_home)
    in->at = 0;
  else if (key == key_end)
    in->at = in->n;
  else if (key == key_delete)
    delete_char(d, result, in);
  else if (key == key_unshowable)
    show_note(d, in, "That character can't be shown");
  else if (key == key_backspace && in->at > 0) {
    --in->at;
    delete_char(d, result, in);
  } else if (key >= 32 && key <= 255)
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

void place_cursor(const dialog_input &in) {
  set_cursor_pos((uint16_t)(in.col + in.at), in.row);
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

void input_dialog(const dialog_layout &d, char *result, const char *opening) {
  dialog_input in = {};
  in.fg = d.attr & 0x0F;
  in.bg = (uint16_t)(d.attr >> 4);
  while (opening[in.n] != 0 && in.n < d.len) {
    result[in.n] = opening[in.n];
    ++in.n;
  }
  in.at = in.n;
  in.opened_untouched = d.len > 1 && in.n > 0;
  in.col = anchor_col(d, d.field_dx);
  in.row = anchor_row(d, d.field_dy);
  // A press still held from the click that opened the box (on Load or
  // Save, or on OK of the box before) must be released before the box
  // listens to the mouse. The record holds what the last poll found.
  if (mouse->buttons != 0) click_latch = 1;
  open_box(d, result, &in);
  // The editor keeps the text cursor hidden; the user's own shape shows
  // where typing goes.
  set_cursor_shape(saved_cursor_start, saved_cursor_end);
  place_cursor(in);
  while (in.ok == 0 && in.cancel == 0) {
    key_code key = read_key();
    if (key != 0) {
      handle_key(d, result, &in, key);
      place_cursor(in);
    }
    handle_mouse(d, &in);
  }
  finish_result(d, result, in);
  restore_region(in.region);
  hide_cursor();
}

int point_in_rect(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}
