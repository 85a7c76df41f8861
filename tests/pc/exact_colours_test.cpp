// The 8-bit colours the emulated PC keeps beside its 6-bit DAC, and the
// sixteen a scheme export takes from it.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "host/schemes/common/scheme_colours.h"
#include "host/schemes/in_process/scheme_seam.h"
#include "platform/colour_levels.h"
#include "tests/pc/emu_fixture.h"

namespace {

using exact_colours = emu_test;

TEST_F(exact_colours, a_level_stays_exact_until_its_six_bits_change) {
  const uint8_t exact[3] = {0x11, 0xf1, 0x09};
  pc.set_dac(4, 0x11 >> 2, 0xf1 >> 2, 0x09 >> 2);
  pc.keep_exact(4, exact);
  uint8_t out[3];
  pc.colour_8bit(4, out);
  EXPECT_EQ((std::vector<uint8_t>{out, out + 3}), (std::vector<uint8_t>{0x11, 0xf1, 0x09}));
  // Red edited up one step: it goes out from its six bits, the rest as
  // they came.
  pc.set_dac(4, (0x11 >> 2) + 1, 0xf1 >> 2, 0x09 >> 2);
  pc.colour_8bit(4, out);
  EXPECT_EQ((std::vector<uint8_t>{out, out + 3}), (std::vector<uint8_t>{0x14, 0xf1, 0x09}));
  EXPECT_EQ(pc.exact_levels(4), 0b110u);
  // Power-on forgets them all.
  pc.reset();
  EXPECT_EQ(pc.exact_levels(4), 0u);
}

TEST_F(exact_colours, an_export_takes_each_attribute_through_its_palette_register_in_ansi_order) {
  // Attribute 6 shows entry 20 and is ANSI colour 3; attribute 1 is ANSI 4.
  const uint8_t brown[3] = {0xab, 0x57, 0x01};
  pc.set_dac(20, 0xab >> 2, 0x57 >> 2, 0x01 >> 2);
  pc.keep_exact(20, brown);
  formats::palette16 p = emu::attribute_colours(pc, pc.dac());
  EXPECT_EQ(p.colour[3], (formats::rgb{0xab, 0x57, 0x01}));
  EXPECT_EQ(p.colour[4], (formats::rgb{0, 0, 0xaa}));
  EXPECT_EQ(p.colour[15], (formats::rgb{0xff, 0xff, 0xff}));
}

// A scheme's colours go into the DAC at the nearest 6-bit level, and
// stay exact while the entry holds that level: one step up or down from
// it is an edit, not the scheme's colour.
TEST_F(exact_colours, a_scheme_colour_takes_the_nearest_six_bit_level) {
  formats::palette16 scheme{};
  // ANSI 4 is attribute 1, entry 1: 0xc0 is 47.43 levels, 0x03 0.74, 0xfe 62.75.
  scheme.colour[4] = {0xc0, 0x03, 0xfe};
  uint8_t dac[768];
  memcpy(dac, pc.dac(), sizeof dac);
  emu::take_scheme_colours(pc, scheme, dac);
  EXPECT_EQ((std::vector<uint8_t>{dac + 3, dac + 6}), (std::vector<uint8_t>{47, 1, 63}));
  pc.set_dac(1, 47, 1, 63);
  uint8_t out[3];
  pc.colour_8bit(1, out);
  EXPECT_EQ((std::vector<uint8_t>{out, out + 3}), (std::vector<uint8_t>{0xc0, 0x03, 0xfe}));
  // Red's top six bits, 48, are one step off the level it went in at.
  pc.set_dac(1, 48, 1, 63);
  EXPECT_EQ(pc.exact_levels(1), 0b110u);
}

TEST(nearest_level_6, is_at_most_two_off_and_gives_each_six_bit_level_back) {
  for (int w = 0; w < 256; ++w) {
    uint8_t v = nearest_level_6((uint8_t)w);
    EXPECT_EQ(v, (int)lround(w * 63 / 255.0)) << w;
    EXPECT_LE(abs(level_6_to_8(v) - w), 2) << w;
  }
  for (int v = 0; v < 64; ++v) EXPECT_EQ(nearest_level_6(level_6_to_8((uint8_t)v)), v) << v;
}

}  // namespace
