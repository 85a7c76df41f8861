/*
 * Calls the editor's drawing functions on the emulated PC and reads the screen back, as raw
 * characters and attributes or as rendered UTF-8 text. The tests cover the wheels, the step field,
 * the message line, the FG and BG markers and the mode panel. Drawing also depends on shared
 * editor words such as wheel_col, step and screen_fg, which the tests set directly or through an
 * earlier call.
 */
#include "editor/views.h"
#include "editor/message_line.h"

#include <string>

#include "editor/editor_state.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "pc/emulated/render.h"
#include "support/power_on.h"

namespace {

class views : public power_on_test {
 protected:
  void SetUp() override {
    power_on_test::SetUp();
    read_start_up_palette();
  }
  // The cells of a row from `col` on, as the look-alikes show them.
  std::string cells(int col, int row, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += one(col + k, row);
    return out;
  }
  // A rendered row is UTF-8, so a column is not a byte offset: the walk skips one whole character
  // for each cell before `col`.
  std::string one(int col, int row) {
    std::string r = emu::render_row(pc, row);
    size_t at = 0;
    for (int k = 0; k < col; ++k) at += len(r[at]);
    return r.substr(at, len(r[at]));
  }
  // Bytes in a UTF-8 character, told from its first: "│" begins with 0xE2 and takes three.
  static size_t len(char lead) {
    unsigned char c = (unsigned char)lead;
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  // Column of the first thumb character in the row, or -1 if there is none.
  int thumb_col(int row) {
    for (int c = 0; c < 80; ++c)
      if (pc.char_at(c, row) == 0xB2) return c;
    return -1;
  }
};

// The thumb stands at the bar's first column plus the position: 10 + 63 = 73 in RGB mode, 14 + 20
// = 34 for hue 120. 99 and 100 percent share the last column.
TEST_F(views, wheels_put_the_thumb_and_value_where_the_scale_says) {
  struct {
    uint16_t mode, row, length, position, value;
    int thumb;
    const char *shown;
  } cases[] = {
      {1, 21, 64, 63, 100, 73, "100"},
      {1, 22, 64, 0, 0, 10, "  0"},
      {0, 22, 60, pct_to_pos(100), 100, 73, "100"},
      {0, 22, 60, pct_to_pos(99), 99, 73, " 99"},
      {0, 22, 60, pct_to_pos(0), 0, 14, "  0"},
      {0, 21, 60, hue_to_pos(359), 359, 73, "359"},
      {0, 21, 60, hue_to_pos(120), 120, 34, "120"},
  };
  for (auto &c : cases) {
    // Must come before draw_wheel, as it sets the wheel_col that the bar starts from.
    draw_mode_panel(c.mode);
    draw_wheel(c.row, c.length, c.position, c.value);
    EXPECT_EQ(thumb_col(c.row), c.thumb) << c.value;
    EXPECT_EQ(cells(75, c.row, 3), c.shown);
    EXPECT_EQ(pc.char_at(wheel_col, c.row), c.thumb == wheel_col ? 0xB2 : 0xB1);
    EXPECT_EQ(pc.attr_at(73, c.row), 0x1B);
  }
}

TEST_F(views, step_field_and_message_formats) {
  // 64 goes first, so the blank after 7 shows that the old second digit is wiped.
  const std::pair<uint16_t, const char *> steps[] = {{64, "64"}, {7, "7 "}, {1, "1 "}};
  for (auto &s : steps) {
    step = s.first;
    draw_step_field();
    EXPECT_EQ(cells(29, 18, 2), s.second);
  }
  redraw_editor();
  show_message("File saved OK");
  // Columns 45 to 79: the text starts at 47, and the frame's right edge at 79 must survive.
  EXPECT_EQ(cells(45, 8, 35), "  File saved OK" + std::string(19, ' ') + "│");
  EXPECT_EQ(pc.attr_at(46, 8), 0x1B);
  EXPECT_EQ(pc.attr_at(77, 8), 0x1B);
  screen_fg = 2;  // a dark frame foreground is brightened; a bright one stays
  show_message(" ");
  // 2 with the bright bit 8 added is 10, on background 1.
  EXPECT_EQ(pc.attr_at(46, 8), 0x1A);
  EXPECT_EQ(cells(46, 8, 32), std::string(32, ' '));
}

TEST_F(views, a_marker_taken_away_shows_until_the_next_full_redraw) {
  redraw_editor();
  // Attribute a is on row a + 2, so the FG marker of 14 is on row 16 and the BG marker of 5 on row
  // 7.
  EXPECT_EQ(one(27, 16), "■");
  EXPECT_EQ(one(31, 7), "■");
  EXPECT_EQ(one(27, 5), "·");
  set_selection(3, 5);
  // This dot is a different character from the plain "·" that the full redraw brings back.
  EXPECT_EQ(one(27, 16), "∙");
  EXPECT_EQ(one(27, 5), "■");
  EXPECT_EQ(one(31, 7), "■");
  EXPECT_EQ(pc.attr_at(40, 2), 0x53);  // the sample in attribute 3 on 5
  redraw_editor();
  EXPECT_EQ(one(27, 16), "·");
  EXPECT_EQ(one(27, 5), "■");
}

TEST_F(views, the_mode_panel_sets_the_mode_and_bar_column_together) {
  draw_mode_panel(1);
  EXPECT_EQ(wheel_mode, 1);
  EXPECT_EQ(wheel_col, 10);
  EXPECT_EQ(cells(0, 20, 5), "│RGB│");
  draw_mode_panel(0);
  EXPECT_EQ(wheel_mode, 0);
  EXPECT_EQ(wheel_col, 14);
  // The label fills columns 9 to 13, and the bar's first cell follows at 14.
  EXPECT_EQ(cells(9, 23, 6), " Int ▒");
}

}  // namespace
