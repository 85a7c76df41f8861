/*
 * Checks the conversions between the editor's colours and the text a terminal understands: VGA to
 * ANSI numbering, six-bit to eight-bit levels, the sequences that set, query and reset colours,
 * and the parsers for the replies. Builders are compared byte for byte with literals, while
 * parsers report refusal through their return value and fill in their outputs on success.
 * Everything tested is a plain function without state between calls.
 */
#include "pc/terminal/palette/palette_sequences.h"

#include <gtest/gtest.h>

#include "platform/colour_levels.h"
#include "support/case_names.h"

namespace term {
namespace {

TEST(colour_conventions, vga_colours_in_ansi_order) {
  // The two orders swap the red and blue bits, bit 0 and bit 2, and keep the rest: attribute 3,
  // binary 0011, becomes 6, binary 0110.
  const int ansi_of_vga[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int a = 0; a < 16; ++a) {
    EXPECT_EQ(vga_to_ansi(a), ansi_of_vga[a]) << a;
    EXPECT_EQ(ansi_to_vga(vga_to_ansi(a)), a);
  }
}

TEST(colour_conventions, levels_round_trip_from_six_bits) {
  // The pairs fit a level shifted up by two with its top two bits repeated below: 21 gives 84 + 1
  // = 85, and 63 reaches the full 255.
  const int eight_of_six[][2] = {{0, 0}, {21, 85}, {42, 170}, {63, 255}, {1, 4}, {62, 251}};
  for (const auto &c : eight_of_six) EXPECT_EQ(level_6_to_8((uint8_t)c[0]), c[1]) << c[0];
  // All 64 levels must survive the trip, or a palette would drift when read back.
  for (int v = 0; v < 64; ++v) EXPECT_EQ(level_8_to_6(level_6_to_8((uint8_t)v)), v);
}

TEST(palette_sequences, set_and_query_one_colour_each) {
  EXPECT_EQ(colour_set(4, {0, 0x80, 0xff}), "\x1b]4;4;rgb:00/80/ff\x1b\\");
  EXPECT_EQ(colour_set(15, {1, 2, 3}), "\x1b]4;15;rgb:01/02/03\x1b\\");
  EXPECT_EQ(colour_query(9), "\x1b]4;9;?\x1b\\");
  // The console form has a single hex digit for the index, so 12 is C, and no terminator: its
  // length is fixed.
  EXPECT_EQ(linux_colour_set(12, {0xaa, 0x55, 0}), "\x1b]PCaa5500");
}

TEST(palette_sequences, default_colours_set_asked_given_back_and_read) {
  // The arguments 0, 1 and 2 stand for OSC 10, 11 and 12, and a reset adds 100 to that number.
  EXPECT_EQ(default_colour_set(0, {0x12, 0x34, 0x56}), "\x1b]10;rgb:12/34/56\x1b\\");
  EXPECT_EQ(default_colour_set(2, {0xab, 0xcd, 0xef}), "\x1b]12;rgb:ab/cd/ef\x1b\\");
  EXPECT_EQ(default_colour_query(1), "\x1b]11;?\x1b\\");
  EXPECT_EQ(default_colour_reset(2), "\x1b]112\x1b\\");
  const struct {
    const char *text;
    int which;  // -1: refused
    rgb8 colour;
  } replies[] = {
      {"10;rgb:d3d3/c9c9/b1b1", 0, {0xd3, 0xc9, 0xb1}},
      {"11;rgb:1b/26/2e", 1, {0x1b, 0x26, 0x2e}},
      {"12;rgba:ffff/0000/8080/ffff", 2, {255, 0, 128}},
      {"13;rgb:ff/ff/ff", -1, {}},   // the pointer's: not asked
      {"9;rgb:ff/ff/ff", -1, {}},    // no colour of ours
      {"110;rgb:ff/ff/ff", -1, {}},  // a reset has no colour
      {"11;?", -1, {}},
      {"11;rgb:ff/ff", -1, {}},
      {"4;1;rgb:ff/00/00", -1, {}},
  };
  for (const auto &r : replies) {
    int which = -1;
    rgb8 colour = {};
    EXPECT_EQ(parse_default_colour_reply(r.text, &which, &colour), r.which >= 0) << r.text;
    // A refused reply promises nothing about the outputs, so they are not compared.
    if (r.which < 0) continue;
    EXPECT_EQ(which, r.which) << r.text;
    EXPECT_EQ(colour, r.colour) << r.text;
  }
}

TEST(palette_sequences, tmux_passthrough_doubles_every_escape) {
  // The escape of the inner terminator is doubled as well, otherwise tmux would take it for the
  // end of the wrapper; only the last, single one closes it.
  EXPECT_EQ(tmux_passthrough("\x1b]4;1;rgb:00/00/00\x1b\\"),
            "\x1bPtmux;\x1b\x1b]4;1;rgb:00/00/00\x1b\x1b\\\x1b\\");
}

struct reply_case {
  const char *text;
  bool valid;
  int ansi;
  rgb8 colour;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// reply_case.
void PrintTo(const reply_case &c, std::ostream *os) {
  *os << c.text;
}

class colour_reply : public ::testing::TestWithParam<reply_case> {};

TEST_P(colour_reply, parses_or_refuses) {
  const reply_case &c = GetParam();
  int ansi = -1;
  rgb8 colour = {};
  ASSERT_EQ(parse_colour_reply(c.text, &ansi, &colour), c.valid);
  if (!c.valid) return;
  EXPECT_EQ(ansi, c.ansi);
  EXPECT_EQ(colour, c.colour);
}

// One to four hex digits are scaled to eight bits by their own width: 7 gives 7 * 17 = 119, and
// 7ff gives 127. An empty or five-digit level, a missing or extra level, and trailing text are
// refused.
INSTANTIATE_TEST_SUITE_P(
    replies, colour_reply,
    ::testing::Values(
        reply_case{"4;1;rgb:cdcd/0000/0000", true, 1, {0xcd, 0, 0}},
        reply_case{"4;0;rgb:ff/80/00", true, 0, {255, 128, 0}},
        reply_case{"4;7;rgb:f/7/0", true, 7, {255, 119, 0}},
        reply_case{"4;3;rgb:fff/000/7ff", true, 3, {255, 0, 127}},
        reply_case{"4;12;rgb:FFFF/8000/0101", true, 12, {255, 128, 1}},
        reply_case{"4;2;rgba:0000/ffff/0000/8000", true, 2, {0, 255, 0}},
        reply_case{"4;1;rgb:ff/00", false, 0, {}}, reply_case{"4;1;rgb:ff/00/00/00", false, 0, {}},
        reply_case{"4;1;rgb:fffff/0/0", false, 0, {}}, reply_case{"4;1;rgb:/0/0", false, 0, {}},
        reply_case{"4;1;#ff0000", false, 0, {}}, reply_case{"10;rgb:ff/ff/ff", false, 0, {}},
        reply_case{"4;;rgb:ff/ff/ff", false, 0, {}}, reply_case{"4;1;?", false, 0, {}},
        reply_case{"4;1;rgb:ff/ff/ffx", false, 0, {}}),
    printed_name());

}  // namespace
}  // namespace term
