/*
 * Resets the emulated PC and four layers of program state; reading the start-up palette is a
 * separate, later step.
 */
#include "support/power_on.h"

#include "control/editor_session.h"
#include "editor/editor_state.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"

void read_start_up_palette() {
  read_pal_regs();
  read_start_dac();
  refresh_all_hsi();
}

void power_on() {
  emu::the_pc().reset();
  mouse_services_reset();
  palette_store_reset();
  editor_state_reset();
  editor_session_reset();
}
