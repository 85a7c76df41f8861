// The editor on DOS: start-up and shutdown around the user's screen, the
// DAC through the real video BIOS, the mouse through INT 33h, and the
// start-up failures.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"

namespace {

class dos_editor : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_DOS(); }
  dos_machine dos;
};

// Entry n of the EGA arrangement, as the panic reset builds it.
void ega_entry(int n, uint8_t *rgb) {
  rgb[0] = (uint8_t)(42 * (n >> 2 & 1) + 21 * (n >> 5 & 1));
  rgb[1] = (uint8_t)(42 * (n >> 1 & 1) + 21 * (n >> 4 & 1));
  rgb[2] = (uint8_t)(42 * (n & 1) + 21 * (n >> 3 & 1));
}

TEST_F(dos_editor, quitting_gives_the_user_everything_back) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_machine).type({dos_key_alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  EXPECT_EQ(run.err, "");
  expect_user_screen_back(run.report);
  EXPECT_TRUE(same_dac(run.report.before, run.report.after));
  EXPECT_EQ(0, memcmp(run.report.before.pal_regs, run.report.after.pal_regs, 17));
}

TEST_F(dos_editor, the_panic_reset_stays_in_the_dac) {
  dos_run run =
      dos.run(dos_script("HUEM.COM", "", run_mouse_machine).type({dos_key_f10, dos_key_alt_q}));
  ASSERT_TRUE(ran(run));
  expect_user_screen_back(run.report);
  for (int n = 0; n < 256; ++n) {
    uint8_t want[3] = {0, 0, 0};
    if (n < 64) ega_entry(n, want);
    ASSERT_EQ(0, memcmp(&run.report.after.dac[3 * n], want, 3)) << "entry " << n;
  }
}

// Attribute 3's row is screen row 5; its R button is columns 6-8 and its G
// button 10-12. A left click raises, a right click lowers, each by step 1.
TEST_F(dos_editor, clicks_on_the_table_change_the_dac_entry) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .mouse_at(1, 7, 5, 1)
                            .mouse_at(3, 7, 5, 0)
                            .mouse_at(5, 11, 5, 2)
                            .mouse_at(7, 11, 5, 0)
                            .key_at(9, dos_key_alt_q));
  ASSERT_TRUE(ran(run));
  const run_machine_state &before = run.report.before, &after = run.report.after;
  int entry = before.pal_regs[3];
  uint8_t want[768];
  memcpy(want, before.dac, sizeof want);
  want[3 * entry] = (uint8_t)(want[3 * entry] + 1);
  want[3 * entry + 1] = (uint8_t)(want[3 * entry + 1] - 1);
  for (int n = 0; n < 256; ++n)
    EXPECT_EQ(0, memcmp(&after.dac[3 * n], &want[3 * n], 3)) << "entry " << n;
  expect_user_screen_back(run.report);
  EXPECT_EQ(run.report.resets, 2) << "a reset at start-up and one at shutdown";
  EXPECT_LT(run.report.cursor_level, 0) << "the mouse cursor is still shown";
}

TEST_F(dos_editor, without_a_mouse_the_screen_comes_back) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_none).type({dos_key_alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.err, dos_banner() + dos_text("Sorry, HUEM requires a mouse\n"));
  expect_user_screen_back(run.report);
  EXPECT_TRUE(same_dac(run.report.before, run.report.after));
}

// An EGA has no DAC: nothing may be touched there.
TEST(dos_ega, the_editor_does_not_start) {
  SKIP_WITHOUT_DOS();
  dos_machine ega("ega");
  dos_run run = ega.run(dos_script("HUEM.COM", "", run_mouse_machine).type({dos_key_alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.err, dos_banner() + dos_text("Sorry, HUEM requires a VGA system\n"));
  expect_user_screen_back(run.report);
}

}  // namespace
