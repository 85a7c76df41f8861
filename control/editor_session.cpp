#include "control/editor_session.h"

#include <stdio.h>
#include <stdlib.h>

#include "control/banner.h"
#include "editor/editor_state.h"
#include "editor/keyboard_focus.h"
#include "editor/message_line.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/contrast.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "platform/video_bios.h"

saved_region *saved_screen;

namespace {

// A failure found once the start-up box is up is told only after the
// shutdown has put the user's screen back, or the restore would paint the
// message over before anyone could read it.
const char *untold_failure;

void tell(const char *why) {
  print_banner();
  fputs(why, stderr);
}

uint16_t refuse(const char *why) {
  tell(why);
  return startup_no_vga;
}

uint16_t fail(const char *why) {
  untold_failure = why;
  return startup_failed;
}

}  // namespace

uint16_t editor_startup() {
  if (!vga_present()) return refuse("Sorry, HUEM requires a VGA system\n");
  // Everything is drawn at B800h in 80x25: a monochrome display (whose
  // text lies at B000h) or another mode would show none of it.
  if (!colour_display()) return refuse("Sorry, HUEM requires a colour display\n");
  if (!colour_text_80x25())
    return refuse("Sorry, HUEM runs in 80x25 colour text only: try MODE CO80\n");
  get_cursor_pos(&saved_cursor_col, &saved_cursor_row);
  get_cursor_shape(&saved_cursor_start, &saved_cursor_end);
  hide_cursor();
  saved_screen = draw_box(0, 0, 79, 24, (uint8_t)(screen_bg * 16 + screen_fg), box_saves_under);
  put_text(29, 12, "One moment please...", screen_fg, screen_bg);
  read_pal_regs();
  read_start_dac();
  refresh_all_hsi();
  mouse = (mouse_state *)malloc(sizeof *mouse);
  if (!mouse) return fail("Sorry, HUEM is out of memory\n");
  *mouse = {};
  // Without a mouse the keys do everything, and the focus shows from the
  // start where they act.
  uint16_t found = mouse_reset();
  if (found) mouse_set_pos(39, 12);
  if (!found) focus_reveal();
  redraw_editor();
  if (!found) post_notice("No mouse: Tab, arrows and Enter");
  // A palette that hides the frame (a terminal's theme, a file loaded
  // before) must not hide the way out of it.
  if (attr_contrast_tenths(screen_fg, screen_bg) < contrast_poor_below)
    post_notice("Hard to read? F10 or Alt-P");
  focus_show();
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
  if (untold_failure) tell(untold_failure);
  untold_failure = 0;
}

void editor_session_reset() {
  saved_screen = 0;
  untold_failure = 0;
}
