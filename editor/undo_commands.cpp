// Ctrl-Z and Ctrl-Y: the colour history walked back and forth, with the
// table, the wheels and the contrast figure shown again and the Message
// line telling which command's change it was.
#include <stdio.h>

#include "editor/change_steps.h"
#include "editor/commands.h"
#include "editor/message_line.h"
#include "editor/views.h"
#include "palette/colour_history.h"
#include "platform/mouse.h"

namespace {

const uint16_t all_attrs = 16;

// In change_kind's order, then the All row's step and reset.
const char *const change_formats[] = {
    "%s: colour %u step", "%s: colour %u reset", "%s: colour %u wheel", "%s: Load",
    "%s: panic reset",    "%s: All step",        "%s: All reset",
};
const uint16_t all_row_formats = 5;

// Drawn again as a load or the panic reset draws it: a step may have
// changed any row, and the wheels and figures show sel_fg and sel_bg.
void walk_history(bool back) {
  uint8_t tag;
  char text[32];
  const char *said = back ? "Nothing to undo" : "Nothing to redo";
  if (back ? history_undo(&tag) : history_redo(&tag)) {
    uint16_t kind = tag >> 5, attr = tag & 0x1F;
    if (attr == all_attrs) kind = (uint16_t)(kind + all_row_formats);
    snprintf(text, sizeof text, change_formats[kind], back ? "Undone" : "Redone", attr);
    said = text;
    redraw_editor();
  }
  show_message(said);
}

}  // namespace

void begin_change(change_kind kind, uint16_t attr) {
  free_message_line();
  history_begin((uint8_t)(kind << 5 | attr));
}

void end_change() {
  history_end();
}

void undo_command() {
  walk_history(true);
}

void redo_command() {
  walk_history(false);
}
