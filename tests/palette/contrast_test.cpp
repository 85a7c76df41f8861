#include "palette/contrast.h"
#include "platform/colour_levels.h"

#include <math.h>
#include <string.h>

#include <string>

#include "palette/palette_store.h"
#include "support/power_on.h"

namespace {

// Returning a std::string copies the text out of the local buffer and lets EXPECT_EQ compare
// characters; two char pointers would be compared as addresses.
std::string shown(uint16_t tenths) {
  char text[contrast_text_size];
  format_contrast(tenths, text);
  return text;
}

double grey(uint8_t w) {
  return (double)relative_luminance(w, w, w) / luminance_white;
}

luminance grey_level(uint8_t w) {
  return relative_luminance(w, w, w);
}

TEST(contrast, ratios_of_worked_examples) {
  const luminance black = relative_luminance(0, 0, 0), white = relative_luminance(255, 255, 255);
  struct {
    const char *pair;
    luminance a, b;
    const char *ratio;
    contrast_grade grade;
  } cases[] = {
      {"white on black", white, black, "21.0", contrast_good},
      {"black on white", black, white, "21.0", contrast_good},
      {"a colour on itself", grey_level(119), grey_level(119), "1.0", contrast_poor},
      {"VGA light grey on black", grey_level(170), black, "9.0", contrast_good},
      {"VGA blue on black", relative_luminance(0, 0, 170), black, "1.5", contrast_poor},
      {"VGA yellow on blue", relative_luminance(255, 255, 85), relative_luminance(0, 0, 170),
       "12.4", contrast_good},
      // 4.54 and 4.48: truncated, never rounded up over a threshold.
      {"grey 118 on white", grey_level(118), white, "4.5", contrast_good},
      {"grey 119 on white", grey_level(119), white, "4.4", contrast_low},
      {"grey 148 on white", grey_level(148), white, "3.0", contrast_low},
      {"grey 149 on white", grey_level(149), white, "2.9", contrast_poor},
  };
  for (const auto &c : cases) {
    uint16_t tenths = contrast_tenths(c.a, c.b);
    EXPECT_EQ(shown(tenths), c.ratio) << c.pair;
    EXPECT_EQ(grade_contrast(tenths), c.grade) << c.pair;
  }
}

// The table stands in for pow(); a slip in one constant shows here.
TEST(contrast, luminance_follows_the_srgb_curve_at_every_level) {
  // The counter is an int because a uint8_t would wrap before 256 and never end the loop. Level 10
  // (0.0392) is the last on the straight part, 11 (0.0431) the first on the power curve.
  for (int w = 0; w < 256; ++w) {
    double c = w / 255.0;
    double want = c <= 0.04045 ? c / 12.92 : pow((c + 0.055) / 1.055, 2.4);
    ASSERT_NEAR(grey((uint8_t)w), want, 0.5 / 65535) << "level " << w;
  }
  EXPECT_EQ(relative_luminance(255, 255, 255), luminance_white);
  EXPECT_EQ(relative_luminance(255, 0, 0), 2126u * 65535 / 10);
  EXPECT_EQ(relative_luminance(0, 255, 0), 7152u * 65535 / 10);
  EXPECT_EQ(relative_luminance(0, 0, 255), 722u * 65535 / 10);
}

TEST(contrast, dac_levels_are_widened_as_the_terminals_get_them) {
  const uint8_t cases[][2] = {{0, 0}, {1, 4}, {21, 85}, {42, 170}, {62, 251}, {63, 255}};
  for (const auto &c : cases) EXPECT_EQ(level_6_to_8(c[0]), c[1]) << int(c[0]);
  const uint8_t light_grey[3] = {42, 42, 42};
  EXPECT_EQ(dac_luminance(light_grey), grey_level(170));
}

class attr_contrast : public power_on_test {};

// Attributes reach the DAC through their palette registers, so two
// attributes sharing an entry are one colour.
TEST_F(attr_contrast, reads_the_working_palette_through_the_palette_registers) {
  read_start_up_palette();
  EXPECT_EQ(attr_contrast_tenths(7, 0), 90);
  EXPECT_EQ(attr_contrast_tenths(0, 7), 90);
  EXPECT_EQ(attr_contrast_tenths(14, 5), 59);
  pal_regs[9] = pal_regs[7];
  EXPECT_EQ(attr_contrast_tenths(9, 7), 10);
  // This changes the working table and not the hardware. Entry 0 turns white, and grey 170 against
  // white is 1.05 / 0.452 = 2.32, cut to 23.
  memset(dac_entry(0, work_dac), 63, 3);
  EXPECT_EQ(attr_contrast_tenths(7, 0), 23);
}

// A terminal's colours at 8 bits (xterm's own, in attribute order), as the
// terminal machine keeps them: the DAC rounds each to 6 bits, and widened
// again they give other figures, two of them over a threshold.
const uint8_t xterm_by_attribute[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xee}, {0x00, 0xcd, 0x00}, {0x00, 0xcd, 0xcd},
    {0xcd, 0x00, 0x00}, {0xcd, 0x00, 0xcd}, {0xcd, 0xcd, 0x00}, {0xe5, 0xe5, 0xe5},
    {0x7f, 0x7f, 0x7f}, {0x5c, 0x5c, 0xff}, {0x00, 0xff, 0x00}, {0x00, 0xff, 0xff},
    {0xff, 0x00, 0x00}, {0xff, 0x00, 0xff}, {0xff, 0xff, 0x00}, {0xff, 0xff, 0xff},
};

// The DAC's 6-bit levels of those colours, and with `exact` the colours
// themselves kept beside them, as the terminal machine keeps its answers.
void set_terminal_colours(emu::machine &pc, bool exact) {
  for (int a = 0; a < 16; ++a) {
    const uint8_t *c = xterm_by_attribute[a];
    int entry = pc.palette_registers()[a];
    pc.set_dac(entry, c[0] >> 2, c[1] >> 2, c[2] >> 2);
    if (exact) pc.keep_exact(entry, c);
  }
  read_start_up_palette();
}

TEST_F(attr_contrast, figures_are_of_the_exact_colours_the_machine_shows) {
  struct {
    uint16_t fg, bg;
    uint16_t exact, six_bit;
  } cases[] = {
      {5, 0, 44, 45},     // 4.48 truly: below the line, not on it
      {0, 5, 44, 45},     // either way round
      {14, 5, 43, 42},    // the start screen's pair, 4.37 truly
      {7, 0, 166, 169},   // #e5e5e5 is not #e7e7e7
      {15, 0, 210, 210},  // full level is full level either way
      {4, 4, 10, 10},
  };
  set_terminal_colours(pc, true);
  for (const auto &c : cases)
    EXPECT_EQ(attr_contrast_tenths(c.fg, c.bg), c.exact) << c.fg << " on " << c.bg;
  // A level edited since is shown from its six bits, the others as they
  // came: #d300cd.
  set_attr_level(5, 0, (uint8_t)(dac_entry(5, work_dac)[0] + 1));
  EXPECT_EQ(attr_contrast_tenths(5, 0), 46);
  // A machine that knows nothing finer than the DAC (a VGA) shows the six
  // bits widened.
  power_on();
  set_terminal_colours(pc, false);
  for (const auto &c : cases)
    EXPECT_EQ(attr_contrast_tenths(c.fg, c.bg), c.six_bit) << c.fg << " on " << c.bg;
}

}  // namespace
