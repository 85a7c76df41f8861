#include "pc/terminal/output/colour_form.h"

#include <gtest/gtest.h>

#include "pc/terminal/caps/terminal_caps.h"

namespace term {
namespace {

// The nearest of the 256 colours, by the cube's uneven levels and the grey
// ramp; never one of the sixteen, whose colours are the terminal's own.
TEST(colour_form, nearest_of_the_256_colours) {
  struct {
    rgb8 c;
    int index;
  } cases[] = {
      {{0, 0, 0xaa}, 16 + 3},                     // VGA blue: 0000af
      {{0, 77, 190}, 16 + 6 * 1 + 3},             // 005faf
      {{0, 0, 0}, 16},                            // black is the cube's
      {{255, 255, 255}, 231},                     // and so is white
      {{0x55, 0x55, 0x55}, 240},                  // 585858 on the ramp beats 5f5f5f
      {{0x80, 0x80, 0x80}, 244},                  // 808080 exactly
      {{0xff, 0x55, 0x55}, 16 + 36 * 5 + 6 + 1},  // ff5f5f
  };
  for (auto &c : cases) {
    EXPECT_EQ(nearest_256(c.c), c.index) << (int)c.c.r << "," << (int)c.c.g << "," << (int)c.c.b;
    EXPECT_GE(nearest_256(c.c), 16);
  }
  EXPECT_EQ(colour_of_256(16 + 3), (rgb8{0, 0, 0xaf}));
  EXPECT_EQ(colour_of_256(232), (rgb8{8, 8, 8}));
}

TEST(colour_form, each_mode_writes_its_codes) {
  rgb8 c = {0, 0, 0xaa};
  EXPECT_EQ(colour_sgr(colour_mode::indexed, 1, c, false), "34");
  EXPECT_EQ(colour_sgr(colour_mode::indexed, 9, c, true), "104");
  EXPECT_EQ(colour_sgr(colour_mode::direct, 1, c, false), "38;2;0;0;170");
  EXPECT_EQ(colour_sgr(colour_mode::cube, 1, c, true), "48;5;19");
}

TEST(direct_colour, named_by_colorterm_or_terminfo) {
  struct {
    const char *colorterm, *term;
    bool direct;
  } cases[] = {
      {"truecolor", "xterm-256color", true},
      {"24bit", nullptr, true},
      {"TrueColor", "dumb", true},
      {nullptr, "xterm-direct", true},
      {nullptr, "xterm-256color", false},
      {"", "no-such-terminal-anywhere", false},
      {"yes", "vt100", false},
  };
  for (auto &c : cases)
    EXPECT_EQ(direct_colour_named(c.colorterm, c.term), c.direct)
        << (c.colorterm ? c.colorterm : "(unset)") << " " << (c.term ? c.term : "(unset)");
}

}  // namespace
}  // namespace term
