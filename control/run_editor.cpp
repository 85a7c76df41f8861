/*
 * Runs the event loop between start-up and shutdown.
 */
#include "control/run_editor.h"

#include "control/editor_session.h"
#include "control/event_loop.h"

int run_editor() {
  uint16_t result = editor_startup();
  if (result == startup_no_vga) return 1;
  if (result == startup_failed) {
    // Start-up fails before its mouse_reset, hence 0; this call also prints the reason.
    editor_shutdown(0);
    return 1;
  }
  run_event_loop();
  editor_shutdown(1);
  return 0;
}
