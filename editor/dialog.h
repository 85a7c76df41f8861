// A modal box that asks for one line of text, or for a yes or no.
#ifndef HUEM_EDITOR_DIALOG_H
#define HUEM_EDITOR_DIALOG_H

#include <stdint.h>

// Every offset counts from the first cell inside the frame, so an element
// at offset (dx, dy) is anchored at (left + dx + 1, top + dy + 1).
struct dialog_layout {
  uint16_t left, top, right, bottom;  // the frame, inclusive
  uint16_t attr;                      // the box's text_attr: fg | bg << 4
  const char *prompt;
  uint16_t prompt_dx, prompt_dy;
  uint16_t field_dx, field_dy;
  uint16_t len;  // the field's length; 1 asks for Y or N instead
  uint16_t ok_dx, ok_dy;
  uint16_t cancel_dx, cancel_dy;
};

// The field opens holding `opening` (cut to the field's length) with the
// cursor after it, and edits like a line. Leaves in `result` (at least
// len + 1 bytes) the field's text when the box was confirmed, the empty
// string when it was abandoned, and "Y" or "N" in the yes/no mode. The
// cells beneath the box are put back afterwards.
void input_dialog(const dialog_layout &layout, char *result, const char *opening = "");

// 1 when (x, y) lies in the rectangle, both ends included.
int point_in_rect(int16_t x, int16_t y, int16_t left, int16_t top, int16_t right, int16_t bottom);

#endif
