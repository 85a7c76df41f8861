#include <string.h>

#include "pc/emulated/script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/video_bios.h"
#include "support/power_on.h"

namespace {

using bios_services = power_on_test;

TEST_F(bios_services, cursor_position_and_shape_round_trip) {
  pc.set_cursor(12, 7, 6, 7);
  uint16_t col, row, start, end;
  get_cursor_pos(&col, &row);
  get_cursor_shape(&start, &end);
  EXPECT_EQ(col, 12);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 7);
  set_cursor_pos(79, 24);
  // Bit 5 of the start line, 32, turns the text cursor off on the hardware.
  hide_cursor();
  EXPECT_EQ(pc.cursor_col(), 79);
  EXPECT_EQ(pc.cursor_row(), 24);
  EXPECT_EQ(pc.cursor_start(), 32);
  EXPECT_EQ(pc.cursor_end(), 32);
  set_cursor_shape(13, 14);
  EXPECT_EQ(pc.cursor_start(), 13);
  EXPECT_EQ(pc.cursor_end(), 14);
}

TEST_F(bios_services, vga_test_follows_the_adapter) {
  EXPECT_NE(vga_present(), 0);
  pc.set_vga_present(false);
  EXPECT_EQ(vga_present(), 0);
}

TEST_F(bios_services, read_key_never_waits_and_folds_extended_keys) {
  EXPECT_EQ(read_key(), 0);
  pc.push_key(keys::alt_q);
  pc.push_key(keys::f10);
  pc.push_key(emu::ascii_key('a'));
  pc.push_key(keys::esc);
  EXPECT_EQ(read_key(), key_alt_q);
  EXPECT_EQ(read_key(), key_f10);
  EXPECT_EQ(read_key(), 'a');
  EXPECT_EQ(read_key(), 27);
  EXPECT_EQ(read_key(), 0);
  EXPECT_EQ(pc.faults(), 0u);
}

// The editor's key table is written in these codes: the character, or
// 256 + the scan code for a key without one.
TEST(key_codes, fold_a_bios_word_to_its_character_or_scan_code) {
  // Alt-Q has scan code 16 and no character, giving 256 + 16 = 272; 0x1E61 has the character 0x61,
  // so its scan code is dropped. 0x0081 would catch a character above 127 being sign-extended.
  const struct {
    bios_key word;
    key_code code;
  } cases[] = {{keys::alt_q, 272}, {keys::alt_s, 287},   {keys::alt_h, 291}, {keys::alt_l, 294},
               {keys::alt_p, 281}, {keys::alt_c, 302},   {keys::f10, 324},   {keys::up, 328},
               {keys::left, 331},  {keys::right, 333},   {keys::down, 336},  {keys::esc, 27},
               {keys::enter, 13},  {keys::backspace, 8}, {keys::ctrl_z, 26}, {keys::shift_tab, 271},
               {0x1E61, 'a'},      {0x0081, 0x81}};
  for (const auto &k : cases) EXPECT_EQ(key_code_of(k.word), k.code) << std::hex << k.word;
}

TEST_F(bios_services, mouse_reset_checks_the_vector_before_calling) {
  pc.set_mouse_installed(false);
  pc.set_call_log(true);
  EXPECT_EQ(mouse_reset(), 0);
  mouse_show();
  mouse_hide();
  EXPECT_TRUE(pc.calls().empty());
  EXPECT_EQ(pc.faults(), 0u);

  pc.set_mouse_installed(true);
  // The vector test leaves no log entry of its own: the reset is the one call counted.
  EXPECT_EQ(mouse_reset(), 2);
  EXPECT_EQ(pc.calls().size(), 1u);
  EXPECT_FALSE(pc.mouse_cursor_shown());
}

TEST_F(bios_services, show_and_hide_are_a_switch_not_a_counter) {
  ASSERT_NE(mouse_reset(), 0);
  pc.set_call_log(true);
  mouse_show();
  mouse_show();
  EXPECT_TRUE(pc.mouse_cursor_shown());
  mouse_hide();
  EXPECT_FALSE(pc.mouse_cursor_shown());
  mouse_hide();
  // The driver keeps a counter, so had both hides reached it, this single show would leave the
  // cursor off.
  mouse_show();
  EXPECT_TRUE(pc.mouse_cursor_shown());
  ASSERT_EQ(pc.calls().size(), 3u);  // show, hide, show: repeats make no call
  EXPECT_EQ(pc.calls()[0].in.ax, 1);
  EXPECT_EQ(pc.calls()[1].in.ax, 2);
  EXPECT_EQ(pc.calls()[2].in.ax, 1);
}

TEST_F(bios_services, mouse_speaks_cells_to_a_driver_counting_eight_per_cell) {
  ASSERT_NE(mouse_reset(), 0);
  pc.set_call_log(true);
  mouse_set_pos(39, 12);
  mouse_state s = {};
  pc.set_buttons(2);
  mouse_poll(&s);
  EXPECT_EQ(s.buttons, 2);
  EXPECT_EQ(s.col, 39);
  EXPECT_EQ(s.row, 12);
  mouse_confine(14, 21, 73, 21);
  pc.move_mouse(0, 0);
  mouse_poll(&s);
  EXPECT_EQ(s.col, 14);
  EXPECT_EQ(s.row, 21);
  mouse_release();
  pc.move_mouse(79, 24);
  mouse_poll(&s);
  EXPECT_EQ(s.col, 79);
  EXPECT_EQ(s.row, 24);

  // A poll asks for the state, then for each button its counts of presses
  // and releases.
  struct {
    uint16_t ax, bx, cx, dx;
  } want[] = {{4, 0, 312, 96}, {3, 0, 0, 0},     {5, 0, 0, 0},     {6, 0, 0, 0},   {5, 1, 0, 0},
              {6, 1, 0, 0},    {7, 0, 112, 584}, {8, 0, 168, 168}, {3, 0, 0, 0},   {5, 0, 0, 0},
              {6, 0, 0, 0},    {5, 1, 0, 0},     {6, 1, 0, 0},     {7, 0, 0, 639}, {8, 0, 0, 199},
              {3, 0, 0, 0},    {5, 0, 0, 0},     {6, 0, 0, 0},     {5, 1, 0, 0},   {6, 1, 0, 0}};
  ASSERT_EQ(pc.calls().size(), std::size(want));
  for (size_t k = 0; k < std::size(want); ++k) {
    EXPECT_EQ(pc.calls()[k].number, 0x33);
    EXPECT_EQ(pc.calls()[k].in.ax, want[k].ax) << k;
    if (want[k].ax >= 5) {
      EXPECT_EQ(pc.calls()[k].in.bx, want[k].bx) << k;
    }
    if (want[k].ax != 3 && want[k].ax < 5) {
      EXPECT_EQ(pc.calls()[k].in.cx, want[k].cx) << k;
      EXPECT_EQ(pc.calls()[k].in.dx, want[k].dx) << k;
    }
  }
}

// The wheel's count comes beside the buttons, and leaves them as they are.
TEST_F(bios_services, a_poll_reports_the_wheels_notches_since_the_last) {
  ASSERT_NE(mouse_reset(), 0);
  mouse_state s = {};
  pc.set_buttons(2);
  pc.turn_wheel(-2);
  mouse_poll(&s);
  EXPECT_EQ(s.wheel, -2);
  EXPECT_EQ(s.buttons, 2);
  pc.set_buttons(0);
  pc.turn_wheel(1);
  mouse_poll(&s);
  EXPECT_EQ(s.wheel, 1);
  EXPECT_EQ(s.buttons, 0);
  mouse_poll(&s);
  EXPECT_EQ(s.wheel, 0);
}

// The driver counts each button's presses and releases for AX=5 and 6,
// with where the last was, and starts the count again when asked; a reset
// forgets them. Between two polls a whole click is then seen, a poll late.
TEST_F(bios_services, clicks_between_polls_come_from_the_drivers_counts) {
  ASSERT_NE(mouse_reset(), 0);
  pc_regs r = {};
  pc.move_mouse(10, 3);
  pc.set_buttons(1);
  pc.move_mouse(20, 4);
  pc.set_buttons(0);
  pc.set_buttons(1);
  r.ax = 5;
  r.bx = 0;
  pc_int(0x33, &r);
  EXPECT_EQ(r.ax, 1) << "the buttons now";
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 160);
  EXPECT_EQ(r.dx, 32);
  r = {6, 0, 0, 0, nullptr};
  pc_int(0x33, &r);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 160);
  r = {5, 0, 0, 0, nullptr};
  pc_int(0x33, &r);
  EXPECT_EQ(r.bx, 0) << "counted again from the last call";
  pc.set_buttons(0);
  pc.set_buttons(2);
  mouse_reset();
  r = {6, 0, 0, 0, nullptr};
  pc_int(0x33, &r);
  EXPECT_EQ(r.bx, 0) << "a reset forgets the counts";

  // Up when polled, pressed and released at (10, 3) since; then held,
  // released and pressed again at (30, 6): each shows a poll late, at its
  // place, the state of the driver at the next.
  mouse_state s = {};
  pc.set_buttons(0);
  mouse_poll(&s);
  pc.move_mouse(10, 3);
  pc.set_buttons(1);
  pc.set_buttons(0);
  pc.move_mouse(50, 9);
  mouse_poll(&s);
  EXPECT_EQ(s.buttons, 1);
  EXPECT_EQ(s.col, 10);
  EXPECT_EQ(s.row, 3);
  mouse_poll(&s);
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.col, 50);
  pc.set_buttons(2);
  mouse_poll(&s);
  EXPECT_EQ(s.buttons, 2);
  pc.move_mouse(30, 6);
  pc.set_buttons(0);
  pc.set_buttons(2);
  pc.move_mouse(31, 6);
  mouse_poll(&s);
  EXPECT_EQ(s.buttons, 0);
  EXPECT_EQ(s.col, 30);
  mouse_poll(&s);
  EXPECT_EQ(s.buttons, 2);
  EXPECT_EQ(s.col, 31);

  // Up, then pressed, released and pressed again between two polls: down
  // by the state, and no count of that release is left to lift it later.
  pc.set_buttons(0);
  mouse_poll(&s);
  ASSERT_EQ(s.buttons, 0);
  pc.set_buttons(1);
  pc.set_buttons(0);
  pc.set_buttons(1);
  for (int poll = 0; poll < 3; ++poll) {
    mouse_poll(&s);
    EXPECT_EQ(s.buttons, 1) << poll;
  }
}

}  // namespace
