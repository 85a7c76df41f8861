#include "editor/message_line.h"

#include <stdio.h>

#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "platform/machine_notice.h"
#include "platform/mouse.h"
#include "platform/shown_text.h"
#include "platform/text_screen.h"

namespace {

enum line_holds { holds_blank, holds_result, holds_notice };

line_holds holds = holds_blank;
char waiting[message_width + 1];

// The mouse cursor may stand on the field, and a cell written under it
// would come back stale when the cursor moves away.
void write_field(const char *text) {
  char field[message_width + 2];
  snprintf(field, sizeof field, " %-*s", message_width, text);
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

const char *take_machine_words(char *room) {
  const char *said = machine_notice();
  if (!said) return 0;
  shown_into(said, shown_cp437, room, message_width + 1);
  return room;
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

// A notice tells how things stand, not what one command did: it stays.
void free_message_line() {
  if (holds == holds_result) show_message(" ");
}

void message_line_blanked() {
  holds = holds_blank;
}

void message_line_reset() {
  holds = holds_blank;
  waiting[0] = 0;
}
