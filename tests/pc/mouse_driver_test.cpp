#include "support/case_names.h"
#include "tests/pc/emu_fixture.h"

namespace {

// A cell under the centre of the screen, where reset puts the mouse, and
// how the driver's default masks show it under a cursor.
const uint16_t plain = 0x1E41;
// The AND picks the bits that stay and the XOR then flips some of what is left, so the order
// matters.
const uint16_t inverted = (plain & emu::cursor_screen_mask) ^ emu::cursor_cursor_mask;

class mouse_driver : public emu_test {
 protected:
  void SetUp() override {
    emu_test::SetUp();
    // A at (40,12) lies under the reset position and B is its right-hand neighbour, so the word in
    // either cell tells which of them the cursor covers.
    pc.put_text(40, 12, "A", 0x1E);
    pc.put_text(41, 12, "B", 0x1E);
  }
  void show() { call(0x33, 1); }
  void hide() { call(0x33, 2); }
  void set_position(int x, int y) { call(0x33, 4, 0, (uint16_t)x, (uint16_t)y); }
};

TEST_F(mouse_driver, reset_answers_two_buttons_hidden_at_the_centre) {
  pc_regs r = call(0x33, 0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_FALSE(pc.mouse_cursor_shown());
  EXPECT_EQ(pc.mouse_col(), 40);
  EXPECT_EQ(pc.mouse_row(), 12);
  EXPECT_EQ(pc.mouse_min_x(), 0);
  EXPECT_EQ(pc.mouse_max_x(), 639);
  EXPECT_EQ(pc.mouse_min_y(), 0);
  EXPECT_EQ(pc.mouse_max_y(), 199);
}

TEST_F(mouse_driver, reset_takes_a_shown_cursor_off_the_page) {
  show();
  set_position(0, 0);
  call(0x33, 7, 0, 0, 100);
  call(0x33, 0);
  EXPECT_EQ(cell(0, 0), 0x0720);
  EXPECT_EQ(cell(40, 12), plain);
  EXPECT_EQ(pc.mouse_max_x(), 639);
}

// The driver counts hides: the cursor shows only when every hide has had
// its show, and shows beyond that are not banked.
TEST_F(mouse_driver, show_and_hide_keep_a_counter_capped_at_zero) {
  struct step {
    uint16_t ax;
    bool shown;
  };
  // With 0 meaning shown, the counter runs 0, 0, -1, 0, -1, -2, -1, 0: the second show adds
  // nothing, and after two hides the first show still leaves the cursor off.
  const step steps[] = {{1, true},  {1, true},  {2, false}, {1, true},
                        {2, false}, {2, false}, {1, false}, {1, true}};
  int k = 0;
  for (const step &s : steps) {
    call(0x33, s.ax);
    EXPECT_EQ(pc.mouse_cursor_shown(), s.shown) << "step " << k;
    EXPECT_EQ(cell(40, 12), s.shown ? inverted : plain) << "step " << k;
    ++k;
  }
}

TEST_F(mouse_driver, a_moved_cursor_puts_the_cell_it_leaves_back) {
  show();
  ASSERT_EQ(cell(40, 12), inverted);
  set_position(41 * 8, 12 * 8);
  EXPECT_EQ(cell(40, 12), plain);
  EXPECT_EQ(cell(41, 12), (uint16_t)((0x1E42 & emu::cursor_screen_mask) ^ emu::cursor_cursor_mask));
  pc.move_mouse(40, 12);
  EXPECT_EQ(cell(41, 12), 0x1E42);
  EXPECT_EQ(cell(40, 12), inverted);
  // Within the same cell nothing is saved again, or hiding would put the
  // inverted word back.
  set_position(40 * 8 + 5, 12 * 8 + 3);
  hide();
  EXPECT_EQ(cell(40, 12), plain);
}

TEST_F(mouse_driver, hiding_restores_the_saved_word_over_what_the_program_wrote) {
  show();
  pc_write_cell(40 * 2 + 12 * 160, 0x4F58);
  EXPECT_EQ(cell(40, 12), 0x4F58);
  hide();
  EXPECT_EQ(cell(40, 12), plain);  // the X drawn under the cursor is lost
  pc_write_cell(40 * 2 + 12 * 160, 0x4F58);
  // This time the X was written while the cursor was off, so show saves it and moving away puts it
  // back.
  show();
  pc.move_mouse(0, 0);
  EXPECT_EQ(cell(40, 12), 0x4F58);
}

struct limits_case {
  uint16_t ax, cx, dx;  // AX=7 or AX=8 with its two bounds
  int min, max;
  int col, row;  // where the centred mouse ends up
};

void PrintTo(const limits_case &c, std::ostream *os) {
  *os << (c.ax == 7 ? "columns_" : "rows_") << c.cx << "_" << c.dx;
}

class mouse_limits : public mouse_driver, public ::testing::WithParamInterface<limits_case> {};

TEST_P(mouse_limits, are_ordered_and_clamp_the_position_at_once) {
  const limits_case &c = GetParam();
  show();
  call(0x33, c.ax, 0, c.cx, c.dx);
  bool horizontal = c.ax == 7;
  EXPECT_EQ(horizontal ? pc.mouse_min_x() : pc.mouse_min_y(), c.min);
  EXPECT_EQ(horizontal ? pc.mouse_max_x() : pc.mouse_max_y(), c.max);
  EXPECT_EQ(pc.mouse_col(), c.col);
  EXPECT_EQ(pc.mouse_row(), c.row);
  if (c.col != 40 || c.row != 12) {
    EXPECT_EQ(cell(40, 12), plain);
    EXPECT_NE(cell(c.col, c.row), 0x0720);
  }
}

// The centred mouse stands at x = 320, y = 96. Limits 80..160 pull x to 160, column 20, whichever
// bound comes first; 120..199 pull y to 120, row 15.
INSTANTIATE_TEST_SUITE_P(cases, mouse_limits,
                         ::testing::Values(limits_case{7, 80, 160, 80, 160, 20, 12},
                                           limits_case{7, 160, 80, 80, 160, 20, 12},
                                           limits_case{7, 400, 639, 400, 639, 50, 12},
                                           limits_case{7, 0, 639, 0, 639, 40, 12},
                                           limits_case{8, 24, 40, 24, 40, 40, 5},
                                           limits_case{8, 199, 120, 120, 199, 40, 15}),
                         printed_name());

TEST_F(mouse_driver, set_position_and_moves_stay_within_the_limits) {
  call(0x33, 7, 0, 16, 600);
  call(0x33, 8, 0, 8, 160);
  // x = 0 is raised to 16, column 2, and y = 199 is lowered to 160, row 20.
  set_position(0, 199);
  EXPECT_EQ(pc.mouse_col(), 2);
  EXPECT_EQ(pc.mouse_row(), 20);
  // Cell (79,0) is pixel (632,0), which the limits turn into (600,8), cell (75,1).
  pc.move_mouse(79, 0);
  EXPECT_EQ(pc.mouse_col(), 75);
  EXPECT_EQ(pc.mouse_row(), 1);
}

TEST_F(mouse_driver, poll_asks_the_source_then_reports_the_cell_corner) {
  probe_source source;  // moves the mouse to (7,5) when asked
  pc.set_input(&source);
  pc.set_buttons(2);
  pc_regs r = call(0x33, 3);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 56);
  EXPECT_EQ(r.dx, 40);
  EXPECT_EQ(pc.polls(), 1u);
  // With no source to move the mouse, the next poll reports the position set here: (100,77) comes
  // back as the cell corner (96,72).
  pc.set_input(nullptr);
  set_position(100, 77);  // inside cell (12,9)
  r = call(0x33, 3);
  EXPECT_EQ(r.cx, 96);
  EXPECT_EQ(r.dx, 72);
  EXPECT_EQ(pc.polls(), 2u);
}

TEST_F(mouse_driver, absent_driver_answers_nothing_and_each_call_is_a_fault) {
  show();
  probe_source source;
  pc.set_input(&source);
  pc.set_mouse_installed(false);
  EXPECT_EQ(cell(40, 12), plain);
  EXPECT_FALSE(pc.mouse_cursor_shown());
  for (uint16_t ax : {0, 1, 3, 4}) {
    pc_regs r = call(0x33, ax, 0x1111, 0x2222, 0x3333);
    EXPECT_EQ(r.ax, ax);
    EXPECT_EQ(r.bx, 0x1111);
    EXPECT_EQ(r.cx, 0x2222);
    EXPECT_EQ(r.dx, 0x3333);
  }
  EXPECT_EQ(pc.faults(), 4u);
  EXPECT_EQ(pc.polls(), 0u);
  EXPECT_TRUE(source.checks.empty());
  EXPECT_EQ(cell(40, 12), plain);
  // The source is a local, so the machine must let go of it before the test returns.
  pc.set_input(nullptr);
}

}  // namespace

namespace {

// The wheel as drivers with one report it: in BH the notches since the
// last poll, toward the user positive, a signed byte at a time beside the
// buttons; a reset forgets them.
TEST_F(mouse_driver, the_wheel_is_counted_in_bh) {
  pc.set_buttons(1);
  struct {
    int turned;
    uint16_t bx;
  } const polls[] = {
      {2, 0x0201},    // two toward the user
      {-3, 0xFD01},   // three away
      {0, 0x0001},    // each counted once
      {300, 0x7F01},  // more than a byte holds: the rest at the next polls
      {0, 0x7F01},   {0, 0x2E01}, {-1, 0xFF01},
  };
  for (const auto &p : polls) {
    pc.turn_wheel(p.turned);
    EXPECT_EQ(call(0x33, 3).bx, p.bx) << p.turned;
  }
  pc.turn_wheel(5);
  call(0x33, 0);
  EXPECT_EQ(call(0x33, 3).bx, 0x0001) << "a reset forgets the notches";
}

}  // namespace
