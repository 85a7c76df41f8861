// The command buttons right of the sample, and the commands only they and
// their keys reach.
#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/screen_layout.h"

namespace {

// In the order of command_button_id.
void (*const button_commands[command_button_count])() = {
    help_button,
    load_command,
    save_command,
    quit_command,
};

}  // namespace

void quit_command() {
  quit_flag = 1;
}

// The Help button latches first, so the help screen waits for its release;
// Alt-H opens it without touching the latch.
void help_button() {
  click_latch = 1;
  help_command();
}

void command_click(uint16_t col, uint16_t row) {
  for (uint16_t b = 0; b < command_button_count; ++b)
    if (span_holds(command_button_spans[b], col, row)) {
      button_commands[b]();
      return;
    }
}
