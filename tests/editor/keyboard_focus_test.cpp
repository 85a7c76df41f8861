#include "editor/keyboard_focus.h"

#include <string.h>

#include <vector>

#include "control/event_loop.h"
#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "support/power_on.h"

namespace {

// Everything a command may change: the hardware's and the editor's
// colours, the colour model, the editor's words and the screen.
std::vector<uint8_t> outcome(const emu::machine &pc) {
  std::vector<uint8_t> s(pc.dac(), pc.dac() + dac_bytes);
  s.insert(s.end(), work_dac, work_dac + dac_bytes);
  const uint8_t *hsi = (const uint8_t *)hsi_table;
  s.insert(s.end(), hsi, hsi + sizeof hsi_table);
  for (uint16_t w : {screen_fg, screen_bg, sel_fg, sel_bg, wheel_mode, step, quit_flag})
    s.insert(s.end(), {(uint8_t)w, (uint8_t)(w >> 8)});
  s.insert(s.end(), pc.page(), pc.page() + emu::page_bytes);
  return s;
}

class keys_as_clicks : public power_on_test {
 protected:
  void start() {
    power_on();
    read_start_up_palette();
    mouse_reset();
    record = {};
    mouse = &record;
    redraw_editor();
  }
  mouse_state record = {};
};

// Each key on a focused control against the click it stands for, both
// from the same start: attribute 14 (the wheels') at hue position 10,
// saturation 40, intensity 59; attribute 3 neither FG nor BG.
struct key_case {
  const char *what;
  uint16_t area, x, y;
  key_code key;
  uint16_t col, row, buttons;  // the click
};

TEST_F(keys_as_clicks, each_key_does_what_its_click_does) {
  const key_case cases[] = {
      {"number, Enter", focus_table, 0, 3, key_enter, 3, 5, 1},
      {"number, -", focus_table, 0, 3, key_minus, 4, 5, 2},
      {"R, Enter", focus_table, 1, 3, key_enter, 6, 5, 1},
      {"R, -", focus_table, 1, 3, key_minus, 8, 5, 2},
      {"G, Space", focus_table, 2, 3, key_space, 10, 5, 1},
      {"B, +", focus_table, 3, 3, key_plus, 14, 5, 1},
      {"Int, Enter", focus_table, 4, 3, key_enter, 18, 5, 1},
      {"Int, -", focus_table, 4, 3, key_minus, 20, 5, 2},
      {"FG, Enter", focus_table, 6, 3, key_enter, 26, 5, 1},
      {"BG, -", focus_table, 7, 3, key_minus, 31, 5, 2},
      {"All R, Enter", focus_table, 1, 16, key_enter, 6, 18, 1},
      {"All Int, -", focus_table, 4, 16, key_minus, 18, 18, 2},
      {"step, Enter", focus_table, 6, 16, key_enter, 27, 18, 1},
      {"Quit, Enter", focus_commands, 3, 0, key_enter, 67, 6, 1},
      {"mode box, -", focus_mode_box, 0, 0, key_minus, 1, 20, 2},
      {"hue, Right", focus_wheels, 0, 0, key_right, 25, 21, 1},
      {"hue, Left", focus_wheels, 0, 0, key_left, 23, 21, 1},
      {"hue, PgUp", focus_wheels, 0, 0, key_page_up, 34, 21, 1},
      {"hue, PgDn", focus_wheels, 0, 0, key_page_down, 14, 21, 1},
      {"hue, End", focus_wheels, 0, 0, key_end, 73, 21, 1},
      {"sat, -", focus_wheels, 0, 1, key_minus, 53, 22, 1},
      {"sat, +", focus_wheels, 0, 1, key_plus, 55, 22, 1},
      {"int, Home", focus_wheels, 0, 2, key_home, 14, 23, 1},
  };
  for (const key_case &c : cases) {
    start();
    std::vector<uint8_t> before = outcome(pc);
    focus.area = c.area;
    focus.at[c.area] = {c.x, c.y};
    focus_reveal();
    dispatch_key(c.key);
    focus_hide();
    std::vector<uint8_t> by_key = outcome(pc);
    start();
    record.buttons = c.buttons;
    dispatch_click(c.col, c.row);
    EXPECT_NE(by_key, before) << c.what << ": the key did nothing";
    EXPECT_EQ(by_key, outcome(pc)) << c.what;
  }
}

// A thumb already at the end the key goes to gets no press: one on the
// thumb would start a drag. Nor does Enter press on a wheel.
TEST_F(keys_as_clicks, a_wheel_key_with_nowhere_to_go_presses_nothing) {
  start();
  focus.area = focus_wheels;
  focus_reveal();
  const struct {
    uint16_t wheel;
    key_code key;
  } cases[] = {{2, key_end}, {2, key_page_up}, {2, key_right}, {0, key_enter}, {1, key_space}};
  for (auto c : cases) {
    focus.at[focus_wheels].y = c.wheel;
    focus_press press = {1, 1, 1};
    EXPECT_TRUE(focus_key(c.key, &press));
    EXPECT_EQ(press.buttons, 0) << "wheel " << c.wheel << " key " << c.key;
  }
}

}  // namespace
