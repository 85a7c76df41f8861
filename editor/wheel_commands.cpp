#include "editor/wheel_commands.h"

#include "editor/change_steps.h"
#include "editor/commands.h"
#include "editor/contrast_figures.h"
#include "editor/editor_state.h"
#include "editor/screen_layout.h"
#include "editor/views.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"

namespace {

struct hsi_wheel {
  wheel_scale to_position, to_value;
  uint16_t hsi_entry::*field;
  bar_ends ends;
};

// In the order of the rows, which is not the order of the record's fields.
const hsi_wheel hsi_wheels[] = {
    {hue_to_pos, pos_to_hue, &hsi_entry::hue, bar_wraps},
    {pct_to_pos, pos_to_pct, &hsi_entry::saturation, bar_stops},
    {pct_to_pos, pos_to_pct, &hsi_entry::intensity, bar_stops},
};

// The bar's limits hold only as long as the driver keeps the mouse in
// them; a position past the bar would be drawn past the end of its row.
int16_t clamp_position(int16_t position, int16_t positions) {
  if (position < 0) return 0;
  return position >= positions ? (int16_t)(positions - 1) : position;
}

int16_t column_position(uint16_t col, int16_t positions) {
  return clamp_position((int16_t)(col - wheel_col), positions);
}

// One step toward the mouse and never round the end, even on the hue bar.
uint16_t step_toward(uint16_t thumb, uint16_t target) {
  return (uint16_t)(target < thumb ? thumb - 1 : thumb + 1);
}

// The hue bar lets the mouse stand one cell beyond either end; from there
// it is put on the other end, so a drag goes on round the circle.
int16_t drag_position(uint16_t row, int16_t positions, bar_ends ends) {
  int16_t g = (int16_t)(mouse->col - wheel_col);
  if (ends == bar_stops) return clamp_position(g, positions);
  if (g >= positions) {
    g = 0;
    mouse_set_pos(wheel_col, row);
  } else if (g < 0) {
    g = (int16_t)(positions - 1);
    mouse_set_pos((uint16_t)(wheel_col + g), row);
  }
  return g;
}

bool button_held() {
  mouse_poll(mouse);
  return mouse->buttons != 0;
}

// Only the bar is drawn with the cursor hidden: the mouse is on the bar's
// row, and the percentages lie far from it. The other wheels keep their
// values.
void show_change(uint16_t wheel) {
  mouse_hide();
  draw_one_wheel(sel_fg, wheel);
  mouse_show();
  draw_percentages(sel_fg);
  draw_contrast_figure();
}

// Each change is a step of its own unless a drag holds them together.
void set_hsi(uint16_t wheel, uint16_t hsi_entry::*field, uint16_t value) {
  hsi_entry hsi = hsi_table[sel_fg];
  hsi.*field = value;
  begin_change(change_wheel, sel_fg);
  set_attr_colour(sel_fg, 0, &hsi);
  end_change();
  show_change(wheel);
}

void set_level(uint16_t component, uint8_t level) {
  begin_change(change_wheel, sel_fg);
  set_attr_level(sel_fg, component, level);
  end_change();
  show_change(component);
}

}  // namespace

void wheel_click(uint16_t col, uint16_t row) {
  uint16_t k = (uint16_t)(row - first_wheel_row);
  if (k >= wheel_count) {
    click_latch = 1;
    return;
  }
  // A whole drag is one step.
  begin_change(change_wheel, sel_fg);
  if (wheel_mode == wheel_mode_hsi) {
    const hsi_wheel &w = hsi_wheels[k];
    hsi_wheel_click(col, row, w.to_position, w.to_value, w.field, w.ends);
  } else {
    rgb_wheel_click(col, row, k);
  }
  end_change();
}

void hsi_wheel_click(uint16_t col, uint16_t row, wheel_scale to_position, wheel_scale to_value,
                     uint16_t hsi_entry::*field, bar_ends ends) {
  int16_t p = column_position(col, hsi_positions);
  int16_t t = (int16_t)to_position(hsi_table[sel_fg].*field);
  uint16_t wheel = (uint16_t)(row - first_wheel_row);
  if (p != t) {
    click_latch = 1;
    set_hsi(wheel, field, to_value((uint16_t)(left_click() ? p : step_toward(t, p))));
    return;
  }
  // No latch: the drag itself waits for the release.
  bool wraps = ends == bar_wraps;
  uint16_t left = wraps ? (uint16_t)(wheel_col - 1) : wheel_col;
  uint16_t right = wraps ? (uint16_t)(last_bar_col + 1) : last_bar_col;
  mouse_confine(left, row, right, row);
  for (int16_t last = p; button_held();) {
    int16_t g = drag_position(row, hsi_positions, ends);
    if (g == last) continue;
    set_hsi(wheel, field, to_value((uint16_t)g));
    last = g;
  }
  mouse_release();
}

void rgb_wheel_click(uint16_t col, uint16_t row, uint16_t component) {
  int16_t p = column_position(col, rgb_positions);
  uint8_t v = dac_entry(sel_fg, work_dac)[component];
  if (v != p) {
    click_latch = 1;
    set_level(component, (uint8_t)(left_click() ? p : step_toward(v, p)));
    return;
  }
  mouse_confine(wheel_col, row, last_bar_col, row);
  for (int16_t last = p; button_held();) {
    int16_t g = drag_position(row, rgb_positions, bar_stops);
    if (g == last) continue;
    set_level(component, (uint8_t)g);
    last = g;
  }
  mouse_release();
}

uint16_t wheel_thumb(uint16_t k) {
  if (wheel_mode != wheel_mode_hsi) return dac_entry(sel_fg, work_dac)[k];
  const hsi_wheel &w = hsi_wheels[k];
  return w.to_position(hsi_table[sel_fg].*w.field);
}

void switch_wheel_mode() {
  click_latch = 1;
  mouse_hide();
  draw_mode_panel(wheel_mode == wheel_mode_hsi ? wheel_mode_rgb : wheel_mode_hsi);
  mouse_show();
}
