#include "palette/colour_model.h"

#include <string.h>

#include "palette/palette_store.h"
#include "support/power_on.h"

namespace {

struct levels {
  uint8_t r, g, b;
};
struct hsi {
  uint16_t hue, intensity, saturation;
};

class colour_model : public power_on_test {
 protected:
  // Attribute 3 shows DAC entry 3 after the identity palette registers.
  void SetUp() override {
    power_on_test::SetUp();
    for (int a = 0; a < 16; ++a) pal_regs[a] = (uint8_t)a;
  }
  hsi to_hsi(levels l) {
    uint8_t *e = dac_entry(3, work_dac);
    e[0] = l.r, e[1] = l.g, e[2] = l.b;
    rgb_to_hsi(3);
    return {hsi_table[3].hue, hsi_table[3].intensity, hsi_table[3].saturation};
  }
};

TEST_F(colour_model, rgb_to_hsi_gives_the_documented_values) {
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
  for (auto &c : cases) {
    hsi got = to_hsi(c.in);
    EXPECT_EQ(got.hue, c.out.hue) << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
    EXPECT_EQ(got.intensity, c.out.intensity)
        << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
    EXPECT_EQ(got.saturation, c.out.saturation)
        << int(c.in.r) << "," << int(c.in.g) << "," << int(c.in.b);
    EXPECT_EQ(hsi_table[3].valid, 1);
  }
}

// With double intermediates the quotient for (0, 1, 11) rounds up to a whole
// number and the hue comes out 236: this fails on a build that lost the
// extended precision.
TEST_F(colour_model, keeps_extended_precision_for_0_1_11) {
  hsi got = to_hsi({0, 1, 11});
  EXPECT_EQ(got.hue, 237);
  EXPECT_EQ(got.intensity, 17);
  EXPECT_EQ(got.saturation, 100);
}

TEST_F(colour_model, every_level_triple_stays_in_range) {
  uint8_t *e = dac_entry(3, work_dac);
  int out_of_range = 0;
  for (int r = 0; r < 64; ++r)
    for (int g = 0; g < 64; ++g)
      for (int b = 0; b < 64; ++b) {
        e[0] = (uint8_t)r, e[1] = (uint8_t)g, e[2] = (uint8_t)b;
        rgb_to_hsi(3);
        const hsi_entry &h = hsi_table[3];
        if (h.hue > 359 || h.intensity > 100 || h.saturation > 100) ++out_of_range;
      }
  EXPECT_EQ(out_of_range, 0);
}

TEST_F(colour_model, hsi_to_rgb_gives_the_documented_levels_and_writes_the_dac) {
  struct {
    hsi in;
    levels out;
  } cases[] = {
      {{30, 66, 100}, {42, 21, 0}},  {{240, 100, 67}, {21, 21, 63}}, {{149, 100, 67}, {21, 63, 41}},
      {{90, 100, 50}, {47, 63, 32}}, {{354, 100, 100}, {63, 0, 6}},  {{330, 80, 60}, {50, 20, 35}},
      {{0, 50, 0}, {32, 32, 32}},    {{200, 50, 0}, {32, 32, 32}},   {{359, 50, 0}, {32, 32, 32}},
      {{0, 0, 100}, {0, 0, 0}},      {{180, 0, 37}, {0, 0, 0}},
  };
  pal_regs[3] = 40;  // the DAC register written is the one attribute 3 names
  for (auto &c : cases) {
    hsi_table[3] = {c.in.hue, c.in.intensity, c.in.saturation, 0};
    hsi_to_rgb(3);
    const uint8_t *e = dac_entry(3, work_dac);
    levels got = {e[0], e[1], e[2]};
    EXPECT_EQ(got.r, c.out.r) << c.in.hue << "/" << c.in.intensity << "/" << c.in.saturation;
    EXPECT_EQ(got.g, c.out.g) << c.in.hue << "/" << c.in.intensity << "/" << c.in.saturation;
    EXPECT_EQ(got.b, c.out.b) << c.in.hue << "/" << c.in.intensity << "/" << c.in.saturation;
    EXPECT_EQ(0, memcmp(pc.dac() + 3 * 40, e, 3));
    EXPECT_EQ(hsi_table[3].hue, c.in.hue);  // the record is left as set
  }
}

TEST_F(colour_model, round_trip_is_not_an_inverse) {
  hsi got = to_hsi({21, 63, 42});
  hsi_table[3] = {got.hue, got.intensity, got.saturation, 1};
  hsi_to_rgb(3);
  const uint8_t *e = dac_entry(3, work_dac);
  EXPECT_EQ((levels{e[0], e[1], e[2]}).b, 41);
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
