#include "pc/terminal/input/mouse_tracker.h"

#include <gtest/gtest.h>

#include "tests/pc/emu_fixture.h"
#include "tests/terminal/decoder_events.h"

namespace term {
namespace {

struct mouse_tracker_test : emu_test {
  void send(const input_event &e, bool page_shown = true) { tracker.apply(e, pc, page_shown); }
  void expect_driver_at(int col, int row, uint16_t buttons) {
    EXPECT_EQ(pc.mouse_col(), col);
    EXPECT_EQ(pc.mouse_row(), row);
    EXPECT_EQ(pc.mouse_buttons(), buttons);
  }
  // As the program asks the driver, in cells.
  void confine(int left, int top, int right, int bottom) {
    call(0x33, 7, 0, (uint16_t)(left * 8), (uint16_t)(right * 8));
    call(0x33, 8, 0, (uint16_t)(top * 8), (uint16_t)(bottom * 8));
  }
  void set_position(int col, int row) {
    call(0x33, 4, 0, (uint16_t)(col * 8), (uint16_t)(row * 8));
  }

  mouse_tracker tracker;
};

TEST_F(mouse_tracker_test, press_lands_where_the_pointer_is) {
  send(press(buttons::left, 7, 5));
  expect_driver_at(7, 5, buttons::left);
  send(release(buttons::left, 7, 5));
  expect_driver_at(7, 5, 0);
  send(press(buttons::right, 60, 20));
  expect_driver_at(60, 20, buttons::right);
}

TEST_F(mouse_tracker_test, buttons_are_told_apart_and_released_one_by_one) {
  send(press(buttons::left, 7, 5));
  send(press(buttons::right, 7, 5));
  expect_driver_at(7, 5, buttons::left | buttons::right);
  send(release(buttons::left, 7, 5));
  expect_driver_at(7, 5, buttons::right);
  // The old encoding's release does not say which: all are up.
  send(press(buttons::left, 7, 5));
  send(release(0, 7, 5));
  expect_driver_at(7, 5, 0);
}

// A drag along a bar the program confined the mouse to stops at the end
// and comes back as soon as the pointer does, not when it gets back to
// the end of the bar.
TEST_F(mouse_tracker_test, drag_moves_the_driver_by_the_pointers_motion) {
  send(press(buttons::left, 20, 21));
  confine(14, 21, 73, 21);
  send(motion(buttons::left, 30, 21));
  expect_driver_at(30, 21, buttons::left);
  send(motion(buttons::left, 79, 23));
  expect_driver_at(73, 21, buttons::left);
  send(motion(buttons::left, 77, 24));
  expect_driver_at(71, 21, buttons::left);
}

// The hue wheel winds round: at its left end the program puts the mouse
// at the right end, and dragging on goes on from there.
TEST_F(mouse_tracker_test, drag_goes_on_from_where_the_program_put_the_mouse) {
  send(press(buttons::left, 15, 21));
  confine(14, 21, 73, 21);
  send(motion(buttons::left, 14, 21));
  set_position(73, 21);
  send(motion(buttons::left, 10, 21));
  expect_driver_at(69, 21, buttons::left);
  send(release(buttons::left, 9, 21));
  expect_driver_at(68, 21, 0);
  // With the buttons up the driver is back under the pointer.
  call(0x33, 7, 0, 0, 639);
  call(0x33, 8, 0, 0, 199);
  send(press(buttons::left, 9, 21));
  expect_driver_at(9, 21, buttons::left);
}

TEST_F(mouse_tracker_test, press_beside_the_page_does_nothing) {
  send(press(buttons::left, 7, 5));
  send(release(buttons::left, 7, 5));
  send(press(buttons::left, 85, 5));
  expect_driver_at(7, 5, 0);
  send(press(buttons::left, 3, 27));
  expect_driver_at(7, 5, 0);
}

// The page's edge cells take a press; the cells just outside them do not.
TEST_F(mouse_tracker_test, press_on_the_pages_edges_and_just_beside_them) {
  const struct {
    int col, row;
    bool taken;
  } presses[] = {{0, 12, true},   {79, 12, true},  {40, 0, true},   {40, 24, true},
                 {0, 0, true},    {-1, 12, false}, {80, 12, false}, {40, -1, false},
                 {40, 25, false}, {-1, -1, false}};
  for (const auto &p : presses) {
    SCOPED_TRACE(std::to_string(p.col) + "," + std::to_string(p.row));
    send(release(0, 7, 5));
    send(press(buttons::left, p.col, p.row));
    if (p.taken)
      expect_driver_at(p.col, p.row, buttons::left);
    else
      expect_driver_at(7, 5, 0);
  }
}

TEST_F(mouse_tracker_test, no_press_is_taken_while_the_page_is_not_shown) {
  send(press(buttons::left, 7, 5), false);
  expect_driver_at(40, 12, 0);
  send(press(buttons::left, 7, 5));
  send(release(buttons::left, 7, 5), false);
  expect_driver_at(7, 5, 0);
}

}  // namespace
}  // namespace term
