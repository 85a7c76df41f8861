#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/panic_reset.h"
#include "editor/screen_texts.h"
#include "editor/views.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text_screen.h"

namespace {

void draw_help_screen() {
  mouse_hide();
  char text[packed_row_cells + 1];
  for (uint16_t row = 0; row < screen_rows; ++row) {
    unpack_row(help_screen, row, text);
    put_text(0, row, text, screen_fg, screen_bg);
  }
  mouse_show();
}

// Opened by the Help button (which sets the latch), the screen must not
// close on the press that opened it; the latch stays set meanwhile.
void wait_for_release() {
  do {
    mouse_poll(mouse);
  } while (mouse->buttons != 0);
}

// The key that closes the screen is used up here and acts on nothing else.
// The panic keys close nothing: the screen comes back in the reset colours.
void wait_for_key_or_press() {
  key_code key;
  for (;;) {
    mouse_poll(mouse);
    key = read_key();
    if (is_panic_key(key)) {
      reset_colours();
      draw_help_screen();
    } else if (mouse->buttons != 0 || key != 0) {
      break;
    }
  }
  // Nor may the press act on the editor that comes back.
  if (mouse->buttons != 0) click_latch = 1;
}

}  // namespace

void help_command() {
  draw_help_screen();
  if (click_latch != 0) wait_for_release();
  wait_for_key_or_press();
  redraw_editor();
}
