#include "control/editor_session.h"

#include <stdio.h>
#include <stdlib.h>

#include "control/banner.h"
#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "platform/video_bios.h"

saved_region *saved_screen;

namespace {

uint16_t fail(const char *why, uint16_t result) {
  print_banner();
  fputs(why, stderr);
  return result;
}

}  // namespace

uint16_t editor_startup() {
  if (!vga_present()) return fail("Sorry, HUEM requires a VGA system\n", startup_no_vga);
  get_cursor_pos(&saved_cursor_col, &saved_cursor_row);
  get_cursor_shape(&saved_cursor_start, &saved_cursor_end);
  hide_cursor();
  saved_screen = draw_box(0, 0, 79, 24, (uint8_t)(screen_bg * 16 + screen_fg), 1);
  put_text(29, 12, "One moment please...", screen_fg, screen_bg);
  read_pal_regs();
  read_orig_dac();
  copy_orig_to_work();
  for (uint16_t a = 0; a < 16; ++a) rgb_to_hsi(a);
  mouse = (mouse_state *)malloc(sizeof *mouse);
  if (!mouse) return fail("Sorry, HUEM is out of memory\n", startup_no_mouse);
  if (mouse_reset() == 0) return fail("Sorry, HUEM requires a mouse\n", startup_no_mouse);
  mouse_set_pos(39, 12);
  redraw_editor();
  return startup_ready;
}

void editor_shutdown(uint16_t mouse_found) {
  if (mouse_found) mouse_reset();
  restore_region(saved_screen);
  saved_screen = 0;
  if (mouse_found) mouse_hide();
  set_cursor_pos(saved_cursor_col, saved_cursor_row);
  set_cursor_shape(saved_cursor_start, saved_cursor_end);
  free(mouse);
  mouse = 0;
}

void editor_session_reset() {
  saved_screen = 0;
}
