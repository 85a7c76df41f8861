#include "editor/table_commands.h"

#include <string.h>

#include <functional>
#include <string>

#include "editor/editor_state.h"
#include "editor/views.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "platform/mouse.h"
#include "support/power_on.h"

namespace {

const uint16_t left = 1, right = 2;

class table_commands : public power_on_test {
 protected:
  void SetUp() override {
    power_on_test::SetUp();
    read_start_up_palette();
    mouse_reset();
    mouse = &record;
    record.buttons = left;
    redraw_editor();
  }
  std::string text(int col, int row, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += (char)pc.char_at(col + k, row);
    return out;
  }
  void scribble(int col, int row, int count) {
    pc.put_text(col, row, std::string(count, 'x').c_str(), 0x1B);
  }
  mouse_state record = {};
};

// The hardware, the percentages, the HSI records and the wheels are made
// to disagree with work_dac; a click that the clamp turns into no change
// must still bring them all back.
TEST_F(table_commands, a_clamped_click_still_writes_and_refreshes) {
  struct {
    uint16_t r, component, buttons, level;
    bool wheels;  // whether the wheels show one of the attributes
  } cases[] = {
      {3, 0, left, 63, true},   // takes the FG selection first
      {5, 2, right, 0, false},  // the BG attribute's row
      {14, 1, right, 0, true},  // the FG attribute's row
      {16, 1, left, 63, true},  // the All row
      {16, 0, right, 0, true},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.r << " component " << c.component);
    SetUp();
    uint16_t first = c.r == all_row ? 0 : c.r, last = c.r == all_row ? 15 : c.r;
    hsi_entry want[16];
    for (uint16_t a = first; a <= last; ++a) {
      dac_entry(a, work_dac)[c.component] = (uint8_t)c.level;
      levels_to_hsi(dac_entry(a, work_dac), &want[a]);
      hsi_table[a] = hsi_entry{999, 999, 999};
      pc.set_dac(dac_index(a), 9, 9, 9);
      scribble(6 + 4 * c.component, a + 2, 3);
    }
    for (int row = 21; row <= 23; ++row) scribble(14, row, 60);
    record.buttons = c.buttons;
    component_click(c.r, c.component, selects_row);
    for (uint16_t a = first; a <= last; ++a) {
      const uint8_t *e = dac_entry(a, work_dac);
      EXPECT_EQ(e[c.component], c.level) << a;
      EXPECT_EQ(memcmp(pc.dac() + 3 * dac_index(a), e, 3), 0) << a;
      EXPECT_EQ(text(6 + 4 * c.component, a + 2, 3), c.level ? "100" : "  0") << a;
      EXPECT_EQ(hsi_table[a].hue, want[a].hue) << a;
      EXPECT_EQ(hsi_table[a].saturation, want[a].saturation) << a;
      EXPECT_EQ(hsi_table[a].intensity, want[a].intensity) << a;
    }
    EXPECT_EQ(text(14, 21, 3) != "xxx", c.wheels);
  }
}

TEST_F(table_commands, the_step_field_is_redrawn_at_its_limits_too) {
  struct {
    uint16_t step, buttons, after;
    const char *field;
  } cases[] = {
      {64, left, 64, "64"}, {1, right, 1, "1 "}, {63, left, 64, "64"},
      {2, right, 1, "1 "},  {7, left, 8, "8 "},  {7, 3, 8, "8 "},  // both buttons: left
  };
  for (auto &c : cases) {
    step = c.step;
    record.buttons = c.buttons;
    scribble(29, 18, 2);
    step_click();
    EXPECT_EQ(step, c.after) << c.step;
    EXPECT_EQ(text(29, 18, 2), c.field) << c.step;
  }
}

// A cell drawn while the driver's cursor is on it is lost when the cursor
// moves on: the driver puts back what it saved. Each command paints with
// the cursor hidden and shows it again afterwards.
TEST_F(table_commands, what_a_command_paints_survives_the_mouse_cursor) {
  struct {
    const char *what;
    int col, row;  // where the mouse sits and the command paints
    std::function<void()> command;
    const char *shown;
    uint8_t attr;
  } cases[] = {
      {"step", 29, 18, [] { step_click(); }, "2", 0x1B},
      {"R", 8, 5, [] { component_click(3, 0, selects_row); }, "1", 0x1B},
      {"All R", 8, 2, [] { component_click(all_row, 0, selects_row); }, "1", 0x1B},
      {"Int", 16, 5, [] { intensity_click(3); }, "8", 0x1B},
      {"Rst", 16, 5,
       [] {
         dac_entry(3, work_dac)[2] = 0;
         reset_click(3);
       },
       "6", 0x1B},
      {"wheels", 77, 21,
       [] {
         mouse->buttons = right;
         component_click(14, 0, selects_row);
       },
       "2", 0x1B},
      {"frame", 5, 5, [] { attr_number_click(4); }, " ", 0x14},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    pc.move_mouse(c.col, c.row);
    c.command();
    EXPECT_TRUE(pc.mouse_cursor_shown());
    pc.move_mouse(40, 14);
    EXPECT_EQ(text(c.col, c.row, 1), c.shown);
    EXPECT_EQ(pc.attr_at(c.col, c.row), c.attr);
  }
}

TEST_F(table_commands, arguments_beyond_the_table_touch_nothing) {
  dac_table dac_before;
  memcpy(dac_before, work_dac, dac_bytes);
  uint8_t page_before[emu::page_bytes];
  memcpy(page_before, pc.page(), sizeof page_before);
  for (uint16_t r : {17, 18, 255, 0xFFFF}) {
    component_click(r, 0, selects_row);
    intensity_click(r);
    reset_click(r);
    fg_click(r);
    bg_click(r);
    attr_number_click(r);
  }
  fg_click(all_row);
  bg_click(all_row);
  attr_number_click(all_row);
  adjust_component(3, 1, 0, 15);
  EXPECT_EQ(memcmp(dac_before, work_dac, dac_bytes), 0);
  EXPECT_EQ(memcmp(page_before, pc.page(), sizeof page_before), 0);
  EXPECT_EQ(sel_fg, 14);
  EXPECT_EQ(sel_bg, 5);
  EXPECT_EQ(screen_fg, 11);
  EXPECT_EQ(screen_bg, 1);
  // A range running past the last attribute stops there.
  adjust_component(0, 1, 14, 0xFFFF);
  EXPECT_EQ(dac_entry(14, work_dac)[0], 63);
  EXPECT_EQ(dac_entry(15, work_dac)[0], 63);
  EXPECT_EQ(memcmp(dac_before, work_dac, 3 * 62), 0);
}

}  // namespace
