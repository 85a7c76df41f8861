#include <stdio.h>
#include <string.h>

#include "editor/change_steps.h"
#include "editor/commands.h"
#include "editor/dialog.h"
#include "editor/editor_state.h"
#include "editor/message_line.h"
#include "editor/screen_layout.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_file.h"
#include "platform/machine_notice.h"
#include "platform/mouse.h"

namespace {

const uint16_t name_length = 64;

// Each outcome's message, by its code.
const char *const load_messages[] = {
    "File loaded OK",     "Can't open file",       "Not a HUEM file",
    "Error reading file", "Error in palette file",
};
static_assert(load_ok == 0 && load_cannot_open == 1 && load_not_palette == 2 &&
              load_read_error == 3 && load_bad_scheme == 4);

const char *message_for(const char *const *messages, uint16_t count, uint16_t code) {
  return code < count ? messages[code] : "Unknown error";
}

// What the machine said while it read or wrote the file (the format it
// took, what is wrong with it) is the command's result in more words;
// what it had said before waits as any notice does.
void set_notices_aside() {
  char room[message_width + 1];
  if (const char *before = take_machine_words(room)) post_notice(before);
}

// `room` holds message_width + 1 bytes.
const char *save_message(uint16_t code, char *room) {
  if (code <= save_write_error) return save_result_words(code);
  snprintf(room, message_width + 1, "Not saved: %s", save_result_words(code));
  return room;
}

void report(const char *message) {
  char room[message_width + 1];
  const char *detail = take_machine_words(room);
  show_message(detail ? detail : message);
}

const dialog_layout name_box = {.left = 6,
                                .top = 8,
                                .right = 73,
                                .bottom = 16,
                                .attr = readable_attr,
                                .prompt = 0,
                                .prompt_dx = 20,
                                .prompt_dy = 0,
                                .field_dx = 1,
                                .field_dy = 2,
                                .len = name_length,
                                .ok_dx = 15,
                                .ok_dy = 4,
                                .cancel_dx = 35,
                                .cancel_dy = 4};

// Load and Save ask alike, with the name last used in the field; `name`
// holds 66 bytes. A name given is the one the next dialog opens with; no
// name blanks the message field and does nothing else.
bool ask_file_name(const char *prompt, char *name) {
  dialog_layout layout = name_box;
  layout.prompt = prompt;
  input_dialog(layout, name, last_file_name);
  if (name[0] == 0) {
    show_message(" ");
    return false;
  }
  memcpy(last_file_name, name, strlen(name) + 1);
  return true;
}

// The question fills the box's width at most, so a long name loses its
// start: its end tells files in one folder apart.
const uint16_t box_inside = 66;
const char replace_format[] = "Replace %s%s? (Y/N)";
// Another program (another editor) wrote the file since: replacing it
// loses what that one saved.
const char changed_format[] = "%s%s changed since %s. Replace? (Y/N)";
const char cut_mark[] = "...";

// A save over a file that is there asks first; the answer is the
// dialog's yes/no mode, in the middle of the name's row.
bool may_save_over(const char *name) {
  replaced_file replaced = what_save_replaces(name);
  if (replaced == replaces_nothing) return true;
  bool changed = replaced != replaces_file;
  const char *since = replaced == replaces_file_changed_since_load ? "loaded" : "saved";
  // "loaded" is the longer of the two.
  size_t name_room =
      box_inside - (changed ? sizeof changed_format - 7 + 6 : sizeof replace_format - 5);
  size_t len = strlen(name);
  const char *cut = "";
  if (len > name_room) {
    cut = cut_mark;
    name += len - (name_room - (sizeof cut_mark - 1));
  }
  char prompt[box_inside + 1];
  uint16_t shown =
      (uint16_t)(changed ? snprintf(prompt, sizeof prompt, changed_format, cut, name, since)
                         : snprintf(prompt, sizeof prompt, replace_format, cut, name));
  dialog_layout layout = name_box;
  layout.prompt = prompt;
  layout.prompt_dx = (uint16_t)(box_inside - shown) >> 1;
  layout.field_dx = box_inside / 2 - 1;
  layout.len = 1;
  char answer[2];
  input_dialog(layout, answer);
  return answer[0] == 'Y';
}

}  // namespace

void load_command() {
  char name[name_length + 2];
  if (!ask_file_name("Enter name of file to LOAD", name)) return;
  set_notices_aside();
  begin_change(change_load, 0);
  uint16_t code = load_palette_file(name);
  end_change();
  if (code == load_ok) redraw_editor();
  report(message_for(load_messages, sizeof load_messages / sizeof *load_messages, code));
}

void save_command() {
  char name[name_length + 2];
  if (!ask_file_name("Enter name of file to SAVE", name)) return;
  set_notices_aside();
  char room[message_width + 1];
  report(may_save_over(name) ? save_message(save_palette_file(name), room)
                             : "Not saved, old file kept");
}
