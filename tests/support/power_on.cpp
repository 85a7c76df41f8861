#include "support/power_on.h"

#include "control/editor_session.h"
#include "editor/editor_state.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"

void power_on() {
  emu::the_pc().reset();
  mouse_services_reset();
  palette_store_reset();
  colour_model_reset();
  editor_state_reset();
  editor_session_reset();
}
