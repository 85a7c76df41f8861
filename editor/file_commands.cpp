#include <stdio.h>
#include <string.h>

#include "editor/change_steps.h"
#include "editor/commands.h"
#include "editor/dialog.h"
#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_file.h"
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

const char *const save_messages[] = {"File saved OK", "Can't open file", "Error writing file",
                                     "Can't save to a device", "Disk full, nothing changed"};
static_assert(save_ok == 0 && save_cannot_open == 1 && save_write_error == 2 && save_device == 3 &&
              save_disk_full == 4);

const char *message_for(const char *const *messages, uint16_t count, uint16_t code) {
  return code < count ? messages[code] : "Unknown error";
}

// The mouse cursor may stand on the message field, and a cell written
// under it would come back stale when the cursor moves away.
void report(const char *message) {
  mouse_hide();
  show_message(message);
  mouse_show();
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
    report(" ");
    return false;
  }
  memcpy(last_file_name, name, strlen(name) + 1);
  return true;
}

// The question fills the box's width at most, so a long name loses its
// start: its end tells files in one folder apart.
const uint16_t box_inside = 66;
const char replace_format[] = "Replace %s%s? (Y/N)";
const size_t name_room = box_inside - (sizeof replace_format - 5);
const char cut_mark[] = "...";

// A save over a file that is there asks first; the answer is the
// dialog's yes/no mode, in the middle of the name's row.
bool may_save_over(const char *name) {
  if (!save_replaces_file(name)) return true;
  size_t len = strlen(name);
  const char *cut = "";
  if (len > name_room) {
    cut = cut_mark;
    name += len - (name_room - (sizeof cut_mark - 1));
  }
  char prompt[box_inside + 1];
  uint16_t shown = (uint16_t)snprintf(prompt, sizeof prompt, replace_format, cut, name);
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
  begin_change(change_load, 0);
  uint16_t code = load_palette_file(name);
  end_change();
  if (code == load_ok) redraw_editor();
  report(message_for(load_messages, sizeof load_messages / sizeof *load_messages, code));
}

void save_command() {
  char name[name_length + 2];
  if (!ask_file_name("Enter name of file to SAVE", name)) return;
  report(may_save_over(name)
             ? message_for(save_messages, sizeof save_messages / sizeof *save_messages,
                           save_palette_file(name))
             : "Not saved, old file kept");
}
