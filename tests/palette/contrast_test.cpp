/*
 * Checks contrast between two colours: fixed pairs with known ratios, the luminance curve beneath
 * them, and attributes looked up in the palette tables. Ratios travel as whole tenths, so 90
 * stands for 9.0, and that one number yields both the printed text and the grade. The attribute
 * test runs on the emulated machine; the others need plain numbers.
 */
#include "palette/contrast.h"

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
  // The expected values equal the level shifted up by two with its top two bits repeated below: 62
  // gives 248 + 3 = 251.
  for (const auto &c : cases) EXPECT_EQ(level_to_8bit(c[0]), c[1]) << int(c[0]);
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

}  // namespace
