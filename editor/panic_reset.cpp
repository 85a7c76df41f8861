// Lives with the editor rather than the palette store because it also
// resets the frame colours and redraws: the palette layer knows no screen.
#include "editor/panic_reset.h"

#include <string.h>

#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"

void reset_colours() {
  memset(work_dac, 0, dac_bytes);
  memcpy(work_dac, default_dac, sizeof default_dac);
  write_all_dac(work_dac);
  screen_fg = 11;
  screen_bg = 1;
  for (uint16_t a = 0; a < 16; ++a) rgb_to_hsi(a);
}

void panic_reset() {
  reset_colours();
  redraw_editor();
}

bool is_panic_key(key_code key) {
  return key == key_f10 || key == key_alt_p;
}
