/*
 * Fills the palette, the original levels and the editor's words with values unlike the defaults,
 * calls panic_reset once, and checks what it restored against what it had to leave alone. The
 * colours are compared both in work_dac and in the emulated hardware.
 */
#include "editor/panic_reset.h"

#include <string.h>

#include "editor/editor_state.h"
#include "palette/colour_model.h"
#include "palette/palette_store.h"
#include "support/power_on.h"

namespace {

using panic_reset_test = power_on_test;

TEST_F(panic_reset_test, restores_the_built_in_table_in_one_block_and_keeps_the_rest) {
  pc.set_palette_register(3, 62);
  read_pal_regs();
  // The remainder stays within 0-60, inside the 6-bit range of a DAC level, and leaves non-zero
  // bytes past register 63 for the reset to clear.
  for (int k = 0; k < dac_bytes; ++k) work_dac[k] = (uint8_t)(k % 61);
  for (int a = 0; a < 16; ++a)
    for (int c = 0; c < 3; ++c) orig_levels[a][c] = (uint8_t)(a * 3 + c);
  uint8_t orig_before[sizeof orig_levels];
  memcpy(orig_before, orig_levels, sizeof orig_levels);
  screen_fg = screen_bg = 4;
  sel_fg = 3, sel_bg = 3, step = 9, wheel_mode = 1, wheel_col = 10;
  pc.set_call_log(true);

  panic_reset();

  EXPECT_EQ(0, memcmp(work_dac, default_dac, sizeof default_dac));
  for (int k = 3 * 64; k < dac_bytes; ++k) ASSERT_EQ(work_dac[k], 0) << k;
  EXPECT_EQ(0, memcmp(pc.dac(), work_dac, dac_bytes));
  int block_writes = 0;
  // BIOS call AX=1012h sets a block of DAC registers: BX is the first, CX how many.
  for (auto &c : pc.calls())
    if (c.number == 0x10 && c.in.ax == 0x1012 && c.in.bx == 0 && c.in.cx == 256) ++block_writes;
  EXPECT_EQ(block_writes, 1);
  EXPECT_EQ(0, memcmp(orig_levels, orig_before, sizeof orig_levels));
  EXPECT_EQ(screen_fg, 11);
  EXPECT_EQ(screen_bg, 1);
  EXPECT_EQ(sel_fg, 3);
  EXPECT_EQ(sel_bg, 3);
  EXPECT_EQ(step, 9);
  EXPECT_EQ(wheel_mode, 1);
  EXPECT_EQ(wheel_col, 10);
  // register 62 shows (63, 63, 21): hue 60, saturation 67, intensity 100
  EXPECT_EQ(hsi_table[3].hue, 60);
  EXPECT_EQ(hsi_table[3].saturation, 67);
  // Background 1 and foreground 11 together, no longer 4 on 4.
  EXPECT_EQ(pc.attr_at(0, 0), 0x1B);
  EXPECT_EQ(pc.char_at(0, 20), 0xB3);
  EXPECT_EQ(pc.char_at(1, 20), 'R');  // the RGB panel, as the mode was
}

}  // namespace
