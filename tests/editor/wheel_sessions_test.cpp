// Whole-program sessions for the thumbwheels whose cases differ only in
// numbers: one click beside a thumb of attribute 14 (DAC entry 62), then
// its HSI record, its DAC entry and its percentages on row 16.
#include <stdio.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "sessions/session.h"
#include "support/temp_dir.h"

namespace {

struct click_case {
  int start[3];  // levels of entry 62 before the click
  int rgb;       // 1: the click comes after a switch to the RGB wheels
  int col, row;
  int right;
  int hsi[3];  // hue, saturation, intensity after it
  int dac[3];  // entry 62 after it
};

std::string numbers(const char *head, const int n[3]) {
  char line[64];
  snprintf(line, sizeof line, "%s %d %d %d\n", head, n[0], n[1], n[2]);
  return line;
}

void play(const click_case &c) {
  SCOPED_TRACE(testing::Message() << (c.rgb ? "RGB " : "HSI ") << (c.right ? "right " : "left ")
                                  << "click on " << c.col << "," << c.row);
  int percent[3];
  for (int k = 0; k < 3; ++k) percent[k] = c.dac[k] * 100 / 63;
  char click[64], shown[64], thumb[64];
  snprintf(click, sizeof click, "click %d %d%s\n", c.col, c.row, c.right ? " right" : "");
  snprintf(thumb, sizeof thumb, "cell %d %d ▓\n", c.col, c.row);
  snprintf(shown, sizeof shown, "text 6 16 \"%3d %3d %3d\"\n", percent[0], percent[1], percent[2]);
  temp_dir dir;
  std::string path = dir.path("case.session");
  std::ofstream(path) << numbers("setup dac 62", c.start) << "wait 1\n"
                      << (c.rgb ? "click 2 20\n" : "") << click << numbers("hsi 14", c.hsi)
                      << numbers("dac 62", c.dac) << numbers("work_dac 62", c.dac) << shown
                      << (c.right ? "" : thumb) << "state click_latch 0\nkey alt-q\n";
  for (auto &failure : play_session(path)) ADD_FAILURE() << failure;
}

// Levels (63, 63, 21) are hue 60, saturation 67 (thumb on position 40),
// intensity 100; (26, 45, 17) are hue 100 (thumb on position 16, between
// two of the bar's 6-degree steps), saturation 63, intensity 71.
TEST(wheel_session, a_left_click_puts_the_thumb_under_the_mouse) {
  const click_case cases[] = {
      {{63, 63, 21}, 0, 44, 22, 0, {60, 50, 100}, {63, 63, 32}},
      {{63, 63, 21}, 0, 72, 22, 0, {60, 96, 100}, {63, 63, 3}},
      {{63, 63, 21}, 0, 73, 22, 0, {60, 100, 100}, {63, 63, 0}},
      {{63, 63, 21}, 0, 14, 22, 0, {60, 0, 100}, {63, 63, 63}},
      {{63, 63, 21}, 0, 44, 23, 0, {60, 67, 50}, {32, 32, 10}},
      {{63, 63, 21}, 0, 73, 21, 0, {354, 67, 100}, {63, 21, 25}},
      {{63, 63, 21}, 0, 14, 21, 0, {0, 67, 100}, {63, 21, 21}},
      {{63, 63, 21}, 1, 10, 21, 0, {140, 100, 100}, {0, 63, 21}},
      {{63, 63, 21}, 1, 73, 23, 0, {0, 0, 100}, {63, 63, 63}},
      {{63, 63, 21}, 1, 41, 22, 0, {14, 67, 100}, {63, 31, 21}},
  };
  for (auto &c : cases) play(c);
}

TEST(wheel_session, a_right_click_steps_one_toward_the_mouse) {
  const click_case cases[] = {
      {{26, 45, 17}, 0, 14, 21, 1, {90, 63, 71}, {31, 45, 17}},
      {{63, 63, 21}, 0, 14, 22, 1, {60, 65, 100}, {63, 63, 22}},
      {{63, 63, 21}, 0, 73, 22, 1, {60, 68, 100}, {63, 63, 20}},
      {{63, 63, 21}, 0, 14, 23, 1, {60, 67, 96}, {60, 60, 20}},
      {{63, 63, 21}, 1, 10, 21, 1, {62, 67, 100}, {62, 63, 21}},
      {{63, 63, 21}, 1, 73, 23, 1, {60, 66, 100}, {63, 63, 22}},
      {{63, 63, 21}, 1, 10, 23, 1, {60, 69, 100}, {63, 63, 20}},
      {{0, 0, 0}, 1, 73, 22, 1, {120, 100, 1}, {0, 1, 0}},
  };
  for (auto &c : cases) play(c);
}

}  // namespace
