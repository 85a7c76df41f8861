// The contrast screen on DOS: the figures from the real DAC in the real
// text page, and a pair taken by keyboard and by click.
#include <gtest/gtest.h>

#include <string>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"
#include "palette/contrast.h"

namespace {

const uint16_t key_alt_c = 0x2E00, key_up = 0x4800, key_esc = 0x011B;

class dos_contrast : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_DOS(); }
  dos_machine dos;
};

std::string text_at(const uint8_t *page, int col, int row, int length) {
  std::string text;
  for (int k = 0; k < length; ++k) text += (char)page[2 * (row * 80 + col + k)];
  return text;
}

int attr_at(const uint8_t *page, int col, int row) {
  return page[2 * (row * 80 + col) + 1];
}

// The runner's machine starts from a palette of its own; the host's
// computation of the same pairs is what the DOS program must show.
std::string host_figure(const run_machine_state &m, int fg, int bg) {
  char text[contrast_text_size];
  format_contrast(contrast_tenths(dac_luminance(&m.dac[3 * m.pal_regs[fg]]),
                                  dac_luminance(&m.dac[3 * m.pal_regs[bg]])),
                  text);
  return text;
}

TEST_F(dos_contrast, shows_every_pair_in_its_own_colours) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .key_at(1, key_alt_c)
                            .snapshot_at(20)
                            .key_at(21, key_esc)
                            .key_at(40, keys::alt_q));
  ASSERT_TRUE(ran(run));
  const uint8_t *page = run.report.during;
  EXPECT_EQ(text_at(page, 0, 0, 49), "\xDA\xC4 Contrast of each FG (row) on each BG (column) ");
  for (int fg = 0; fg < 16; ++fg)
    for (int bg = 0; bg < 16; ++bg) {
      int col = 8 + 4 * bg, row = 2 + fg;
      std::string want = host_figure(run.report.before, fg, bg);
      EXPECT_EQ(text_at(page, col + 4 - (int)want.size(), row, (int)want.size()), want)
          << fg << " on " << bg;
      EXPECT_EQ(attr_at(page, col + 3, row), bg << 4 | fg) << fg << " on " << bg;
    }
  EXPECT_EQ(text_at(page, 8, 2, 4),
            "\xB2"
            "1.0");
  EXPECT_EQ(attr_at(page, 8, 2), 0x1B) << "the mark is in the frame colours";
  EXPECT_EQ(run.report.exit_status, 0);
  expect_user_screen_back(run.report);
}

// Up from the sample's FG 14 is 13, on BG 5; then a click on FG 15 on
// BG 1. The main screen's figure, under the sample, follows both.
TEST_F(dos_contrast, takes_a_pair_by_key_and_by_click) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .key_at(1, key_alt_c)
                            .key_at(10, key_up)
                            .key_at(20, keys::enter)
                            .key_at(30, key_alt_c)
                            .mouse_at(40, 12, 17, 1)
                            .mouse_at(42, 12, 17, 0)
                            .snapshot_at(60)
                            .key_at(61, keys::alt_q));
  ASSERT_TRUE(ran(run));
  const uint8_t *page = run.report.during;
  std::string figure = " Contrast " + host_figure(run.report.before, 15, 1) + ":1 ";
  EXPECT_NE(text_at(page, 36, 4, 43).find(figure), std::string::npos) << text_at(page, 36, 4, 43);
  EXPECT_EQ(attr_at(page, 36, 1), 0x1F) << "the sample is 15 on 1";
  EXPECT_EQ((uint8_t)page[2 * (17 * 80 + 27)], 0xFE) << "FG marker on 15";
  EXPECT_EQ((uint8_t)page[2 * (3 * 80 + 31)], 0xFE) << "BG marker on 1";
  EXPECT_EQ((uint8_t)page[2 * (15 * 80 + 27)], 0xF9) << "13 had the FG marker";
  expect_user_screen_back(run.report);
}

// A VGA starts with backgrounds 8-15 blinking as 0-7. The contrast screen
// shows them as the colours its columns stand for, and puts the blink back
// when it closes; on the main screen a sample whose background blinks has
// the figure of what it shows: 14 on 13 shows as 14 on 5.
TEST_F(dos_contrast, shows_bright_backgrounds_while_up_and_puts_the_blink_back) {
  const uint16_t key_right = 0x4D00;
  dos_run up = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                           .key_at(1, key_alt_c)
                           .snapshot_at(20)
                           .key_at(21, key_esc)
                           .key_at(40, keys::alt_q));
  ASSERT_TRUE(ran(up));
  EXPECT_EQ(up.report.before.blink, 1);
  EXPECT_EQ(up.report.during_blink, 0);
  EXPECT_EQ(up.report.after.blink, 1);

  dos_script pick("HUEM.COM", "", run_mouse_scripted);
  pick.key_at(1, key_alt_c);
  for (uint16_t k = 0; k < 8; ++k) pick.key_at((uint16_t)(5 + k), key_right);
  dos_run back = dos.run(pick.key_at(20, keys::enter).snapshot_at(40).key_at(41, keys::alt_q));
  ASSERT_TRUE(ran(back));
  EXPECT_EQ(back.report.during_blink, 1);
  std::string line = text_at(back.report.during, 36, 4, 43);
  EXPECT_NE(line.find(" Contrast " + host_figure(back.report.before, 14, 5) + ":1 "),
            std::string::npos)
      << line;
  EXPECT_NE(line.find(", blinking "), std::string::npos) << line;
  EXPECT_EQ(attr_at(back.report.during, 36, 1), 0xDE) << "the sample is 14 on 13";
  EXPECT_EQ(back.report.exit_status, 0);
}

}  // namespace
