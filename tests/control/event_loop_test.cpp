#include "control/event_loop.h"

#include <string.h>

#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "support/power_on.h"

namespace {

class event_loop : public power_on_test {
 protected:
  void SetUp() override {
    power_on_test::SetUp();
    read_start_up_palette();
    mouse_reset();
    mouse = &record;
    record.buttons = 1;
    // No thumb on a bar's end, where a press would start a drag instead.
    const uint8_t levels[3] = {40, 20, 10};
    set_attr_colour(sel_fg, levels, 0);
    redraw_editor();
  }
  mouse_state record = {};
};

// What a left click did, which tells the region it fell in: the mode box
// switches the wheels, a wheel's bar moves its thumb under the mouse, the
// table latches the press (here on cells without a button), and elsewhere
// nothing happens.
enum effect { none, mode, table, wheel };

effect click_effect(uint16_t col, uint16_t row) {
  uint16_t mode_before = wheel_mode;
  hsi_entry hsi_before = hsi_table[sel_fg];
  uint8_t levels_before[3];
  memcpy(levels_before, dac_entry(sel_fg, work_dac), 3);
  dispatch_click(col, row);
  if (wheel_mode != mode_before) return mode;
  if (memcmp(&hsi_before, &hsi_table[sel_fg], sizeof hsi_before) != 0 ||
      memcmp(levels_before, dac_entry(sel_fg, work_dac), 3) != 0)
    return wheel;
  return click_latch != 0 ? table : none;
}

TEST_F(event_loop, regions_and_their_edges) {
  struct {
    uint16_t col, row;
    effect hsi, rgb;  // in HSI mode (bars from column 14) and in RGB (from 10)
  } cases[] = {
      {1, 20, mode, mode},   {3, 20, mode, mode},    {0, 20, none, none},    {4, 20, none, none},
      {1, 1, table, table},  {34, 18, table, table}, {35, 5, none, none},    {0, 5, none, none},
      {79, 5, none, none},   {10, 0, none, none},    {10, 19, none, none},   {10, 24, none, none},
      {10, 21, none, wheel}, {13, 23, none, wheel},  {14, 21, wheel, wheel}, {73, 23, wheel, wheel},
      {74, 22, none, none},  {36, 5, none, none},    {78, 6, none, none},    {79, 6, none, none},
      {36, 4, none, none},   {36, 7, none, none},    {2, 19, none, none},    {2, 21, none, none},
  };
  for (auto &c : cases) {
    for (uint16_t m = 0; m < 2; ++m) {
      SetUp();
      if (m == 1) {
        draw_mode_panel(1);
        click_latch = 0;
      }
      EXPECT_EQ(click_effect(c.col, c.row), m == 0 ? c.hsi : c.rgb)
          << c.col << "," << c.row << (m == 0 ? " HSI" : " RGB");
    }
  }
}

TEST_F(event_loop, keys_outside_the_key_table_do_nothing) {
  // Enter, the arrows and F1 have work now (the focus, help); these still do nothing.
  const key_code others[] = {'q', 'Q', 27, 8, 'x', 256 + 0x2D, 256 + 0x43, 256 + 0x3C};
  pc.clear_calls();
  for (key_code k : others) {
    dispatch_key(k);
    EXPECT_EQ(quit_flag, 0) << k;
  }
  EXPECT_EQ(pc.calls().size(), 0u);
  dispatch_key(key_alt_q);
  EXPECT_EQ(quit_flag, 1);
}

}  // namespace
