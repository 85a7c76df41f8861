#include "editor/wheel_commands.h"

#include <string.h>

#include "editor/commands.h"
#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "pc/emulated/script.h"
#include "platform/mouse.h"
#include "support/power_on.h"

namespace {

// Attribute 14 starts at levels (63, 63, 21): hue 60 (thumb on column 24),
// saturation 67 (column 54), intensity 100 (column 73); in RGB mode its
// thumbs stand on columns 73, 73 and 31.
class wheel_commands : public power_on_test {
 protected:
  void SetUp() override {
    power_on_test::SetUp();
    start();
  }
  void TearDown() override { pc.set_input(nullptr); }

  void start() {
    power_on();
    read_start_up_palette();
    mouse_reset();
    mouse = &record;
    redraw_editor();
  }
  // Presses on (col, row) and hands the rest of the drag to the script, as
  // the event loop would after its poll.
  void press(uint16_t mode, uint16_t col, uint16_t row) {
    draw_mode_panel(mode);
    pc.move_mouse(col, row);
    pc.set_buttons(1);
    record = {1, col, row, 0};
    pc.set_input(&input);
    pc.set_call_log(true);
    pc.clear_calls();
    wheel_click(col, row);
  }
  int calls(uint8_t number, uint16_t ax) {
    int n = 0;
    for (auto &c : pc.calls()) n += c.number == number && c.in.ax == ax;
    return n;
  }
  int dac_writes() { return calls(0x10, 0x1010); }
  int mouse_hides() { return calls(0x33, 2); }

  mouse_state record = {};
  emu::script input;
};

TEST_F(wheel_commands, a_press_released_in_place_changes_and_redraws_nothing) {
  struct {
    uint16_t mode, col, row;
    int left, right;  // the columns the mouse is held between meanwhile
  } cases[] = {
      {0, 24, 21, 13, 74}, {0, 54, 22, 14, 73}, {0, 73, 23, 14, 73},
      {1, 73, 21, 10, 73}, {1, 31, 23, 10, 73},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mode ? "RGB" : "HSI") << " row " << c.row);
    start();
    input = emu::script();
    int limits[4] = {};
    input.wait(2)
        .call([&] {
          limits[0] = pc.mouse_min_x(), limits[1] = pc.mouse_max_x();
          limits[2] = pc.mouse_min_y(), limits[3] = pc.mouse_max_y();
        })
        .wait(2)
        .release();
    hsi_entry before = hsi_table[14];
    dac_table dac_before;
    memcpy(dac_before, work_dac, sizeof dac_before);
    press(c.mode, c.col, c.row);

    EXPECT_TRUE(input.finished());
    EXPECT_EQ(limits[0], c.left * 8);
    EXPECT_EQ(limits[1], c.right * 8);
    EXPECT_EQ(limits[2], c.row * 8);
    EXPECT_EQ(limits[3], c.row * 8);
    EXPECT_EQ(pc.mouse_min_x(), 0);
    EXPECT_EQ(pc.mouse_max_x(), 639);
    EXPECT_EQ(pc.mouse_max_y(), 199);
    EXPECT_EQ(memcmp(&before, &hsi_table[14], sizeof before), 0);
    EXPECT_EQ(memcmp(dac_before, work_dac, sizeof dac_before), 0);
    EXPECT_EQ(dac_writes(), 0);
    EXPECT_EQ(mouse_hides(), 0);
    EXPECT_EQ(click_latch, 0);
  }
}

// Polls that find the mouse where it was cost nothing; each new position
// recolours and redraws once.
TEST_F(wheel_commands, a_drag_recolours_once_per_new_position) {
  struct {
    uint16_t mode, col, row;
    int first, second;  // the two columns moved to, each held for polls
    uint16_t hue;
    uint8_t red;
  } cases[] = {
      {0, 24, 21, 25, 27, 78, 50},
      {1, 73, 21, 72, 70, 65, 60},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mode ? "RGB" : "HSI"));
    start();
    input = emu::script();
    input.wait(1).move(c.first, c.row).wait(3).move(c.first, c.row).wait(1);
    input.move(c.second, c.row).wait(3).release();
    press(c.mode, c.col, c.row);

    EXPECT_TRUE(input.finished());
    EXPECT_EQ(dac_writes(), 2);
    EXPECT_EQ(mouse_hides(), 2);
    EXPECT_EQ(hsi_table[14].hue, c.hue);
    EXPECT_EQ(work_dac[62 * 3], c.red);
    EXPECT_EQ(pc.dac()[62 * 3], c.red);
  }
}

}  // namespace
