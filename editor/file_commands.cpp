#include "editor/change_steps.h"
#include "editor/commands.h"
#include "editor/dialog.h"
#include "editor/screen_layout.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_file.h"
#include "platform/mouse.h"

namespace {

const uint16_t name_length = 64;

struct outcome {
  uint16_t code;
  const char *message;
};

const outcome load_outcomes[] = {
    {load_ok, "File loaded OK"},
    {load_cannot_open, "Can't open file"},
    {load_not_palette, "Not a HUEM file"},
    {load_read_error, "Error reading file"},
    {load_bad_scheme, "Error in palette file"},
};

const outcome save_outcomes[] = {
    {save_ok, "File saved OK"},
    {save_cannot_open, "Can't open file"},
    {save_write_error, "Error writing file"},
};

template <int count>
const char *message_for(const outcome (&outcomes)[count], uint16_t code) {
  for (const outcome &o : outcomes)
    if (o.code == code) return o.message;
  return "Unknown error";
}

// The mouse cursor may stand on the message field, and a cell written
// under it would come back stale when the cursor moves away.
void report(const char *message) {
  mouse_hide();
  show_message(message);
  mouse_show();
}

// Load and Save ask alike; `name` holds 66 bytes.
void ask_file_name(const char *prompt, char *name) {
  const dialog_layout layout = {.left = 6,
                                .top = 8,
                                .right = 73,
                                .bottom = 16,
                                .attr = readable_attr,
                                .prompt = prompt,
                                .prompt_dx = 20,
                                .prompt_dy = 0,
                                .field_dx = 1,
                                .field_dy = 2,
                                .len = name_length,
                                .ok_dx = 15,
                                .ok_dy = 4,
                                .cancel_dx = 35,
                                .cancel_dy = 4};
  input_dialog(layout, name);
}

}  // namespace

void load_command() {
  char name[name_length + 2];
  ask_file_name("Enter name of file to LOAD", name);
  if (name[0] == 0) {
    report(" ");
    return;
  }
  begin_change(change_load, 0);
  uint16_t code = load_palette_file(name);
  end_change();
  if (code == load_ok) redraw_editor();
  report(message_for(load_outcomes, code));
}

void save_command() {
  char name[name_length + 2];
  ask_file_name("Enter name of file to SAVE", name);
  if (name[0] == 0) {
    report(" ");
    return;
  }
  report(message_for(save_outcomes, save_palette_file(name)));
}
