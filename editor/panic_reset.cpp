// Lives with the editor rather than the palette store because it also
// resets the frame colours and redraws: the palette layer knows no screen.
#include "editor/panic_reset.h"

#include <string.h>

#include "editor/change_steps.h"
#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/exact_colour.h"

void reset_colours() {
  begin_change(change_panic, 0);
  set_all_levels(default_dac, sizeof default_dac);
  reset_default_colours();
  end_change();
  screen_fg = readable_fg;
  screen_bg = readable_bg;
}

void panic_reset() {
  reset_colours();
  redraw_editor();
}

bool is_panic_key(key_code key) {
  return key == key_f10 || key == key_alt_p;
}
