// The buttons that change colours: R, G, B, Int and Rst.
#include "editor/change_steps.h"
#include "editor/contrast_figures.h"
#include "editor/editor_state.h"
#include "editor/table_commands.h"
#include "editor/views.h"
#include "palette/palette_store.h"
#include "platform/exact_colour.h"
#include "platform/mouse.h"

namespace {

const uint16_t last_attr = 15;

// The attributes a row's button acts on; false for no row of the table.
bool row_attrs(uint16_t r, uint16_t *first, uint16_t *last) {
  if (r > all_row) return false;
  *first = r == all_row ? 0 : r;
  *last = r == all_row ? last_attr : r;
  return true;
}

// A button on an unselected row takes the FG selection with it; the BG
// attribute's own row keeps both markers where they are.
bool select_row(uint16_t r) {
  if (r == all_row || r == sel_fg || r == sel_bg) return false;
  set_selection(r, sel_bg);
  return true;
}

// Also when the clamp left the entry as it was: its levels are set and
// written all the same. Only attribute a itself is refreshed: another
// attribute whose palette register names the same entry shows the new
// colour at once, but keeps its row and HSI record until it is acted on
// itself.
void show_attr(uint16_t a) {
  draw_percentages(a);
  if (a == sel_fg) draw_wheels(a);
  draw_contrast_figure();
}

}  // namespace

void component_click(uint16_t r, uint16_t component, row_selection selection) {
  uint16_t first, last;
  if (!row_attrs(r, &first, &last)) return;
  if (selection == selects_row) select_row(r);
  adjust_component(component, left_click() ? 1 : -1, first, last);
}

void adjust_component(uint16_t component, int16_t direction, uint16_t first, uint16_t last) {
  if (component >= component_count) return;
  if (last > last_attr) last = last_attr;
  begin_change(change_step, first == last ? first : all_row);
  mouse_hide();
  for (uint16_t a = first; a <= last; ++a) {
    int16_t v = dac_entry(a, work_dac)[component];
    if (direction >= 0) {
      v = (int16_t)(v + step);
      if (v > max_level) v = max_level;
    } else {
      v = (int16_t)(v - step);
      if (v < 0) v = 0;
    }
    set_attr_level(a, component, (uint8_t)v);
    show_attr(a);
  }
  mouse_show();
  end_change();
}

void intensity_click(uint16_t r) {
  uint16_t first, last;
  if (!row_attrs(r, &first, &last)) return;
  bool selected = select_row(r);
  bool black = true;
  // One step for all of them: the buttons it presses only nest in it.
  begin_change(change_step, r);
  // Zero components stay zero, so Int brightens or dims a colour without
  // mixing the missing primaries into it.
  for (uint16_t a = first; a <= last; ++a)
    for (uint16_t c = 0; c < component_count; ++c)
      if (dac_entry(a, work_dac)[c] != 0) {
        black = false;
        component_click(a, c, keeps_selection);
      }
  end_change();
  // A black attribute changed nothing, so nothing has shown the new FG
  // attribute on the wheels yet.
  if (selected && black) draw_wheels(r);
}

void reset_click(uint16_t r) {
  uint16_t first, last;
  if (!row_attrs(r, &first, &last)) return;
  begin_change(change_reset, r);
  mouse_hide();
  for (uint16_t a = first; a <= last; ++a) {
    set_attr_colour(a, orig_levels[a], 0);
    show_attr(a);
  }
  // All of them is the whole palette of the start: the terminal's own
  // default colours with it.
  if (r == all_row) reset_default_colours();
  mouse_show();
  end_change();
}
