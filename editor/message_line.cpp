#include "editor/message_line.h"

#include <stdio.h>

#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "platform/mouse.h"
#include "platform/shown_text.h"
#include "platform/text_screen.h"

namespace {

enum line_holds { holds_blank, holds_result, holds_notice };

line_holds holds = holds_blank;
char waiting[message_width + 1];

// The mouse cursor may stand on the field, and a cell written under it
// would come back stale when the cursor moves away. What the machine says
// may quote a file: a control byte in it shows as \xhh, not as a glyph
// that passes for text.
void write_field(const char *text) {
  char shown[message_width + 1], field[message_width + 2];
  shown_into(text, shown_cp437, shown, sizeof shown);
  snprintf(field, sizeof field, " %-*s", message_width, shown);
  mouse_hide();
  put_text(message_col, message_row, field, (uint16_t)(screen_fg | 8), screen_bg);
  mouse_show();
}

}  // namespace

void show_message(const char *text) {
  write_field(text);
  bool blank = text[0] == 0 || (text[0] == ' ' && text[1] == 0);
  holds = blank ? holds_blank : holds_result;
}

void post_notice(const char *text) {
  snprintf(waiting, sizeof waiting, "%s", text);
}

void offer_notice() {
  if (waiting[0] == 0 || holds == holds_result) return;
  write_field(waiting);
  waiting[0] = 0;
  holds = holds_notice;
}

void free_message_line() {
  if (holds != holds_blank) show_message(" ");
}

void message_line_blanked() {
  holds = holds_blank;
}

void message_line_reset() {
  holds = holds_blank;
  waiting[0] = 0;
}
