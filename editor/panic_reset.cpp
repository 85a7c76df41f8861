// Lives with the editor rather than the palette store because it also
// resets the frame colours and redraws: the palette layer knows no screen.
#include "editor/panic_reset.h"

#include <string.h>

#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"

void panic_reset() {
  set_all_levels(default_dac, sizeof default_dac);
  screen_fg = 11;
  screen_bg = 1;
  redraw_editor();
}
