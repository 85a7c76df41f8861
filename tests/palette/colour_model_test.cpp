#include "palette/colour_model.h"

#include <gtest/gtest.h>

namespace {

struct levels {
  uint8_t r, g, b;
};
struct hsi {
  uint16_t hue, intensity, saturation;
};

hsi to_hsi(levels l) {
  const uint8_t in[3] = {l.r, l.g, l.b};
  hsi_entry e = {999, 999, 999};
  levels_to_hsi(in, &e);
  return {e.hue, e.intensity, e.saturation};
}

levels to_levels(hsi h) {
  uint8_t out[3] = {99, 99, 99};
  hsi_to_levels(hsi_entry{h.hue, h.intensity, h.saturation}, out);
  return {out[0], out[1], out[2]};
}

::testing::AssertionResult same(hsi got, hsi want) {
  if (got.hue == want.hue && got.intensity == want.intensity && got.saturation == want.saturation)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "hue " << got.hue << " intensity " << got.intensity << " saturation " << got.saturation;
}

::testing::AssertionResult same(levels got, levels want) {
  if (got.r == want.r && got.g == want.g && got.b == want.b) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "levels " << +got.r << ", " << +got.g << ", " << +got.b;
}

TEST(colour_model, levels_to_hsi_gives_the_documented_values) {
  struct {
    levels in;
    hsi out;
  } cases[] = {
      {{63, 0, 0}, {0, 100, 100}},   {{0, 63, 0}, {120, 100, 100}},  {{0, 0, 63}, {240, 100, 100}},
      {{63, 63, 0}, {60, 100, 100}}, {{0, 63, 63}, {180, 100, 100}}, {{63, 0, 63}, {300, 100, 100}},
      {{42, 42, 42}, {0, 66, 0}},    {{42, 21, 0}, {30, 66, 100}},   {{42, 63, 0}, {80, 100, 100}},
      {{63, 42, 21}, {29, 100, 67}}, {{21, 63, 42}, {149, 100, 67}}, {{21, 21, 63}, {240, 100, 67}},
      {{10, 20, 30}, {210, 47, 68}}, {{63, 63, 62}, {60, 100, 2}},   {{0, 0, 0}, {0, 0, 0}},
      {{63, 63, 63}, {0, 100, 0}},
  };
  for (auto &c : cases)
    EXPECT_TRUE(same(to_hsi(c.in), c.out))
        << "levels " << +c.in.r << ", " << +c.in.g << ", " << +c.in.b;
}

// From the cyan edge to the magenta edge, where blue is the largest
// component: the hexcone's own numbers, worked out by hand from the
// truncated percentages (hue 60 * (4 + (red - green) / (max - min)),
// saturation (max - min) / max, intensity max), and the levels those give
// back. Pale, dim and full colours in both sextants and on their edges.
TEST(colour_model, hues_from_cyan_to_magenta_convert_both_ways) {
  struct {
    levels rgb;
    hsi value;
  } cases[] = {
      {{16, 63, 63}, {180, 100, 75}},  // green as large as blue
      {{19, 38, 38}, {180, 60, 50}},
      {{0, 42, 63}, {200, 100, 100}},  // blue largest, green in between
      {{23, 33, 38}, {200, 60, 40}},
      {{0, 16, 32}, {210, 50, 100}},
      {{19, 26, 38}, {218, 60, 50}},
      {{16, 28, 63}, {225, 100, 75}},
      {{8, 9, 13}, {225, 20, 40}},
      {{57, 60, 63}, {210, 100, 10}},
      {{2, 3, 63}, {239, 100, 97}},    // just either side of blue
      {{32, 32, 63}, {240, 100, 50}},  // red and green alike
      {{3, 2, 63}, {241, 100, 97}},
      {{8, 8, 13}, {240, 20, 40}},
      {{16, 0, 63}, {255, 100, 100}},  // blue largest, red in between
      {{28, 16, 63}, {255, 100, 75}},
      {{9, 8, 13}, {255, 20, 40}},
      {{26, 19, 38}, {262, 60, 50}},
      {{16, 0, 32}, {270, 50, 100}},
      {{60, 57, 63}, {270, 100, 10}},
      {{57, 38, 63}, {285, 100, 40}},
      {{35, 23, 38}, {288, 60, 40}},
      {{63, 16, 63}, {300, 100, 75}},  // red as large as blue
      {{32, 19, 32}, {300, 50, 40}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "levels " << +c.rgb.r << ", " << +c.rgb.g << ", " << +c.rgb.b
                                    << " and hue " << c.value.hue);
    EXPECT_TRUE(same(to_hsi(c.rgb), c.value));
    EXPECT_TRUE(same(to_levels(c.value), c.rgb));
  }
}

// With double intermediates the quotient for (0, 1, 11) rounds up to a whole
// number and the hue comes out 236: this fails on a build that lost the
// extended precision.
TEST(colour_model, keeps_extended_precision_for_0_1_11) {
  EXPECT_TRUE(same(to_hsi({0, 1, 11}), {237, 17, 100}));
}

TEST(colour_model, every_level_triple_stays_in_range) {
  int out_of_range = 0;
  for (int r = 0; r < 64; ++r)
    for (int g = 0; g < 64; ++g)
      for (int b = 0; b < 64; ++b) {
        hsi h = to_hsi({(uint8_t)r, (uint8_t)g, (uint8_t)b});
        if (h.hue > 359 || h.intensity > 100 || h.saturation > 100) ++out_of_range;
      }
  EXPECT_EQ(out_of_range, 0);
}

TEST(colour_model, hsi_to_levels_gives_the_documented_levels) {
  struct {
    hsi in;
    levels out;
  } cases[] = {
      {{30, 66, 100}, {42, 21, 0}},  {{240, 100, 67}, {21, 21, 63}}, {{149, 100, 67}, {21, 63, 41}},
      {{90, 100, 50}, {47, 63, 32}}, {{354, 100, 100}, {63, 0, 6}},  {{330, 80, 60}, {50, 20, 35}},
      {{0, 50, 0}, {32, 32, 32}},    {{200, 50, 0}, {32, 32, 32}},   {{359, 50, 0}, {32, 32, 32}},
      {{0, 0, 100}, {0, 0, 0}},      {{180, 0, 37}, {0, 0, 0}},
  };
  for (auto &c : cases)
    EXPECT_TRUE(same(to_levels(c.in), c.out))
        << c.in.hue << "/" << c.in.intensity << "/" << c.in.saturation;
}

TEST(colour_model, round_trip_is_not_an_inverse) {
  EXPECT_EQ(to_levels(to_hsi({21, 63, 42})).b, 41);
}

TEST(wheel_scales, map_values_and_positions) {
  struct {
    uint16_t (*fn)(uint16_t);
    uint16_t in, out;
  } cases[] = {
      {hue_to_pos, 0, 0},    {hue_to_pos, 5, 0},    {hue_to_pos, 6, 1},    {hue_to_pos, 120, 20},
      {hue_to_pos, 240, 40}, {hue_to_pos, 354, 59}, {hue_to_pos, 359, 59}, {hue_to_pos, 100, 16},
      {pos_to_hue, 0, 0},    {pos_to_hue, 20, 120}, {pos_to_hue, 59, 354}, {pct_to_pos, 0, 0},
      {pct_to_pos, 1, 1},    {pct_to_pos, 2, 1},    {pct_to_pos, 50, 30},  {pct_to_pos, 97, 58},
      {pct_to_pos, 98, 59},  {pct_to_pos, 99, 59},  {pct_to_pos, 100, 59}, {pos_to_pct, 0, 0},
      {pos_to_pct, 1, 1},    {pos_to_pct, 30, 50},  {pos_to_pct, 58, 96},  {pos_to_pct, 59, 100},
  };
  for (auto &c : cases) EXPECT_EQ(c.fn(c.in), c.out) << "input " << c.in;
}

TEST(level_percent, truncates) {
  const uint16_t expected[][2] = {{0, 0}, {1, 1}, {21, 33}, {32, 50}, {42, 66}, {63, 100}};
  for (auto &e : expected) EXPECT_EQ(level_percent((uint8_t)e[0]), e[1]);
}

}  // namespace
